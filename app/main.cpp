// The pictavo executable: reads the command line, sets up the folders, registers the game's scenes
// and runs them in a window (SDL), in the browser (web build), off screen, or on the headless backend.
#include "engine/AppOptions.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "game/scenes/ContentTool.h"
#include "game/scenes/GameScenes.h"
#include "game/services/ProgressTransfer.h"
#include "LocalPhone.h"
#include "platform/headless/HeadlessBackend.h"

#if PICTAVO_HAS_SDL
#include "platform/sdl/SdlApp.h"
#endif
#if PICTAVO_HAS_WEB
#include "platform/web/WebApp.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <vector>

using namespace pictavo;

namespace {

// The data folder without --data-dir: the browser's storage on the web, else the desktop's folder for
// the player's data (UserDataFolder); empty, with `error` set, when the environment names no folder of
// the player's. Never a shared folder such as /tmp.
std::string DefaultDataFolder(std::string* error) {
#if PICTAVO_HAS_WEB
    return WebApp::DefaultDataFolder();
#else
    return UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), error);
#endif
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
    else Log::Info("The first scene '" + first + "' is not registered yet: showing the background only");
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
    if (scene.empty()) std::printf("scene: none (the first scene '%s' is not registered yet)\n", FirstScene().c_str());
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
#if PICTAVO_HAS_WEB
    WebApp::LogToConsole();
#endif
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
    std::string error;
    const std::string defaultData = o.dataDir.empty() ? DefaultDataFolder(&error) : std::string();
    if (!error.empty() || !SetUpFolders(o, defaultData, &error)) {
        std::fprintf(stderr, "pictavo: %s\n", error.c_str());
        return 1;
    }

    RegisterGameScenes();
    SetNotificationLister(&LocalPhone::ListNotifications);
    if (!o.contentTool.empty()) return ContentTool::Run(o.contentTool, std::cout);
    if (!o.exportProgress.empty()) return ProgressTransfer::ExportCommand(o.exportProgress, std::cout, std::cerr);
    if (!o.importProgress.empty()) return ProgressTransfer::ImportCommand(o.importProgress, std::cout, std::cerr);
    if (o.notifications) {
        if (const auto& lister = GetNotificationLister()) return lister();
        std::fprintf(stderr, "pictavo: listing pending reminders is not available in this build yet\n");
        return 1;
    }
    std::string scene;
    if (!ChooseScene(o, &scene)) return 2;
    if (o.headless) return RunHeadless(o, scene);

#if PICTAVO_HAS_WEB
    // The page's phone services live as long as the page (main returns, the browser goes on).
    static LocalPhone phone(o);
    return WebApp::Run(o, scene, [] { phone.Install(); });
#elif PICTAVO_HAS_SDL
    // The desktop's own phone services live as long as the window.
    LocalPhone phone(o);
    return SdlApp::Run(o, scene, [&phone] { phone.Install(); });
#else
    std::fprintf(stderr, "pictavo: this build has no SDL backend; run with --headless\n");
    return 1;
#endif
}
