#include "platform/sdl/SdlApp.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/sdl/SdlBackend.h"

#include <SDL2/SDL.h>

#include <cstdio>

namespace pictavo {

std::string SdlApp::DefaultDataFolder() {
    char* pref = SDL_GetPrefPath("Pictavo", "Pictavo");
    if (!pref) return {};
    std::string path = pref;
    SDL_free(pref);
    if (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

int SdlApp::Run(const AppOptions& o, const std::string& scene) {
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
}

} // namespace pictavo
