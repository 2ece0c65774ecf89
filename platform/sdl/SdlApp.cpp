#include "platform/sdl/SdlApp.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/sdl/ScriptDriver.h"
#include "platform/sdl/SdlBackend.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace pictavo {

// glibc raises its mmap threshold past the first big block freed, and from then on takes such
// blocks from its heap, which it keeps: a window on OpenGL grew by 0.8 MiB a puzzle. A fixed
// threshold keeps every big block its own mapping.
void SdlApp::GiveBigBlocksBack() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

int SdlApp::Run(const AppOptions& o, const std::string& scene, const std::function<void()>& onStarted) {
    GiveBigBlocksBack();
    // A script is checked before any window opens: a syntax error does not start the game.
    ScriptPlayer::Options playerOptions;
    playerOptions.screenshotDir = o.screenshotDir;
    ScriptPlayer player(playerOptions);
    if (!o.script.empty() && !player.LoadFile(o.script)) {
        for (const auto& failure : player.Failures()) std::fprintf(stderr, "pictavo: %s\n", failure.c_str());
        return 2;
    }
    ScriptDriver driver(player);
    SdlBackendConfig config;
    config.offscreen = o.offscreen;
    if (o.size) config.size = *o.size;
    config.notchedSafeArea = o.safeArea;
    config.fonts = o.fonts;
    config.assetsDir = Resources::AssetsPath();
    config.exitAfterFirstFrame = o.exitAfterFirstFrame;
    config.reportTaps = std::getenv("PICTAVO_REPORT_TAPS") != nullptr;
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
    if (onStarted) onStarted();
    if (!scene.empty()) Engine::LoadSceneNow(scene);
    const int code = backend.Run(o.script.empty() ? nullptr : &driver);
    // Off screen without a script: the settled frame is the result.
    const bool shotFailed = o.offscreen && o.script.empty() && !o.screenshotDir.empty() &&
                            !backend.platform().CaptureScreenshot(Files::Combine(o.screenshotDir, "offscreen.png"));
    backend.QuitGame(); // what the game keeps for a later start is written
    return shotFailed ? 1 : code;
}

} // namespace pictavo
