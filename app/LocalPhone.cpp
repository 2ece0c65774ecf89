#include "LocalPhone.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/local/LocalTexts.h"
#include "game/common/GameConfig.h"
#include "game/data/ServiceLabels.h"

#include <cstdio>

namespace pictavo {
namespace {
LocalAdsSettings AdsSettings(const AppOptions& options) {
    const auto& ads = GameConfig::Get().ads;
    LocalAdsSettings settings{ads.loadDelay, ads.videoSeconds, ads.failLoads || options.adsFail};
    if (options.adsFail) Log::Info("--ads-fail: every ad load will fail");
    return settings;
}
} // namespace

LocalPhone::LocalPhone(const AppOptions& options) : ads(AdsSettings(options)) { LocalTexts::SetLookup(ServiceLabel); }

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
