#pragma once
// Where the share messages and the rating prompt send the player: the store hosts, the app's
// identifiers and the support address. Read from the "share" object of assets/config/game.json.
#include "engine/Services.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace pictavo {

struct ShareSettings {
    std::string storePageHost = "play.google.com";  // Android store web page
    std::string iosStoreHost = "itunes.apple.com";  // iOS store, for the write-review link
    std::string applicationId = "com.pictavo.game"; // empty: the running platform's identifier
    std::string iosAppId = "6450000000";
    std::string supportEmail = "support@pictavo.app";

    // Fields absent or of the wrong kind keep their defaults (and are logged).
    static ShareSettings FromJson(const nlohmann::json& share);
    static const ShareSettings& Current();
    static void SetCurrent(ShareSettings settings);

    std::string AppId() const; // applicationId, or the platform's when empty
    // The secure web address of the app's page on the Android store.
    std::string StorePageUrl() const;
    // The write-review page on iOS, the store page on Android, nothing elsewhere.
    std::string ReviewUrl(RuntimePlatform platform) const;
    std::string FeedbackMailUrl() const;
};

} // namespace pictavo
