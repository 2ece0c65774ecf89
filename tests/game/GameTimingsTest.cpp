// The gameplay screen's timings come from the "timings" of game.json: a content author who slows the
// tile deal there slows the deal on the real screen, and a misspelt name is told, not ignored quietly.
#include "game/support/GameSceneFixture.h"

#include "engine/Log.h"
#include "game/common/GameConfig.h"
#include "game/scenes/GameSceneParts.h"

using namespace pictavo;

namespace {
class Timings : public pictavo::testing::GameSceneFixture {
protected:
    // Seconds from the level start until the deal is over, with the timings of `json` applied to
    // the screen before its first frame.
    float DealSeconds(const std::string& json) {
        Engine::LoadSceneNow("TestBoot");
        backend.Frame();
        data()->currentDir = "animals";
        data()->SaveGameState(std::make_shared<LevelInfo>("animals", 1));
        Engine::LoadSceneNow("GameScene");
        gamescene::ApplyTimings(*screen(), GameConfig::Parse(json, "test"));
        float seconds = 0;
        for (backend.Frame(); screen()->BusyState() == UIManager::Busy::Dealing && seconds < 30; seconds += 0.05f)
            backend.Seconds(0.05f);
        return seconds;
    }
};
} // namespace

TEST_F(Timings, ASlowerTileDealInGameJsonSlowsTheDeal) {
    const float standard = DealSeconds(R"({"timings": {}})");
    const float slow = DealSeconds(R"({"timings": {"tileDealInterval": 0.3}})");
    const float count = float(tiles().size());
    ASSERT_GT(count, 3);
    // Every tile waits its interval, then the pause after the deal: 0.06 s and 0.4 s built in.
    EXPECT_NEAR(standard, count * 0.06f + 0.4f, 0.15f);
    EXPECT_NEAR(slow, count * 0.3f + 0.4f, 0.15f);
    const float paused = DealSeconds(R"({"timings": {"afterDealPause": 2}})");
    EXPECT_NEAR(paused, count * 0.06f + 2.0f, 0.15f);
}

TEST_F(Timings, AnUnknownTimingNameIsLoggedAndChangesNothing) {
    const float standard = DealSeconds(R"({"timings": {}})");
    EXPECT_NEAR(DealSeconds(R"({"timings": {"tileDealIntervall": 0.3}})"), standard, 0.06f);
    EXPECT_TRUE(Log::Contains("\"timings.tileDealIntervall\" is not a timing of the gameplay screen", LogLevel::Warning));
}

TEST_F(Timings, EveryTimingTheGameShipsIsOneTheScreenKnows) {
    Open("animals", 1);
    ASSERT_FALSE(GameConfig::Get().timings.empty());
    EXPECT_FALSE(Log::Contains("is not a timing of the gameplay screen", LogLevel::Warning));
}
