// Coins that have landed reach the save file when their flight is over: one write per flight, after
// its last coin, so a game killed in the moments after a flight keeps every coin it showed landing.
#include "game/support/GameSceneFixture.h"

#include "engine/ui/Button.h"
#include "game/gameplay/CoinAnimationManager.h"
#include "game/gameplay/LevelCompletePanel.h"
#include "support/WriteWatch.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace pictavo;
using pictavo::testing::WriteWatch;

namespace {
class CoinFlightSave : public pictavo::testing::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        WriteWatch::Reset();
    }
    void TearDown() override {
        WriteWatch::Reset();
        GameSceneFixture::TearDown();
    }
    CoinAnimationManager* coins() const { return CoinAnimationManager::Instance(); }
    int SavedCoins() const { return SaveJson()["coinsCount"].get<int>(); }
    // Steps frames until no coin is in the air; false when that takes longer than a few seconds.
    bool UntilLanded() {
        for (int frame = 0; frame < 600; ++frame) {
            if (coins()->CoinsInFlight() == 0) return true;
            backend.Frame();
        }
        return false;
    }
};
} // namespace

TEST_F(CoinFlightSave, AFlightWritesTheSaveOnceWhenItsLastCoinHasLanded) {
    Open("animals", 1);
    const int start = data()->coins;
    WriteWatch::Reset();
    coins()->Animate({0, 0, 0}, 10, {1, 4, 0}, 0);
    // Part of the flight is in: nothing is written per coin.
    int frames = 0;
    while (data()->coins == start && frames++ < 300) backend.Frame();
    ASSERT_GT(data()->coins, start);
    ASSERT_GT(coins()->CoinsInFlight(), 0) << "the coins all landed in one frame; the test shows nothing";
    EXPECT_EQ(WriteWatch::Count("saves.json"), 0);

    ASSERT_TRUE(UntilLanded());
    EXPECT_EQ(WriteWatch::Count("saves.json"), 1);
    EXPECT_EQ(SavedCoins(), start + 10);
    backend.Seconds(1);
    EXPECT_EQ(WriteWatch::Count("saves.json"), 1) << "nothing more to write once the flight is over";
}

TEST_F(CoinFlightSave, FlightsInTheAirTogetherWriteOnceEachAndACoinlessFlightNotAtAll) {
    Open("animals", 1);
    const int start = data()->coins;
    const int pool = coins()->maxCoins;
    WriteWatch::Reset();
    coins()->Animate({0, 0, 0}, 5, {1, 4, 0}, 0);
    coins()->Animate({0, 0, 0}, pool - 5, {1, 4, 0}, 0.2f);
    coins()->Animate({0, 0, 0}, 3, {1, 4, 0}, 0.3f); // the pool is empty: none of these fly
    ASSERT_TRUE(UntilLanded());
    backend.Seconds(2);
    EXPECT_EQ(WriteWatch::Count("saves.json"), 2);
    EXPECT_EQ(SavedCoins(), start + pool);
}

TEST_F(CoinFlightSave, PutAwayMidFlightEveryCoinStillToLandIsCreditedAndSavedAtOnce) {
    Open("animals", 1);
    const int start = data()->coins;
    coins()->Animate({0, 0, 0}, 10, {1, 4, 0}, 0);
    coins()->Animate({0, 0, 0}, 5, {1, 4, 0}, 2); // still waiting for its delay
    int frames = 0;
    while (data()->coins == start && frames++ < 300) backend.Frame();
    ASSERT_GT(coins()->CoinsInFlight(), 0);
    // The phone puts the game away (a tab closed, an app sent to the background): it may never come back.
    Engine::Get().SetApplicationPaused(true);
    EXPECT_EQ(data()->coins, start + 15);
    EXPECT_EQ(SavedCoins(), start + 15);
    // Back again, the flights finish on screen and pay nothing twice.
    Engine::Get().SetApplicationPaused(false);
    backend.Seconds(3);
    ASSERT_TRUE(UntilLanded());
    EXPECT_EQ(data()->coins, start + 15);
    EXPECT_EQ(SavedCoins(), start + 15);
}

TEST_F(CoinFlightSave, KilledAfterALevelsCoinsLandedInTheNextPuzzleTheyAreAllInTheSave) {
    Open("animals", 1); // dog, the default reward
    const int start = data()->coins;
    const int reward = data()->defaultWinCoins;
    int landed[2];
    ASSERT_EQ(::pipe(landed), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The player solves the puzzle and taps continue while the coins are still to fly; they land
        // on the next puzzle's screen.
        Type("DOG");
        backend.Seconds(1.2f);
        Tap(screen()->levelCompletePanel->GetComponent<LevelCompletePanel>()->continueButton->gameObject());
        for (int frame = 0; frame < 600 && data()->coins < start + reward; ++frame) backend.Frame();
        const char done = data()->coins == start + reward && coins()->CoinsInFlight() == 0 ? 'y' : 'n';
        [[maybe_unused]] const auto written = ::write(landed[1], &done, 1);
        for (;;) ::pause(); // the game idles on the next puzzle until it is killed
    }
    ::close(landed[1]);
    char done = 0;
    ASSERT_EQ(::read(landed[0], &done, 1), 1);
    ::close(landed[0]);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(done, 'y') << "the coins did not land in the child";
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_EQ(SavedCoins(), start + reward);
    EXPECT_EQ(SaveJson()["levelsInfo"][0]["currentLevel"], 2);
}
