// The daily bonus over several launches: first launch, a six-day streak and its wrap, a broken
// streak, launches before the due time, the device clock set back, and the stored due time.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/DailyRewardPanel.h"
#include "game/services/DailyRewardManager.h"
#include "game/services/DateTimeBinary.h"
#include "game/support/GameDataFixture.h"

namespace pictavo {
namespace {
using namespace std::chrono;
constexpr auto kDay = hours(24);

class DailyRewardTest : public testing::GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        Install("english", "english.json");
        config.startCoins = 100;
        Clock::Freeze(t0);
    }
    // One run of the app: the last one closed (as a player closes it: the save is written), a fresh
    // world, the game data service, the menu's daily reward manager. Returns the coins the launch paid.
    int Launch(Clock::TimePoint at) {
        Engine::Get().Quit();
        Engine::Get().Reset();
        Clock::Freeze(at);
        DataManager* data = Boot();
        const int before = data->GetCoinsCount();
        manager = BuildDailyReward();
        backend.Frame();
        return data->GetCoinsCount() - before;
    }
    bool PanelShown() const { return manager && manager->dailyRewardUI->activeSelf(); }
    int Day() const { return PlayerPrefs::GetInt(DailyRewardManager::DailyRewardDayKey, -1); }

    const Clock::TimePoint t0 = Clock::TimePoint{seconds(1'700'000'000)};
    DailyRewardManager* manager = nullptr;
};

TEST_F(DailyRewardTest, FirstLaunchPaysNothingAndMakesTheFirstBonusDueADayLater) {
    EXPECT_EQ(Launch(t0), 0);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Day(), 1);
    EXPECT_EQ(manager->NextRewardTime(), t0 + kDay);
    EXPECT_TRUE(manager->double_DailyRewrard_button->onClick.Empty()) << "not bound on the first launch";
}

TEST_F(DailyRewardTest, ASixDayStreakPaysTenToThirtyFiveAndThenStartsOver) {
    Launch(t0);
    auto at = t0;
    const int expected[] = {10, 15, 20, 25, 30, 35, 10, 15};
    for (int k = 0; k < 8; ++k) {
        at += kDay + minutes(5);
        EXPECT_EQ(Launch(at), expected[k]) << "launch " << k + 1;
        EXPECT_TRUE(PanelShown());
        EXPECT_EQ(manager->NextRewardTime(), at + kDay) << "a day after this launch, not after the last due time";
        if (k == 5) {
            EXPECT_EQ(Day(), 7) << "stored as 7 right after day 6";
        }
    }
    EXPECT_EQ(Day(), 3);
}

TEST_F(DailyRewardTest, ThePanelColoursTheDaysReachedAndGreysTheOnesAhead) {
    Launch(t0);
    Launch(t0 + kDay + minutes(5));
    Launch(t0 + 2 * (kDay + minutes(5))); // day 2
    ASSERT_EQ(manager->dayImages.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        Image* day = manager->dayImages[size_t(i)];
        auto* icon = day->gameObject()->GetChild(1)->GetComponent<Image>();
        auto* amount = day->gameObject()->GetChild(2)->GetComponent<Text>();
        const bool reached = i <= 1;
        EXPECT_EQ(day->color, reached ? manager->dayColor[size_t(i)] : manager->offDayColor) << i;
        // The amount sits on the white card: a darker shade of the day's colour, so it reads there.
        ASSERT_TRUE(manager->offDayTextColor.has_value());
        EXPECT_EQ(amount->color, reached ? manager->dayTextColor.at(size_t(i)) : *manager->offDayTextColor) << i;
        EXPECT_EQ(icon->color, reached ? Color::White() : manager->offDayColor) << i;
    }
    EXPECT_EQ(manager->dayImages[3]->gameObject()->GetChild(0)->GetComponent<Text>()->text, "Day 4");
    EXPECT_EQ(manager->dayImages[3]->gameObject()->GetChild(2)->GetComponent<Text>()->text, "+25");
}

TEST_F(DailyRewardTest, ComingBackAfterTheGracePeriodBreaksTheStreak) {
    Launch(t0);
    Launch(t0 + kDay + minutes(5));      // day 1
    Launch(t0 + 2 * kDay + minutes(10)); // day 2
    Launch(t0 + 3 * kDay + minutes(15)); // day 3, next due t0 + 4d + 15m
    EXPECT_EQ(Launch(t0 + 5 * kDay + minutes(20)), 10) << "48 h 5 min after the last bonus: day 1 again";
    EXPECT_EQ(Day(), 2);
}

TEST_F(DailyRewardTest, ALaunchBeforeTheDueTimePaysAndChangesNothing) {
    Launch(t0);
    Launch(t0 + kDay + minutes(5));
    const std::string due = PlayerPrefs::GetString(DailyRewardManager::DailyRewardTimeKey);
    EXPECT_EQ(Launch(t0 + kDay + hours(23)), 0);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(PlayerPrefs::GetString(DailyRewardManager::DailyRewardTimeKey), due);
    EXPECT_EQ(Day(), 2);
    EXPECT_FALSE(manager->double_DailyRewrard_button->onClick.Empty()) << "bound whether or not a bonus was paid";
}

TEST_F(DailyRewardTest, SettingTheClockBackNeverPaysABonusTwice) {
    Launch(t0);
    const auto paidAt = t0 + kDay + minutes(5);
    ASSERT_EQ(Launch(paidAt), 10);
    int paid = 0;
    // The player sets the device clock back, before the last bonus and before the first launch,
    // and launches again and again.
    for (const auto back : {paidAt - minutes(1), paidAt - kDay, t0 - 10 * kDay, paidAt + hours(23)}) paid += Launch(back);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(Log::Contains("Daily reward: the clock is earlier than the last bonus"));
    EXPECT_EQ(Day(), 2) << "the streak is kept for when the clock is right again";
    // Once the clock is right again, the next bonus comes at its due time, once.
    EXPECT_EQ(Launch(paidAt + kDay), 15);
    EXPECT_EQ(Launch(paidAt + kDay + minutes(1)), 0);
}

TEST_F(DailyRewardTest, MovingTheClockForwardAndBackPaysOncePerDueTime) {
    Launch(t0);
    // Forward two days to collect, then back to the real time: no second bonus until the new due time.
    ASSERT_EQ(Launch(t0 + 2 * kDay), 10);
    EXPECT_EQ(Launch(t0 + kDay + minutes(5)), 0);
    EXPECT_EQ(Launch(t0 + 2 * kDay + hours(12)), 0);
    EXPECT_EQ(Launch(t0 + 3 * kDay), 15);
}

TEST_F(DailyRewardTest, AClockSetFarAheadAndThenCorrectedLocksTheBonusForOneDayOnly) {
    Launch(t0);
    // The device clock is 400 days ahead when the bonus is paid, then put right.
    ASSERT_EQ(Launch(t0 + 400 * kDay), 10);
    EXPECT_EQ(Launch(t0 + hours(1)), 0);
    EXPECT_TRUE(Log::Contains("Daily reward: the clock is earlier than the bonus paid late at"));
    EXPECT_EQ(Launch(t0 + hours(2)), 0);
    EXPECT_FALSE(Log::Contains("stopped before marking it")) << "the due time from before the jump is no payment cut short";
    EXPECT_EQ(Day(), 2);
    EXPECT_EQ(manager->NextRewardTime(), t0 + kDay) << "the due time it had before the jump, within a day, not 400";
    EXPECT_EQ(Launch(t0 + hours(5)), 0);
    EXPECT_EQ(manager->NextRewardTime(), t0 + kDay) << "a later launch does not push it on";
    EXPECT_EQ(Launch(t0 + hours(1) + kDay + minutes(5)), 15) << "the streak goes on";
    EXPECT_EQ(manager->NextRewardTime(), t0 + hours(1) + kDay + minutes(5) + kDay);
    EXPECT_EQ(Launch(t0 + hours(2) + kDay), 0);
}

// Each case is one player's launches from a fresh install (a first launch at t0, no bonus), with the
// device clock at t0 + offset and no real time passing unless the offsets say so, and the coins each
// launch pays. A bonus paid after the grace period (the streak broken) may have been paid by a clock
// far ahead: a clock more than a day before it is taken as put right and goes on from the due time
// it had before; every other clock set back waits for its due time.
TEST_F(DailyRewardTest, ClockSetBackForwardOrFarAheadPaysOnlyWhatADueTimeAllows) {
    struct Launch { Clock::TimePoint::duration offset; int paid; };
    struct Case { const char* what; std::vector<Launch> launches; };
    const Clock::TimePoint::duration d = kDay, h = hours(1), m = minutes(1);
    const auto paid = d + 5 * m; // the first bonus, paid on time
    const Case cases[] = {
        {"back two days, forward one, eight times, from the first launch: nothing until the due time",
         {{-2 * d, 0}, {-1 * d, 0}, {-3 * d, 0}, {-2 * d, 0}, {-4 * d, 0}, {-3 * d, 0}, {-5 * d, 0}, {-4 * d, 0}, {d - m, 0}, {d, 10}}},
        {"the same after a bonus paid on time: nothing until that bonus's due time",
         {{paid, 10}, {paid - 2 * d, 0}, {paid - d, 0}, {paid - 3 * d, 0}, {paid - 2 * d, 0}, {paid - 4 * d, 0},
          {paid - 3 * d, 0}, {paid - 5 * d, 0}, {paid - 4 * d, 0}, {paid + d - m, 0}, {paid + d, 15}}},
        {"set back a month and stepped forward a day at a time",
         {{paid, 10}, {paid - 30 * d, 0}, {paid - 29 * d, 0}, {paid - 28 * d, 0}, {paid - d, 0}, {paid, 0}, {paid + d, 15}}},
        {"far ahead, then put right: the due time from before the jump, not the whole jump",
         {{400 * d, 10}, {h, 0}, {d - m, 0}, {d, 15}}},
        {"far ahead, put right, then set back: nothing before the bonus paid since",
         {{400 * d, 10}, {h, 0}, {h + d, 15}, {h - d, 0}, {h, 0}, {h - 2 * d, 0}, {h - d, 0}, {h + 2 * d - m, 0}, {h + 2 * d, 20}}},
        {"far ahead, put right, then far ahead to the same clock again: its bonus is taken",
         {{400 * d, 10}, {h, 0}, {400 * d + h, 0}, {2 * h, 0}, {401 * d, 15}}},
        {"far ahead two days running, then put right",
         {{400 * d, 10}, {401 * d, 15}, {h, 0}, {d, 20}}},
        {"ahead past the grace period (the streak broke), then put right",
         {{3 * d, 10}, {h, 0}, {d - m, 0}, {d, 15}}},
        {"ahead, put right, then ahead a little less each time: within a day of the jump is its day",
         {{2 * d + 2 * h, 10}, {h, 0}, {2 * d + h, 0}, {h, 0}, {d + 3 * h, 0}, {h, 0}, {d + h, 15}, {h, 0}, {2 * d, 0}}},
        {"ahead, put right, then ahead by days less each time: once, then nothing",
         {{10 * d, 10}, {h, 0}, {8 * d, 10}, {h, 0}, {6 * d, 0}, {h, 0}, {4 * d, 0}, {11 * d, 15}}},
        {"ahead within the grace period reads as a real clock: set back, it waits for that due time",
         {{2 * d - h, 10}, {h, 0}, {h + d, 0}, {3 * d - h, 15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Get().Reset();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        PlayerPrefs::Reload();
        ASSERT_EQ(this->Launch(t0), 0);
        int coins = 100;
        for (size_t i = 0; i < c.launches.size(); ++i) {
            const auto& launch = c.launches[i];
            EXPECT_EQ(this->Launch(t0 + launch.offset), launch.paid)
                << "launch " << i + 1 << " at t0 " << (launch.offset < hours(0) ? "- " : "+ ")
                << duration_cast<minutes>(launch.offset < hours(0) ? -launch.offset : launch.offset).count() << " min";
            coins += launch.paid;
        }
        EXPECT_EQ(DataManager::Instance()->GetCoinsCount(), coins);
    }
}

TEST_F(DailyRewardTest, ASaveWithNoRecordOfTheBonusTakesAFarDueTimeForAClockPutRight) {
    // A phone whose clock once ran decades ahead, with a save from before the bonus records: the
    // due time cannot be told from a clock set back, and the bonus waits one period, not decades.
    PlayerPrefs::SetString(DailyRewardManager::DailyRewardTimeKey, std::to_string(DateTimeBinary::ToBinary(t0 + 30000 * kDay)));
    PlayerPrefs::SetInt(DailyRewardManager::DailyRewardDayKey, 3);
    EXPECT_EQ(Launch(t0), 0);
    EXPECT_TRUE(Log::Contains("of which the save keeps no record"));
    EXPECT_EQ(manager->NextRewardTime(), t0 + kDay);
    EXPECT_EQ(Launch(t0 + kDay), 20) << "the streak goes on";
    // From then on the save keeps the record: a clock set back waits for its due time.
    EXPECT_EQ(Launch(t0 - kDay), 0);
    EXPECT_EQ(Launch(t0), 0);
    EXPECT_EQ(Launch(t0 + 2 * kDay), 25);
}

TEST_F(DailyRewardTest, TheDueTimeIsStoredInItsBinaryFormAsNegativeDecimalText) {
    Launch(t0);
    const std::string text = PlayerPrefs::GetString(DailyRewardManager::DailyRewardTimeKey);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.front(), '-');
    EXPECT_EQ(std::to_string(DateTimeBinary::ToBinary(t0 + kDay)), text);
    PlayerPrefs::Reload(); // read back from the file
    EXPECT_EQ(manager->NextRewardTime(), t0 + kDay);
}

TEST_F(DailyRewardTest, AnUnreadableDueTimeReadsAsNow) {
    Launch(t0);
    PlayerPrefs::SetString(DailyRewardManager::DailyRewardTimeKey, "tomorrow");
    EXPECT_EQ(Launch(t0 + hours(1)), 10) << "due now";
    EXPECT_TRUE(Log::Contains("holds no time we wrote; read as now", LogLevel::Warning));
    EXPECT_EQ(manager->NextRewardTime(), t0 + hours(1) + kDay);
}

TEST_F(DailyRewardTest, TheClockOffsetMovesTheDailyClock) {
    Launch(t0);
    Clock::SetOffset(duration_cast<seconds>(kDay + minutes(1))); // --clock-offset
    EXPECT_EQ(Launch(t0), 10);
    Clock::SetOffset(seconds(0));
}

TEST_F(DailyRewardTest, ASecondManagerFromAReloadedSceneRemovesItselfAndPaysNothing) {
    Launch(t0);
    EXPECT_EQ(Launch(t0 + kDay + minutes(5)), 10);
    DataManager* data = DataManager::Instance();
    const int coins = data->GetCoinsCount();
    DailyRewardManager* first = manager;
    Weak<DailyRewardManager> second(BuildDailyReward());
    backend.Frames(2);
    EXPECT_EQ(second.get(), nullptr) << "the copy removed itself";
    EXPECT_EQ(DailyRewardManager::Instance(), first);
    EXPECT_EQ(data->GetCoinsCount(), coins);
    EXPECT_TRUE(first->gameObject()->IsPersistent());
}

TEST_F(DailyRewardTest, GiveAndDoublePayFiveTimesTheDayPlusFive) {
    Launch(t0);
    DataManager* data = DataManager::Instance();
    const int before = data->GetCoinsCount();
    manager->GiveDailyReward(4);
    EXPECT_EQ(data->GetCoinsCount(), before + 25);
    PlayerPrefs::SetInt(DailyRewardManager::DailyRewardDayKey, 4); // after a day-3 bonus of 20
    manager->DoubleDailyReward();
    EXPECT_EQ(data->GetCoinsCount(), before + 50);
}

TEST_F(DailyRewardTest, ThePanelClosesWithItsCloseButton) {
    Launch(t0);
    Launch(t0 + kDay + minutes(5));
    ASSERT_TRUE(PanelShown());
    manager->dailyRewardUI->FindDeep("CloseButton")->GetComponent<Button>()->Click();
    EXPECT_FALSE(PanelShown());
}

} // namespace
} // namespace pictavo
