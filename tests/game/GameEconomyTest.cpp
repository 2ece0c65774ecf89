// The shipped tuning values against the shipped puzzles: every board can be dealt, every reward
// flies in full, and the hint prices stay within reach of what puzzles pay.
#include "game/common/GameConfig.h"

#include "engine/Files.h"
#include "engine/TextUtil.h"
#include "game/data/Records.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

using namespace pictavo;

namespace {
LocalizationData Language(const std::string& name) {
    const auto text = Files::ReadAll(std::string(PICTAVO_ASSETS_DIR) + "/StreamingAssets/" + name + ".json");
    EXPECT_TRUE(text) << name;
    return nlohmann::json::parse(text.value_or("{}")).get<LocalizationData>();
}
} // namespace

TEST(Economy, ShippedConfigFitsTheShippedPuzzles) {
    const GameConfig config = GameConfig::Load(GameConfig::DefaultPath());
    // (That the board of howMuchLettersOnBoard tiles fits the screen is played in GameBoardTest.)
    EXPECT_GE(config.coins.maxCoins, config.ads.earnCoinsReward);
    EXPECT_GE(config.coins.maxCoins, config.defaultWinCoins);
    for (const std::string& language : config.Languages) {
        SCOPED_TRACE(language);
        const LocalizationData data = Language(language);
        EXPECT_GE(data.randomLetters.size(), size_t(config.howMuchLettersOnBoard)); // fillers can always be drawn
        for (const auto& category : data.tasksData) {
            for (const auto& puzzle : category.Levels) {
                std::string letters = puzzle.rightAnswer;
                std::erase(letters, ' ');
                EXPECT_LE(int(text::Length(letters)), config.howMuchLettersOnBoard)
                    << puzzle.rightAnswer << ": its tiles would not fit the two rows";
                const int reward = puzzle.cost == 0 ? config.defaultWinCoins : puzzle.cost;
                EXPECT_LE(reward, config.coins.maxCoins) << puzzle.rightAnswer << ": part of the reward would not fly";
            }
        }
    }
}

TEST(Economy, HintPricesClimbAndStayWithinReach) {
    const GameConfig config = GameConfig::Load(GameConfig::DefaultPath());
    ASSERT_GE(config.hintsCost.size(), 3u);
    const int solve = config.hintsCost[0], remove = config.hintsCost[1], reveal = config.hintsCost[2];
    EXPECT_LT(reveal, remove);
    EXPECT_LT(remove, solve);
    EXPECT_GE(config.startCoins, solve);                // a new player can try any hint
    EXPECT_LE(reveal, 2 * config.defaultWinCoins);      // two solved puzzles buy a letter
    EXPECT_LE(solve, 3 * config.ads.earnCoinsReward);   // three videos buy a solution
    // The coins scatter on screen: the spread (world units of 100 canvas units) stays within half
    // of the 600-unit canvas width.
    EXPECT_LE(config.coins.minAnimDuration, config.coins.maxAnimDuration);
    EXPECT_GT(config.coins.spread, 0.f);
    EXPECT_LE(config.coins.spread * 100, 600 / 2);
}
