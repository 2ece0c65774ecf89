#include "game/services/ShareSettings.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

namespace pictavo {
namespace {
ShareSettings& Stored() {
    static ShareSettings settings;
    return settings;
}

void Read(const nlohmann::json& j, const char* key, std::string& field) {
    if (!j.contains(key)) return;
    if (j[key].is_string()) field = j[key].get<std::string>();
    else Log::Warning(std::string("game.json: share.") + key + " is not a text; the default is kept");
}
} // namespace

ShareSettings ShareSettings::FromJson(const nlohmann::json& share) {
    ShareSettings s;
    if (!share.is_object()) {
        if (!share.is_null()) Log::Warning("game.json: \"share\" is not an object; default store links are used");
        return s;
    }
    Read(share, "storePageHost", s.storePageHost);
    Read(share, "iosStoreHost", s.iosStoreHost);
    Read(share, "applicationId", s.applicationId);
    Read(share, "iosAppId", s.iosAppId);
    Read(share, "supportEmail", s.supportEmail);
    return s;
}

const ShareSettings& ShareSettings::Current() { return Stored(); }
void ShareSettings::SetCurrent(ShareSettings settings) { Stored() = std::move(settings); }

std::string ShareSettings::AppId() const {
    if (!applicationId.empty()) return applicationId;
    auto* platform = Engine::Get().services().platform;
    return platform ? platform->ApplicationId() : std::string();
}

std::string ShareSettings::StorePageUrl() const { return "https://" + storePageHost + "/store/apps/details?id=" + AppId(); }

std::string ShareSettings::ReviewUrl(RuntimePlatform platform) const {
    switch (platform) {
    case RuntimePlatform::IPhone: return "itms-apps://" + iosStoreHost + "/app/id" + iosAppId + "?action=write-review";
    case RuntimePlatform::Android: return "market://details?id=" + AppId();
    case RuntimePlatform::Desktop: break;
    }
    return "";
}

std::string ShareSettings::FeedbackMailUrl() const { return "mailto:" + supportEmail; }

} // namespace pictavo
