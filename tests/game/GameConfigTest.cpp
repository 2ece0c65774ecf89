// The tuning file: the shipped file reads cleanly, and a missing, broken or mistyped file leaves the
// built-in values in place with a clear log line.
#include "game/common/GameConfig.h"
#include "game/support/GameDataFixture.h"

using namespace pictavo;

namespace {
using Config = pictavo::testing::GameDataFixture;
} // namespace

TEST_F(Config, ShippedFileReadsWithoutAnyComplaintAndGivesAWorkingEconomy) {
    const GameConfig config = GameConfig::Load(GameConfig::DefaultPath());
    for (const auto& line : Log::Tail()) EXPECT_LT(line.level, LogLevel::Warning) << line.text;
    EXPECT_EQ(config.Languages,
              (std::vector<std::string>{"english", "french", "german", "portuguese", "spanish", "turkish"}));
    EXPECT_EQ(config.locales.at("turkish"), "tr");
    EXPECT_EQ(config.locales.at("portuguese"), "pt-BR"); // Brazil's Portuguese, in the form ICU and browsers read
    for (const std::string& language : config.Languages) {
        EXPECT_TRUE(config.locales.count(language)) << language;
        EXPECT_TRUE(config.languageNames.count(language)) << "the chooser shows " << language << "'s own name";
    }
    EXPECT_EQ(config.colors.size(), config.unlockGlimmetsCount.size()); // one of each per category
    EXPECT_GE(config.hintsCost.size(), 3u);
    EXPECT_GE(config.howMuchLettersOnBoard, 14); // the longest answer has 13 letters
    EXPECT_GE(config.startCoins, config.hintsCost[0]); // a new player can afford any hint once
    EXPECT_TRUE(std::is_sorted(config.unlockGlimmetsCount.begin(), config.unlockGlimmetsCount.end()));
    EXPECT_EQ(config.unlockGlimmetsCount[0], 0); // the first category is open from the start
    EXPECT_GE(config.coins.maxCoins, std::max(config.ads.earnCoinsReward, 20)); // the pool pays every coin
    EXPECT_EQ(config.Raw()["share"]["appId"], config.share.appId);
    // The privacy policy is our own page, and it ships with the game.
    EXPECT_EQ(config.privacyUrl, "privacy.html");
    EXPECT_TRUE(Files::Exists(Files::Combine(PICTAVO_ASSETS_DIR, config.privacyUrl)));
}

TEST_F(Config, ValuesOfTheFileReachTheDataService) {
    Install("english", "english.json");
    config = GameConfig::Parse(R"({"startCoins": 40, "defaultWinCoins": 3, "hintsCost": [9, 8, 7],
        "colors": ["#102030"], "unlockGlimmetsCount": [0, 4], "unlockedAtStart": 1, "unlockStep": 2,
        "enableLevelLocking": true, "RemoveClearButtons": false, "howMuchLettersOnBoard": 12,
        "randomLetters": ["q", "ü"], "Languages": ["english", "klingon"], "locales": {"klingon": "tlh"},
        "someFutureKey": {"anything": 1}})",
                               "test");
    EXPECT_FALSE(Log::Contains("test:", LogLevel::Warning));
    DataManager* data = Boot();
    EXPECT_EQ(data->GetCoinsCount(), 40);
    EXPECT_EQ(data->defaultWinCoins, 3);
    EXPECT_EQ(data->hintsCost, (std::vector<int32_t>{9, 8, 7}));
    EXPECT_EQ(data->colors, (std::vector<Color>{Color::FromBytes(0x10, 0x20, 0x30)}));
    EXPECT_EQ(data->unlockGlimmetsCount, (std::vector<int32_t>{0, 4}));
    EXPECT_EQ(data->unlockedAtStart, 1);
    EXPECT_EQ(data->unlockStep, 2);
    EXPECT_TRUE(data->enableLevelLocking);
    EXPECT_FALSE(data->RemoveClearButtons);
    EXPECT_EQ(data->howMuchLettersOnBoard, 12);
    EXPECT_EQ(data->Languages, (std::vector<std::string>{"english", "klingon"}));
    EXPECT_EQ(data->LocaleOf("klingon"), "tlh");
    EXPECT_EQ(data->LocaleOf("english"), "en"); // not listed: the default
    // The file's filler letters are the ones before the first language load only.
    EXPECT_EQ(data->randomLetters.size(), 9u);
}

TEST_F(Config, MissingOrBrokenFileKeepsTheBuiltInValues) {
    const GameConfig defaults;
    const GameConfig missing = GameConfig::Load(dataDir + "/nothing.json");
    EXPECT_TRUE(Log::Contains("could not be read", LogLevel::Error));
    EXPECT_EQ(missing.hintsCost, defaults.hintsCost);
    for (const char* broken : {"{\"startCoins\": 5", "[1, 2]", ""}) {
        Log::ClearTail();
        const GameConfig config = GameConfig::Parse(broken, "broken.json");
        EXPECT_TRUE(Log::Contains("broken.json is not a JSON object", LogLevel::Error)) << broken;
        EXPECT_EQ(config.startCoins, defaults.startCoins);
        EXPECT_EQ(config.Languages, defaults.Languages);
    }
    EXPECT_EQ(defaults.randomLetters.size(), 26u);
    EXPECT_EQ(defaults.colors.size(), 6u);
}

TEST_F(Config, AFileNestedTooDeepKeepsTheBuiltInValuesAndABadByteCostsOneCharacter) {
    const GameConfig defaults;
    const std::string deep = "{\"startCoins\": 5, \"notes\": " + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    const GameConfig refused = GameConfig::Parse(deep, "deep.json");
    EXPECT_TRUE(Log::Contains("deep.json is not a JSON object (it nests deeper than 64 levels)", LogLevel::Error));
    EXPECT_EQ(refused.startCoins, defaults.startCoins);

    const GameConfig read = GameConfig::Parse("{\"startCoins\": 5, \"privacyUrl\": \"https://example.com/caf\xE9\"}", "latin.json");
    EXPECT_EQ(read.startCoins, 5);
    EXPECT_EQ(read.privacyUrl, "https://example.com/caf\uFFFD");
    EXPECT_TRUE(Log::Contains("latin.json: 1 byte sequence that is not UTF-8 reads as U+FFFD", LogLevel::Warning));
}

// The tuning file is read as every file of the game is, through the package reader.
TEST_F(Config, TheFileIsReadThroughThePackageReader) {
    Files::SetPackageReader([](const std::string& path) -> std::optional<std::string> {
        if (path == "/package/game.json") return R"({"startCoins": 7})";
        return std::nullopt;
    });
    const GameConfig packed = GameConfig::Load("/package/game.json");
    const GameConfig onDisk = GameConfig::Load(GameConfig::DefaultPath());
    Files::SetPackageReader({});
    EXPECT_EQ(packed.startCoins, 7) << "the package has it, the disk does not";
    EXPECT_EQ(onDisk.startCoins, GameConfig{}.startCoins) << "the disk has it, the package does not";
    EXPECT_TRUE(Log::Contains("The game config " + GameConfig::DefaultPath() + " could not be read", LogLevel::Error));
}

TEST_F(Config, WrongValuesAreLoggedOneByOneAndDefaulted) {
    const GameConfig defaults;
    struct Case { const char* json; const char* key; };
    const std::vector<Case> cases = {
        {R"({"startCoins": "many"})", "\"startCoins\""},
        {R"({"startCoins": -5})", "\"startCoins\""},
        {R"({"startCoins": 2.5})", "\"startCoins\""},
        {R"({"howMuchLettersOnBoard": 0})", "\"howMuchLettersOnBoard\""},
        {R"({"hintsCost": [10, 20]})", "\"hintsCost\""},
        {R"({"hintsCost": [10, -1, 5]})", "\"hintsCost\""},
        {R"({"colors": ["#12345"]})", "\"colors\""},
        {R"({"colors": ["red"]})", "\"colors\""},
        {R"({"randomLetters": ["ab"]})", "\"randomLetters\""},
        {R"({"randomLetters": ["\u0301"]})", "\"randomLetters\""},
        {R"({"Languages": []})", "\"Languages\""},
        {R"({"Languages": ["../etc"]})", "\"Languages\""},
        {R"({"enableLevelLocking": 1})", "\"enableLevelLocking\""},
        {R"({"locales": ["en"]})", "\"locales\""},
        {R"({"coins": 5})", "\"coins\""},
        {R"({"coins": {"spread": "wide"}})", "\"coins.spread\""},
        {R"({"coins": {"minAnimDuration": 3, "maxAnimDuration": 1}})", "\"coins.minAnimDuration\""},
        {R"({"share": {"appId": 12}})", "\"share.appId\""},
        {R"({"timings": {"letterDelay": "soon"}})", "\"timings.letterDelay\""},
        {R"({"timings": {"letterDelay": 1e300}})", "\"timings.letterDelay\""},
        {R"({"coins": {"spread": -1e39}})", "\"coins.spread\""},
        {R"({"daily": {"rewardHours": 2147483647}})", "\"daily.rewardHours\""},
        {R"({"daily": {"refreshMinutes": 600000}})", "\"daily.refreshMinutes\""},
        {R"({"daily": {"rewardSeconds": 40000000}})", "\"daily.rewardSeconds\""},
        {R"j({"privacyUrl": "javascript:alert(1)"})j", "\"privacyUrl\""},
        {R"({"privacyUrl": "file:///etc/passwd"})", "\"privacyUrl\""},
        {R"({"privacyUrl": "../../etc/passwd"})", "\"privacyUrl\""},
        {R"({"privacyUrl": "ftp://publisher.example/privacy"})", "\"privacyUrl\""},
        {R"({"privacyUrl": ""})", "\"privacyUrl\""},
        {R"({"privacyUrl": 7})", "\"privacyUrl\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Log::ClearTail();
        const GameConfig config = GameConfig::Parse(c.json, "game.json");
        EXPECT_TRUE(Log::Contains(std::string("game.json: ") + c.key, LogLevel::Error));
        EXPECT_EQ(config.startCoins, defaults.startCoins);
        EXPECT_EQ(config.howMuchLettersOnBoard, defaults.howMuchLettersOnBoard);
        EXPECT_EQ(config.hintsCost, defaults.hintsCost);
        EXPECT_EQ(config.colors, defaults.colors);
        EXPECT_EQ(config.randomLetters, defaults.randomLetters);
        EXPECT_EQ(config.Languages, defaults.Languages);
        EXPECT_EQ(config.enableLevelLocking, defaults.enableLevelLocking);
        EXPECT_EQ(config.locales, defaults.locales);
        EXPECT_EQ(config.coins.spread, defaults.coins.spread);
        EXPECT_EQ(config.coins.minAnimDuration, defaults.coins.minAnimDuration);
        EXPECT_EQ(config.share.appId, defaults.share.appId);
        EXPECT_EQ(config.Timing("letterDelay", 0.25f), 0.25f);
        EXPECT_EQ(config.daily.rewardHours, defaults.daily.rewardHours);
        EXPECT_EQ(config.daily.refreshMinutes, defaults.daily.refreshMinutes);
        EXPECT_EQ(config.daily.rewardSeconds, defaults.daily.rewardSeconds);
        EXPECT_EQ(config.privacyUrl, "privacy.html");
    }
    // A publisher's privacy policy on the web is taken as it is.
    EXPECT_EQ(GameConfig::Parse(R"({"privacyUrl": "https://publisher.example/privacy"})", "p").privacyUrl,
              "https://publisher.example/privacy");
    // A good value beside a wrong one is still taken.
    const GameConfig mixed = GameConfig::Parse(R"({"startCoins": "x", "defaultWinCoins": 4, "timings": {"a": 0.5}})", "m");
    EXPECT_EQ(mixed.defaultWinCoins, 4);
    EXPECT_EQ(mixed.Timing("a", 0), 0.5f);
}
