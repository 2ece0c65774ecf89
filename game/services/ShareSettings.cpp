/*
 * Derives the store, review and feedback links from the share settings, with the application
 * identifier falling back to the platform's own.
 */
#include "game/services/ShareSettings.h"

#include "engine/Engine.h"

namespace pictavo {

std::string ShareSettings::AppId() const {
    if (!share_.appId.empty()) return share_.appId;
    auto* platform = Engine::Get().services().platform;
    // With neither a setting nor a platform the identifier is empty, and StorePageUrl is then the
    // bare storeHost.
    return platform ? platform->ApplicationId() : std::string();
}

std::string ShareSettings::StorePageUrl() const { return share_.storeHost + AppId(); }

// iOS uses its own iosAppId; AppId serves the Android link.
std::string ShareSettings::ReviewUrl(RuntimePlatform platform) const {
    switch (platform) {
    case RuntimePlatform::IPhone: return "itms-apps://" + share_.iosStoreHost + "/app/id" + share_.iosAppId + "?action=write-review";
    case RuntimePlatform::Android: return "market://details?id=" + AppId();
    case RuntimePlatform::Desktop: break;
    }
    return "";
}

std::string ShareSettings::FeedbackMailUrl() const { return "mailto:" + share_.supportEmail; }

} // namespace pictavo
