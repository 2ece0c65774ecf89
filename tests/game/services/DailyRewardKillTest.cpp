// The daily bonus survives the game being killed while it is paid: a child process launches the game
// with a bonus due and is killed with SIGKILL at each write of "saves.json" and of the preferences
// file (just before the file is replaced and right after); the next launch must show the balance
// with the bonus exactly once and the bonus marked taken, and the streak must go on from there. The
// doubling video's write is killed the same way.
#include "game/scenes/DailyRewardPanel.h"
#include "game/services/DailyRewardManager.h"
#include "game/services/DateTimeBinary.h"
#include "game/support/GameDataFixture.h"
#include "support/WriteWatch.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace pictavo {
namespace {
using namespace std::chrono;
using testing::WriteWatch;
constexpr auto kDay = hours(24);
constexpr int kFinished = 42; // exit status of a child that ran to its end without being killed

class DailyRewardKill : public testing::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        Install("english", "english.json");
        config.startCoins = 100;
        WriteWatch::Reset();
    }
    void TearDown() override {
        WriteWatch::Reset();
        GameDataFixture::TearDown();
    }
    // A player whose day-3 bonus fell due at `due`, as today's game leaves the preferences, and no
    // save file yet (100 coins); a fresh persistent folder.
    void PrepareDayThreeDue() {
        Engine::Get().Reset();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        PlayerPrefs::Reload();
        PlayerPrefs::SetString(DailyRewardManager::DailyRewardTimeKey, std::to_string(DateTimeBinary::ToBinary(due)));
        PlayerPrefs::SetInt(DailyRewardManager::DailyRewardDayKey, 3);
    }
    // One run of the app, reading what the files hold; returns the coins the launch paid.
    int Launch(Clock::TimePoint at) {
        Engine::Get().Reset();
        PlayerPrefs::Reload();
        Clock::Freeze(at);
        DataManager* data = Boot();
        const int before = data->GetCoinsCount();
        manager = BuildDailyReward();
        backend.Frame();
        return data->GetCoinsCount() - before;
    }
    // Forks a child that runs `body` with a kill asked for at watched write `n`; true when it was
    // killed there, false when it ran to its end.
    template <class Body>
    bool RunKilledAt(int n, bool afterLanding, Body body) {
        const pid_t child = ::fork();
        if (child == 0) {
            body(n, afterLanding);
            ::_exit(kFinished);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kFinished) << "the child failed: status " << status;
        return false;
    }
    int Coins() const { return DataManager::Instance()->GetCoinsCount(); }
    int Day() const { return PlayerPrefs::GetInt(DailyRewardManager::DailyRewardDayKey, -1); }

    const Clock::TimePoint due = Clock::TimePoint{seconds(1'700'000'000)};
    const Clock::TimePoint paidAt = due + minutes(5);
    const std::vector<std::string> watched{"saves.json", "prefs.json"};
    DailyRewardManager* manager = nullptr;
};

TEST_F(DailyRewardKill, KilledAtAnyWriteOfTheBonusItIsPaidExactlyOnceAndMarkedTaken) {
    int kills = 0;
    for (int n = 1;; ++n) {
        bool finished = false;
        for (const bool afterLanding : {false, true}) {
            SCOPED_TRACE("killed at write " + std::to_string(n) + (afterLanding ? " after it landed" : " before it landed"));
            PrepareDayThreeDue();
            const bool killed = RunKilledAt(n, afterLanding, [this](int at, bool after) {
                WriteWatch::KillAt(at, after, watched);
                Launch(paidAt);
            });
            if (!killed) {
                finished = true;
                break;
            }
            ++kills;
            // The next launch, at the same moment: the day-3 bonus of 20 is in the balance once,
            // whether the killed run or this one paid it.
            Launch(paidAt);
            EXPECT_EQ(Coins(), 120);
            EXPECT_EQ(Day(), 4);
            EXPECT_EQ(manager->NextRewardTime(), paidAt + kDay);
            EXPECT_EQ(Launch(paidAt + hours(1)), 0) << "marked taken";
            EXPECT_EQ(Launch(paidAt + kDay + minutes(5)), 25) << "the streak goes on with day 4";
        }
        if (finished) break;
        ASSERT_LT(n, 20) << "the bonus never got to its end";
    }
    // The bonus writes the save file once and the preferences at least twice (day, due time).
    EXPECT_GE(kills, 2 * 3) << "too few writes were killed; the test proves little";
}

TEST_F(DailyRewardKill, KilledAtTheDoublingsWriteTheVideoPaysOnceOrNotAtAll) {
    struct Case { bool afterLanding; int doubling; };
    for (const Case c : {Case{false, 0}, Case{true, 25}}) {
        SCOPED_TRACE(c.afterLanding ? "killed after the doubling landed" : "killed before the doubling landed");
        PrepareDayThreeDue();
        const bool killed = RunKilledAt(1, c.afterLanding, [this](int at, bool after) {
            Launch(paidAt); // the day-3 bonus of 20; the stored day is now 4
            WriteWatch::KillAt(at, after, watched);
            manager->DoubleDailyReward(); // the video was watched to its end
        });
        ASSERT_TRUE(killed) << "the doubling wrote nothing";
        EXPECT_EQ(Launch(paidAt), 0);
        EXPECT_EQ(Coins(), 120 + c.doubling);
        EXPECT_EQ(Day(), 4);
        EXPECT_EQ(Launch(paidAt + hours(1)), 0);
        EXPECT_EQ(Coins(), 120 + c.doubling);
    }
}

} // namespace
} // namespace pictavo
