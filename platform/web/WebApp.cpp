#include "platform/web/WebApp.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ScriptPlayer.h"
#include "platform/web/Browser.h"
#include "platform/web/WebBackend.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace pictavo {

void WebApp::LogToConsole() {
    Log::SetSink([](LogLevel level, std::string_view text) { pv_log(int(level), text.data(), int(text.size())); });
    Log::SetEchoLevel(LogLevel(std::clamp(pv_log_level(), int(LogLevel::Debug), int(LogLevel::Error))));
}

int WebApp::Run(const AppOptions& o, const std::string& scene, const std::function<void()>& onStarted) {
    // They live as long as the page: main returns and the browser keeps calling the frames.
    static std::unique_ptr<ScriptPlayer> player;
    static std::unique_ptr<WebBackend> backend;
    ScriptPlayer::Options playerOptions;
    playerOptions.screenshotDir = o.screenshotDir;
    player = std::make_unique<ScriptPlayer>(playerOptions);
    if (!o.script.empty() && !player->LoadFile(o.script)) {
        for (const auto& failure : player->Failures()) std::fprintf(stderr, "pictavo: %s\n", failure.c_str());
        return 2;
    }
    backend = std::make_unique<WebBackend>();
    backend->Start();
    if (onStarted) onStarted();
    // The page's share sheet in place of the desktop's folder of pictures.
    Engine::Get().services().phone.share = &backend->share();
    if (!o.script.empty()) backend->SetScript(player.get());
    if (!scene.empty()) Engine::LoadSceneNow(scene);
    return 0;
}

} // namespace pictavo
