// The daily bonus as the main menu shows it: nothing on the first launch, the panel over the menu a
// day later with today marked and the coin label showing the bonus, once per launch, and the double
// button's video paying while the menu is up.
#include "support/MenuFixture.h"

#include "engine/Prefs.h"
#include "engine/local/LocalNotificationService.h"
#include "engine/local/Toast.h"
#include "engine/ui/KeyboardFocus.h"
#include "game/data/DataManager.h"
#include "game/services/DailyRewardManager.h"
#include "game/services/NotificationManager.h"

using namespace pictavo;
using namespace pictavo::testing;

namespace {
using namespace std::chrono;

class DailyBonusAtLaunchTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
    }
    void TearDown() override {
        Clock::Unfreeze();
        MenuFixture::TearDown();
    }
    // One run of the app at `at`, opened on the main menu.
    void Launch(Clock::TimePoint at) {
        Engine::Get().Reset();
        Clock::Freeze(at);
        Boot("StartMenu");
        Step();
    }
    GameObject* Panel() const { return MustFind("DailyReward/DailyRewardPanel"); }
    std::string CoinLabel() const { return TextOf("Menu/TopBar/CoinPill/Coins")->text; }
    bool TodayIs(int day) const {
        DailyRewardManager* manager = DailyRewardManager::Instance();
        for (int i = 0; i < DailyRewardManager::kStreakDays; ++i)
            if (manager->todayMarks.at(size_t(i))->activeSelf() != (i == day - 1)) return false;
        return true;
    }

    const Clock::TimePoint t0 = Clock::TimePoint{seconds(1'700'000'000)};
    const Clock::TimePoint::duration kDayLater = hours(24) + minutes(5);
};
} // namespace

TEST_F(DailyBonusAtLaunchTest, NotOnTheFirstLaunchButADayLaterOverTheMenuWithTheBonusInTheCoinLabel) {
    Launch(t0);
    EXPECT_FALSE(Panel()->activeSelf());
    EXPECT_EQ(CoinLabel(), "100");

    Launch(t0 + kDayLater);
    ASSERT_TRUE(Panel()->activeInHierarchy());
    EXPECT_TRUE(TodayIs(1));
    EXPECT_EQ(CoinLabel(), "110");
    // The panel is on top: a tap on the play button behind it does not open the category list.
    Tap(MustFind("Menu/PlayButton"));
    EXPECT_FALSE(MustFind("Directorys")->activeSelf());

    Launch(t0 + 2 * kDayLater);
    EXPECT_TRUE(TodayIs(2));
    EXPECT_EQ(CoinLabel(), "125") << "the first bonus was kept on disk";
    EXPECT_EQ(TextOf("DailyRewardPanel/Card/Day2/Disk/Amount")->text, "+15");
}

TEST_F(DailyBonusAtLaunchTest, BackOnTheMenuInTheSameLaunchNothingIsPaidOrShownAgain) {
    Launch(t0);
    Launch(t0 + kDayLater);
    Click("DailyRewardPanel/Card/CloseButton");
    EXPECT_FALSE(Panel()->activeSelf());
    DailyRewardManager* manager = DailyRewardManager::Instance();

    DataManager::Instance()->currentDir = "animals";
    Engine::LoadSceneNow("PuzzlesScene");
    Step();
    Click("GridLevel/TopBar/BackButton");
    Step();
    ASSERT_EQ(Engine::ActiveSceneName(), "StartMenu");
    EXPECT_EQ(DailyRewardManager::Instance(), manager);
    std::vector<DailyRewardManager*> managers;
    Engine::Get().PersistentRoot()->GetComponentsInChildren(managers, true);
    Engine::Get().SceneRoot()->GetComponentsInChildren(managers, true);
    EXPECT_EQ(managers.size(), 1u);
    EXPECT_FALSE(Panel()->activeSelf());
    EXPECT_EQ(CoinLabel(), "110");
}

TEST_F(DailyBonusAtLaunchTest, TheDoubleButtonsVideoPaysAndTheMenuLabelShowsIt) {
    Launch(t0);
    Launch(t0 + kDayLater);
    backend.audio.played.clear();
    Tap(MustFind("DailyRewardPanel/Card/DoubleButton"));
    EXPECT_EQ(backend.ads.rewardedShowCalls, 1);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"blup"}));
    backend.ads.CompleteVideo();
    Step();
    EXPECT_EQ(CoinLabel(), "125") << "5 more than the day-1 bonus of 10";
    EXPECT_EQ(backend.audio.CountOf("coins"), 1);
    EXPECT_TRUE(Panel()->activeSelf()) << "the panel stays until closed";
}

// The phone's back closes the panel as its close does; the bonus is kept.
TEST_F(DailyBonusAtLaunchTest, ThePhonesBackClosesThePanelAndKeepsTheBonus) {
    Launch(t0);
    Launch(t0 + kDayLater);
    ASSERT_TRUE(Panel()->activeInHierarchy());
    Engine::Get().KeyDown(KeyboardFocus::kBack);
    backend.Seconds(0.5f);
    EXPECT_FALSE(Panel()->activeInHierarchy());
    EXPECT_EQ(Engine::ActiveSceneName(), "StartMenu");
    EXPECT_EQ(CoinLabel(), "110");
}

// A start after days away: the daily bonus greets the menu and the reminders that fell due meanwhile
// (the game's own five, a day apart) are told in one strip, which leaves the bonus's title in sight
// and its buttons free, and goes within a few seconds.
TEST_F(DailyBonusAtLaunchTest, TheRemindersOfAnAbsenceLeaveTheBonusTitleInSightAndGoInAFewSeconds) {
    Launch(t0);
    {
        LocalNotificationService store;
        for (const auto& reminder : NotificationManager::Reminders("dog"))
            store.Schedule(reminder.content, duration_cast<seconds>(reminder.delay), NotificationRepeat::HalfMonth);
    }
    Launch(t0 + hours(24 * 6));
    LocalNotificationService store;
    store.Initialize(); // as the game starts it, over the menu
    backend.Seconds(0.5f);
    ASSERT_TRUE(Panel()->activeInHierarchy());
    ASSERT_FALSE(Toast::Current().empty());
    EXPECT_EQ(Toast::Queued(), 0) << "one strip, not one per reminder";
    const Rect strip = Engine::Get().PersistentRoot()->FindDeep("Toast")->transform().VisualRect();
    for (const char* part : {"Card/Title", "Card/DoubleButton"}) {
        const Rect covered = strip.Intersect(Panel()->Find(part)->transform().VisualRect());
        EXPECT_EQ(covered.width * covered.height, 0) << part;
    }
    backend.Seconds(Toast::kSeconds);
    EXPECT_TRUE(Toast::Current().empty()) << "gone after a few seconds";
    EXPECT_TRUE(Panel()->activeInHierarchy()) << "the bonus waits for its own answer";
}
