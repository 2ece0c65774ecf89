// The catalogue and progress records: constructors and their JSON mapping under the files' field names.
#include "game/data/Records.h"

#include "engine/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace pictavo;
using nlohmann::json;

TEST(Records, ConstructorsMakeACatalogueSkeletonAndFreshProgress) {
    const TasksDictionary dir("animals", 3, GameType::Pixel, 0);
    EXPECT_EQ(dir.name, "animals");
    EXPECT_EQ(dir.localizedName, "animals");
    EXPECT_EQ(dir.gameType, GameType::Pixel);
    EXPECT_EQ(dir.orderNumber, 1);
    ASSERT_EQ(dir.Levels.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dir.Levels[size_t(i)].number, i + 1);
        EXPECT_EQ(dir.Levels[size_t(i)].rightAnswer, "?");
        EXPECT_FALSE(dir.Levels[size_t(i)].imageText);
        EXPECT_FALSE(dir.Levels[size_t(i)].openRange);
        EXPECT_EQ(dir.Levels[size_t(i)].cost, 0);
    }
    const LevelInfo info("food", 4);
    EXPECT_EQ(info.currentLevel, 4);
    EXPECT_EQ(info.lettersOppened, 0);
    EXPECT_FALSE(info.isLettersRemoved);
    EXPECT_FALSE(info.revealedLettersIndex);
    EXPECT_EQ(DataToSave(25).coinsCount, 25);
}

TEST(Records, LanguageFileReadsPuzzlesLabelsAndFillerLettersAsTextOrCharacterCodes) {
    const auto data = json::parse(R"({
        "tasksData": [{"name": "food", "localizedName": "Comida", "gameType": 4, "orderNumber": 2,
                       "Levels": [{"number": 1, "rightAnswer": "pan", "cost": 0},
                                  {"number": 2, "rightAnswer": "té verde", "imageText": "🍵", "cost": 15, "openRange": [0, 1]}]}],
        "gameItems": [{"key": 22, "value": "sí"}],
        "randomLetters": ["a", "ñ", 241, 305, "ş", "n\u0303"]
    })").get<LocalizationData>();
    ASSERT_EQ(data.tasksData.size(), 1u);
    const auto& dir = data.tasksData[0];
    EXPECT_EQ(dir.gameType, GameType::ImageText);
    EXPECT_EQ(dir.orderNumber, 2);
    EXPECT_FALSE(dir.Levels[0].imageText);
    EXPECT_FALSE(dir.Levels[0].openRange);
    EXPECT_EQ(dir.Levels[1].imageText, "🍵");
    EXPECT_EQ(dir.Levels[1].openRange, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(dir.Levels[1].cost, 15);
    EXPECT_EQ(data.gameItems[0].key, ElementType::yes);
    // A letter with a combining mark is one letter, kept as written.
    EXPECT_EQ(data.randomLetters, (std::vector<std::string>{"a", "ñ", "ñ", "ı", "ş", "n\u0303"}));

    // Written back: letters as texts, absent optional fields left out, fields in order.
    const auto written = nlohmann::ordered_json(data);
    EXPECT_EQ(written["randomLetters"], json::parse(R"(["a", "ñ", "ñ", "ı", "ş", "n\u0303"])"));
    EXPECT_FALSE(written["tasksData"][0]["Levels"][0].contains("imageText"));
    EXPECT_FALSE(written["tasksData"][0]["Levels"][0].contains("openRange"));
    EXPECT_EQ(written["tasksData"][0].begin().key(), "name");
    EXPECT_EQ(json::parse(written.dump()).get<LocalizationData>().tasksData[0].Levels[1].rightAnswer, "té verde");
}

TEST(Records, ValuesThatWouldLoseOrGarbleDataAreRejected) {
    const std::vector<std::pair<const char*, const char*>> bad = {
        {"letter of two characters", R"({"randomLetters": ["ab"]})"},
        {"two letters, one with a mark", R"({"randomLetters": ["e\u0301a"]})"},
        {"a mark on its own", R"({"randomLetters": ["\u0301"]})"},
        {"empty letter", R"({"randomLetters": [""]})"},
        {"letter code out of range", R"({"randomLetters": [1114112]})"},
        {"negative letter code", R"({"randomLetters": [-5]})"},
        {"letter list not a list", R"({"randomLetters": "abc"})"},
        {"answer not a text", R"({"tasksData": [{"name": "a", "Levels": [{"rightAnswer": 5}]}]})"},
        {"cost not whole", R"({"tasksData": [{"name": "a", "Levels": [{"cost": 2.5}]}]})"},
        {"puzzle not an object", R"({"tasksData": [{"name": "a", "Levels": [7]}]})"},
        {"root not an object", R"([])"},
    };
    for (const auto& [what, text] : bad) {
        SCOPED_TRACE(what);
        EXPECT_THROW(json::parse(text).get<LocalizationData>(), json::type_error);
    }
    // Whole-valued numbers are fine.
    EXPECT_EQ(json::parse(R"({"coinsCount": 12.0})").get<DataToSave>().coinsCount, 12);
}

TEST(Records, TheSaveKeepsTheLastDailyBonusPaidAndReadsAsBeforeWithoutIt) {
    // A save written before any bonus was recorded reads as no record and is written back without one.
    const auto earlier = json::parse(R"({"coinsCount": 40, "levelsInfo": []})").get<DataToSave>();
    EXPECT_FALSE(earlier.dailyReward);
    EXPECT_FALSE(nlohmann::ordered_json(earlier).contains("dailyReward"));

    DataToSave save(40);
    save.dailyReward = DailyRewardPaid{"-8585000000000000000", "-8584000000000000000", 4};
    const auto written = nlohmann::ordered_json(save);
    EXPECT_EQ(json(written["dailyReward"]),
              json::parse(R"({"paidFor": "-8585000000000000000", "nextRewardTime": "-8584000000000000000", "nextDay": 4})"));
    const auto back = json::parse(written.dump()).get<DataToSave>();
    ASSERT_TRUE(back.dailyReward);
    EXPECT_EQ(back.dailyReward->paidFor, "-8585000000000000000");
    EXPECT_EQ(back.dailyReward->nextRewardTime, "-8584000000000000000");
    EXPECT_EQ(back.dailyReward->nextDay, 4);

    // A record that cannot be read costs the record, never the save.
    struct Case { const char* what; const char* record; };
    const Case bad[] = {
        {"not an object", R"("yesterday")"},
        {"a time that is a number", R"({"paidFor": -8585, "nextRewardTime": "-8584", "nextDay": 4})"},
        {"no day", R"({"paidFor": "-8585", "nextRewardTime": "-8584"})"},
        {"a day that is not whole", R"({"paidFor": "-8585", "nextRewardTime": "-8584", "nextDay": 2.5})"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.what);
        const auto text = std::string(R"({"coinsCount": 40, "levelsInfo": [{"directoryName": "food", "currentLevel": 1}], "dailyReward": )") +
                          c.record + "}";
        Log::ClearTail();
        DataToSave read;
        ASSERT_NO_THROW(read = json::parse(text).get<DataToSave>());
        EXPECT_EQ(read.coinsCount, 40);
        EXPECT_EQ(read.levelsInfo.size(), 1u);
        EXPECT_FALSE(read.dailyReward);
        EXPECT_TRUE(Log::Contains("The save file's daily bonus record could not be read", LogLevel::Warning));
    }
}

TEST(Records, TheDailyBonusRecordKeepsAJumpOfTheClockOnlyWhole) {
    DataToSave save(40);
    save.dailyReward = DailyRewardPaid{"-8585", "-8584", 2, "-8583", "-8582", "-8581"};
    const auto written = nlohmann::ordered_json(save);
    EXPECT_EQ(json(written["dailyReward"]), json::parse(R"({"paidFor": "-8585", "nextRewardTime": "-8584", "nextDay": 2,
        "jumpedAt": "-8583", "dueBeforeJump": "-8582", "dueSinceJump": "-8581"})"));
    const auto back = json::parse(written.dump()).get<DataToSave>();
    ASSERT_TRUE(back.dailyReward);
    EXPECT_EQ(back.dailyReward->jumpedAt, "-8583");
    EXPECT_EQ(back.dailyReward->dueBeforeJump, "-8582");
    EXPECT_EQ(back.dailyReward->dueSinceJump, "-8581");

    // A jump with a field missing or of the wrong type is left out; the bonus paid is kept.
    for (const char* jump : {R"("jumpedAt": "-8583", "dueSinceJump": "-8581")",
                             R"("jumpedAt": "-8583", "dueBeforeJump": -8582, "dueSinceJump": "-8581")"}) {
        SCOPED_TRACE(jump);
        Log::ClearTail();
        const auto text = std::string(R"({"coinsCount": 40, "levelsInfo": [], "dailyReward": {"paidFor": "-8585", "nextRewardTime": "-8584", "nextDay": 2, )") +
                          jump + "}}";
        const auto read = json::parse(text).get<DataToSave>();
        ASSERT_TRUE(read.dailyReward);
        EXPECT_EQ(read.dailyReward->nextRewardTime, "-8584");
        EXPECT_EQ(read.dailyReward->jumpedAt, "");
        EXPECT_TRUE(Log::Contains("holds a jump of the clock that could not be read", LogLevel::Warning));
    }
    // No jump is written as none.
    save.dailyReward = DailyRewardPaid{"-8585", "-8584", 2};
    EXPECT_FALSE(nlohmann::ordered_json(save)["dailyReward"].contains("jumpedAt"));
}
