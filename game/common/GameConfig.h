#pragma once
// The tuning values a content author changes, read once at start-up from assets/config/game.json.
// Every value has a built-in default: a missing or broken file is logged and the defaults stay;
// unknown keys are ignored; a value of the wrong type is logged and its default kept.
//
// The file has one top-level entry per game-data value and one nested object per later area
// ("coins", "ads", "daily", "share", "timings"). Areas not yet given typed fields keep their raw
// JSON (Raw()) so a new screen can read its values without changing this class first.
#include "engine/Math.h"
#include "game/data/HintTable.h"

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace pictavo {

class DataManager;

class GameConfig {
public:
    // ---- game data -------------------------------------------------------------------------------
    std::vector<std::string> randomLetters; // filler letters until the first language file is loaded
    std::vector<Color> colors;            // category card tints ("#RRGGBB" in the file)
    int32_t howMuchLettersOnBoard = 14;
    int32_t defaultWinCoins = 10;
    int32_t startCoins = 100;
    bool enableLevelLocking = false;
    int32_t unlockedAtStart = 2;
    int32_t unlockStep = 1;
    std::vector<int32_t> unlockGlimmetsCount{0, 0, 10, 20, 35, 50};
    bool RemoveClearButtons = true;
    std::vector<std::string> Languages{"english", "spanish", "turkish"};
    std::map<std::string, std::string> locales{{"english", "en"}, {"spanish", "es"}, {"turkish", "tr"}};
    // What the language chooser shows for each language, in that language ("Español"); a language
    // without an entry shows its file name.
    std::map<std::string, std::string> languageNames;
    std::vector<int32_t> hintsCost = DefaultHintPrices(); // by hint index (game/data/HintTable.h)

    // ---- later areas -----------------------------------------------------------------------------
    struct Coins { // the coin flight
        int32_t maxCoins = 40;
        float minAnimDuration = 0.6f;
        float maxAnimDuration = 1.1f;
        float spread = 0.8f; // world units
        std::string ease = "InOutQuad";
    } coins;
    struct Ads {
        int32_t interstitialEvery = 3; // continue taps between interstitials
        int32_t earnCoinsReward = 25;
        // The desktop's own ad player: seconds from a load request to a ready ad, length of a
        // rewarded video, and a switch that makes every load fail (to see the not-ready path).
        float loadDelay = 1.0f;
        float videoSeconds = 5.0f;
        bool failLoads = false;
    } ads;
    struct Daily { // the wait between bonuses and the grace period before a streak breaks
        int32_t rewardHours = 24, rewardMinutes = 0, rewardSeconds = 0;
        int32_t refreshHours = 24, refreshMinutes = 0, refreshSeconds = 0;
    } daily;
    struct Share {
        // The store-page link is storeHost followed by appId; the iOS write-review link is
        // "itms-apps://" + iosStoreHost + "/app/id" + iosAppId + "?action=write-review".
        std::string storeHost = "https://play.google.com/store/apps/details?id=";
        std::string appId = "com.pictavo.game";
        std::string iosStoreHost = "itunes.apple.com"; // a bare host
        std::string iosAppId = "0000000000";
        std::string supportEmail = "support@pictavo.example";
        float repeatTime = 20;   // seconds the share button stays off screen
        float timeOfTravel = 5;  // seconds one slide takes
    } share;
    // The privacy policy the gate's "View" opens: an http(s) address of the publisher's, used as
    // it is, or a page the game ships in its assets folder (engine/Links.h); by default our own.
    std::string privacyUrl = "privacy.html";
    std::map<std::string, float> timings; // named durations in seconds

    // A timing by name, or `fallback` when the file does not give it.
    float Timing(const std::string& name, float fallback) const;
    // The whole file as read (an empty object when it could not be read).
    const nlohmann::json& Raw() const { return raw_; }

    GameConfig(); // the built-in defaults
    // Reads a config file over the defaults; problems are logged with `path` in the line.
    static GameConfig Load(const std::string& path);
    static GameConfig Parse(const std::string& jsonText, const std::string& where);
    // The game's config, loaded from Resources::AssetsPath() + "/config/game.json" on first use.
    static const GameConfig& Get();
    static std::string DefaultPath();

private:
    nlohmann::json raw_ = nlohmann::json::object();
};

// Gives a DataManager the tuning values of the game's config; scene code calls it right after adding
// the component, before the scene starts.
void ApplyConfig(DataManager& data);
void ApplyConfig(DataManager& data, const GameConfig& config);

} // namespace pictavo
