#include "LocalPhone.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/local/LocalTexts.h"
#include "game/common/GameConfig.h"
#include "game/data/DataManager.h"

#include <cstdio>
#include <map>

namespace pictavo {
namespace {
LocalAdsSettings AdsSettings(const AppOptions& options) {
    const auto& ads = GameConfig::Get().ads;
    LocalAdsSettings settings{ads.loadDelay, ads.videoSeconds, ads.failLoads || options.adsFail};
    if (options.adsFail) Log::Info("--ads-fail: every ad load will fail");
    return settings;
}

// The desktop services show the game's own words, in the language being played.
std::optional<std::string> GameLabel(std::string_view key) {
    static const std::map<std::string_view, ElementType> keys = {
        {"share_toast", ElementType::share_toast}, {"rate_text", ElementType::rate_text}, {"rate", ElementType::rate},
        {"later", ElementType::later},             {"never", ElementType::never},         {"feedback_button", ElementType::feedback_button},
        {"save_failed", ElementType::save_failed},
    };
    auto* data = DataManager::Instance();
    const auto key_ = keys.find(key);
    if (!data || key_ == keys.end()) return std::nullopt;
    const auto it = data->localizedText.find(key_->second);
    if (it == data->localizedText.end()) return std::nullopt;
    return it->second;
}
} // namespace

LocalPhone::LocalPhone(const AppOptions& options) : ads(AdsSettings(options)) { LocalTexts::SetLookup(GameLabel); }

LocalPhone::~LocalPhone() {
    auto& phone = Engine::Get().services().phone;
    if (phone.ads == &ads) phone = PhoneServices{};
    LocalTexts::SetLookup({});
}

void LocalPhone::Install() {
    Engine::Get().services().phone = PhoneServices{&ads, &alert, &notifications, &share, &rating};
}

int LocalPhone::ListNotifications() {
    LocalNotificationService store;
    const auto lines = store.Describe();
    if (lines.empty()) std::printf("No reminders pending.\n");
    for (const auto& line : lines) std::printf("%s\n", line.c_str());
    return 0;
}

} // namespace pictavo
