#pragma once
// Where the share messages and the rating prompt send the player, built from the "share" settings of
// assets/config/game.json: the store-page link, the iOS write-review link and the support address.
#include "engine/Services.h"
#include "game/common/GameConfig.h"

#include <string>

namespace pictavo {

class ShareSettings {
public:
    explicit ShareSettings(GameConfig::Share share) : share_(std::move(share)) {}
    // From the game's config.
    static ShareSettings Current() { return ShareSettings(GameConfig::Get().share); }

    // The configured application identifier, or the running platform's when the setting is empty.
    std::string AppId() const;
    // The app's page on the Android store: storeHost followed by the application identifier.
    std::string StorePageUrl() const;
    // The write-review page on iOS, "market://details?id=" and the identifier on Android, nothing elsewhere.
    std::string ReviewUrl(RuntimePlatform platform) const;
    std::string FeedbackMailUrl() const;

private:
    GameConfig::Share share_;
};

} // namespace pictavo
