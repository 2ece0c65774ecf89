// The pictavo executable: reads the command line, sets up the folders, registers the game's scenes
// and runs them in a window (SDL), off screen, or on the headless backend.
#include "engine/AppOptions.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "game/scenes/GameScenes.h"
#include "platform/headless/HeadlessBackend.h"

#if PICTAVO_HAS_SDL
#include "platform/sdl/SdlBackend.h"
#include <SDL2/SDL.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace pictavo;

namespace {

// Where SDL_GetPrefPath("Pictavo", "Pictavo") puts the data on Linux, for the run without SDL.
std::string DefaultDataFolderWithoutSdl() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/Pictavo/Pictavo";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/Pictavo/Pictavo";
    return (std::filesystem::temp_directory_path() / "Pictavo").string();
}

std::string DefaultDataFolder(const AppOptions& o) {
#if PICTAVO_HAS_SDL
    if (!o.headless) {
        if (char* pref = SDL_GetPrefPath("Pictavo", "Pictavo")) {
            std::string path = pref;
            SDL_free(pref);
            if (!path.empty() && path.back() == '/') path.pop_back();
            return path;
        }
    }
#endif
    return DefaultDataFolderWithoutSdl();
}

bool SetUpFolders(const AppOptions& o) {
    const std::string assets = o.assetsDir.empty() ? std::string(PICTAVO_ASSETS_DIR) : o.assetsDir;
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec))
        Log::Warning("The assets folder " + assets + " is missing: pictures, fonts and sounds will be absent");
    Resources::SetAssetsPath(assets);
    Files::SetDataPath(assets);
    Files::SetStreamingAssetsPath(Files::Combine(assets, "StreamingAssets"));
    Files::SetResourcesPath(Files::Combine(assets, "Resources"));
    const std::string data = o.dataDir.empty() ? DefaultDataFolder(o) : o.dataDir;
    if (!Files::MakeDirectories(data)) {
        std::fprintf(stderr, "pictavo: cannot create the data folder %s\n", data.c_str());
        return false;
    }
    Files::SetPersistentDataPath(data);
    PlayerPrefs::Reload();
    Log::Info("Assets: " + assets + "; data: " + data);
    return true;
}

// The scene to open: --scene, else the game's first scene; empty when none is registered.
bool ChooseScene(const AppOptions& o, std::string* scene) {
    if (!o.scene.empty()) {
        if (!Engine::HasScene(o.scene)) {
            std::string known;
            for (const auto& name : Engine::SceneNames()) known += (known.empty() ? "" : ", ") + name;
            std::fprintf(stderr, "pictavo: there is no scene named '%s' (scenes: %s)\n", o.scene.c_str(),
                         known.empty() ? "none registered yet" : known.c_str());
            return false;
        }
        *scene = o.scene;
        return true;
    }
    const std::string first = FirstScene();
    if (Engine::HasScene(first)) *scene = first;
    else Log::Info("No scene is registered yet (the first scene is '" + first + "'): showing the background only");
    return true;
}

int CountObjects(GameObject* root) {
    int n = 0;
    for (size_t i = 0; i < root->childCount(); ++i) n += 1 + CountObjects(root->GetChild(i));
    return n;
}

// --headless: the test backend, no SDL at all; prints what the scene loaded and drew.
int RunHeadless(const AppOptions& o, const std::string& scene) {
    HeadlessBackend backend;
    backend.SetScreen(o.size.value_or(Vector2{600, 1067}));
    if (!scene.empty()) Engine::LoadSceneNow(scene);
    for (int i = 0; i < 600; ++i) {
        backend.Frame();
        if (Engine::Get().IsIdle()) break;
    }
    backend.Draw();
    std::printf("Pictavo on the headless backend, %gx%g pixels\n", backend.platform.screen.x, backend.platform.screen.y);
    std::printf("assets: %s\ndata: %s\n", Resources::AssetsPath().c_str(), Files::PersistentDataPath().c_str());
    if (scene.empty()) std::printf("scene: none (no scene is registered yet)\n");
    else std::printf("scene: %s, %d objects (%d more kept across scenes)\n", scene.c_str(),
                     CountObjects(Engine::Get().SceneRoot()), CountObjects(Engine::Get().PersistentRoot()));
    int pictures = 0, texts = 0, fills = 0;
    std::set<std::string> pictureFiles;
    std::vector<std::string> labels;
    for (const auto& call : backend.renderer.calls) {
        if (call.kind == HeadlessRenderer::DrawCall::Texture) { ++pictures; pictureFiles.insert(call.what); }
        else if (call.kind == HeadlessRenderer::DrawCall::Text) { ++texts; labels.push_back(call.what); }
        else ++fills;
    }
    std::printf("drawn: %d pictures (%zu files), %d text lines, %d rectangles\n", pictures, pictureFiles.size(), texts, fills);
    for (const auto& file : pictureFiles) std::printf("  picture %s\n", file.c_str());
    for (const auto& label : labels) std::printf("  text \"%s\"\n", label.c_str());
    std::printf("sounds played: %zu\n", backend.audio.played.size());
    Engine::Get().Quit();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const char* shotsFromEnvironment = std::getenv("PICTAVO_SCREENSHOT_DIR");
    const ParsedOptions parsed = ParseAppOptions(args, shotsFromEnvironment ? shotsFromEnvironment : "");
    if (!parsed.ok()) {
        std::fprintf(stderr, "pictavo: %s\n%s", parsed.error.c_str(), AppOptions::Usage().c_str());
        return 2;
    }
    const AppOptions& o = parsed.options;
    if (o.help) {
        std::fputs(AppOptions::Usage().c_str(), stdout);
        return 0;
    }
    SetAppOptions(o);
    if (o.clockOffset.count() != 0) {
        Clock::SetOffset(o.clockOffset);
        Log::Info("The wall clock is moved by " + std::to_string(o.clockOffset.count()) + " s");
    }
    if (!o.script.empty() && !Files::Exists(o.script)) {
        std::fprintf(stderr, "pictavo: cannot read the script %s\n", o.script.c_str());
        return 2;
    }
    if (!SetUpFolders(o)) return 1;

    RegisterGameScenes();
    if (o.notifications) {
        if (const auto& lister = GetNotificationLister()) return lister();
        std::fprintf(stderr, "pictavo: listing pending reminders is not available in this build yet\n");
        return 1;
    }
    std::string scene;
    if (!ChooseScene(o, &scene)) return 2;
    if (o.headless) return RunHeadless(o, scene);

#if PICTAVO_HAS_SDL
    if (!o.script.empty()) {
        // The loop steps a FrameDriver between frames; the scripted player plugs in there.
        std::fprintf(stderr, "pictavo: the scripted player is not part of this build yet: cannot play %s\n", o.script.c_str());
        return 3;
    }
    SdlBackendConfig config;
    config.offscreen = o.offscreen;
    if (o.size) config.size = *o.size;
    config.notchedSafeArea = o.safeArea;
    config.fonts = o.fonts;
    config.assetsDir = Resources::AssetsPath();
    SdlBackend backend;
    std::string message;
    switch (backend.Start(config, &message)) {
    case SdlBackend::StartResult::Ok: break;
    case SdlBackend::StartResult::NoDisplay:
        std::fprintf(stderr, "%s\n", message.c_str());
        return 1;
    case SdlBackend::StartResult::Failed:
        std::fprintf(stderr, "pictavo: %s\n", message.c_str());
        return 1;
    }
    if (!scene.empty()) Engine::LoadSceneNow(scene);
    const int code = backend.Run();
    if (o.offscreen && !o.screenshotDir.empty() &&
        !backend.platform().CaptureScreenshot(Files::Combine(o.screenshotDir, "offscreen.png")))
        return 1;
    return code;
#else
    std::fprintf(stderr, "pictavo: this build has no SDL backend; run with --headless\n");
    return 1;
#endif
}
