// Rewarded videos, the banner and the interstitial pacing on the real gameplay screen, with the
// recording ads service: what each purpose pays, what a skipped or missing video pays (nothing),
// and a video that ends after the player has left the puzzle.
#include "game/support/GameSceneFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/StaticBehaviors.h"
#include "game/gameplay/HintPopup.h"
#include "game/scenes/DailyRewardPanel.h"
#include "game/services/AdsManager.h"
#include "game/services/DailyRewardManager.h"
#include "game/services/DateTimeBinary.h"

using namespace pictavo;

namespace {
// Each test drives the real scene by taps or manager calls, ends the video itself through the ads
// service, then compares the balance with one read beforehand.
class Ads : public pictavo::testing::GameSceneFixture {
protected:
    // The list is cleared here because the first test calls TearDown and SetUp within one test
    // body, where this object is not rebuilt. Without it the second pass would compare {2, 1} with
    // {1}.
    void SetUp() override {
        GameSceneFixture::SetUp();
        hintsUsed.clear();
    }
    // Listening starts only once the puzzle is open. The handle is kept so that a test which opens
    // several puzzles can take the listener off again.
    void OpenPuzzle() {
        Open("animals", 1);
        listener = UIManager::OnHintUsed.Add([this](int hint, const std::vector<int32_t>&) { hintsUsed.push_back(hint); });
    }
    // Leaves the video running when one is ready; the caller decides its end with CompleteVideo or
    // SkipVideo. The frames after each tap let the popup open and the request go through.
    void WatchVideoForHint(const std::string& hintButton) {
        Tap(Find(hintButton));
        backend.Frames(2);
        Tap(Find("Canvas/HintsPanel/Holder/Body/WatchVideo"));
        backend.Frames(2);
    }
    // A popup that does not exist counts as hidden, and so does one whose parent is inactive.
    bool HintPopupShown() const {
        auto* popup = FindObjectOfType<HintPopup>();
        return popup && popup->gameObject()->activeInHierarchy();
    }
    FakeAdsService& ads() { return backend.ads; }

    // Hint numbers in the order the event reported them, so a hint applied twice shows as two
    // entries.
    std::vector<int> hintsUsed;
    int listener = 0;
};

TEST_F(Ads, AWatchedHintVideoAppliesTheHintFreeAndHidesThePopup) {
    // The number beside each button is both the hint reported by OnHintUsed and the value of its
    // AdCallType, which the cast below relies on. Renumbering either one breaks this test.
    const std::pair<const char*, int> cases[] = {{"RevealLetter", 2}, {"RemoveLetters", 1}, {"SolvePuzzle", 0}};
    for (const auto& [button, hint] : cases) {
        OpenPuzzle();
        const int coins = data()->GetCoinsCount();
        const int loads = ads().rewardedLoads;
        WatchVideoForHint(button);
        ASSERT_TRUE(ads().videoPlaying) << button;
        EXPECT_EQ(AdsManager::Instance()->adType, AdCallType(hint));
        ads().CompleteVideo();
        backend.Frames(3);
        EXPECT_EQ(hintsUsed, std::vector<int>{hint}) << button;
        EXPECT_FALSE(HintPopupShown()) << button;
        EXPECT_EQ(data()->GetCoinsCount(), coins) << "a watched video costs no coins";
        EXPECT_EQ(ads().rewardedLoads, loads + 1) << "the next video is asked for at once";
        // The listener goes before the world is rebuilt, since the next OpenPuzzle adds another.
        // One still attached would record the next hint twice and fail the comparison with a
        // one-entry list.
        UIManager::OnHintUsed.Remove(listener);
        TearDown();
        SetUp();
    }
}

TEST_F(Ads, AWatchedEarnCoinsVideoCreditsExactly25AsTheCoinsLand) {
    OpenPuzzle();
    const int coins = data()->GetCoinsCount();
    Tap(Find("EarnCoins"));
    backend.Frames(2);
    EXPECT_EQ(Find("EarnCoinsPanel")->FindDeep("Title")->GetComponent<Text>()->text, "Earn 25 Coins");
    Tap(Find("Canvas/EarnCoinsPanel/Holder/Body/WatchVideo"));
    backend.Frames(2);
    ASSERT_TRUE(ads().videoPlaying);
    ads().CompleteVideo();
    // The credit comes with the coin flight, so the balance is read only after three simulated
    // seconds.
    backend.Seconds(3);
    EXPECT_EQ(data()->GetCoinsCount(), coins + 25);
    EXPECT_FALSE(Find("EarnCoinsPanel")->activeInHierarchy());
}

TEST_F(Ads, AWatchedDoubleCoinsVideoPaysTheLevelRewardAgain) {
    OpenPuzzle();
    const int coins = data()->GetCoinsCount();
    AdsManager::Instance()->ShowRewardVideoAd(AdCallType::DOUBLE_COINS);
    ads().CompleteVideo();
    backend.Seconds(3);
    EXPECT_EQ(data()->GetCoinsCount(), coins + LevelManager::completeLvlCoins);
    // With a level reward of 0 the check above would pass even if nothing had been paid.
    EXPECT_GT(LevelManager::completeLvlCoins, 0);
}

TEST_F(Ads, AWatchedDailyDoublingVideoPaysFiveMoreThanTheBonusJustPaid) {
    OpenPuzzle();
    // A day-3 bonus of 20 was paid at this launch: the stored day is 4, the next bonus due tomorrow.
    PlayerPrefs::SetInt(DailyRewardManager::DailyRewardDayKey, 4);
    // The due time lies a day ahead so that building the manager pays no bonus of its own and
    // leaves the stored day at 4.
    PlayerPrefs::SetString(DailyRewardManager::DailyRewardTimeKey,
                           std::to_string(DateTimeBinary::ToBinary(Clock::Now() + std::chrono::hours(24))));
    BuildDailyReward();
    backend.Frame();
    const int coins = data()->GetCoinsCount();
    AdsManager::Instance()->ShowRewardVideoAd(AdCallType::DOUBLE_DAILY_REWARD);
    ads().CompleteVideo();
    // The doubling pays 5 times the stored day plus 5: 5 * 4 + 5 = 25, against the 20 paid for day
    // 3. No frame runs after the video ends, so this payment has to be immediate.
    EXPECT_EQ(data()->GetCoinsCount(), coins + 25);
    EXPECT_EQ(Sounds("coins"), 1);
}

TEST_F(Ads, ASkippedVideoPaysNothingLogsAndAsksForNoNewVideo) {
    OpenPuzzle();
    const int coins = data()->GetCoinsCount();
    WatchVideoForHint("RevealLetter");
    ads().SkipVideo();
    // As long a wait as in the paid cases, so that a late payment would be caught too.
    backend.Seconds(3);
    EXPECT_TRUE(hintsUsed.empty());
    EXPECT_EQ(data()->GetCoinsCount(), coins);
    EXPECT_TRUE(Log::Contains("Rewarded ad was skipped. The user should NOT be rewarded."));
    EXPECT_EQ(ads().rewardedLoads, 0);
}

TEST_F(Ads, NoVideoReadyShowsTheAlertAsksForOneAndALaterPressSucceeds) {
    OpenPuzzle();
    ads().rewardedReady = false;
    // The load that the press asks for must fail as well, or a video could become ready before the
    // checks below.
    ads().loadsSucceed = false;
    WatchVideoForHint("RevealLetter");
    ASSERT_EQ(backend.alert.alerts.size(), 1u);
    EXPECT_EQ(backend.alert.alerts[0].title, "Error loading Ad");
    EXPECT_EQ(backend.alert.alerts[0].message, "Can't load Ad");
    EXPECT_EQ(ads().rewardedLoads, 1);
    EXPECT_FALSE(ads().videoPlaying);
    EXPECT_TRUE(hintsUsed.empty());
    ads().rewardedReady = true; // the service has loaded one since
    // The hint popup is still open after the alert, so its video button is pressed again without
    // going through RevealLetter.
    Tap(Find("Canvas/HintsPanel/Holder/Body/WatchVideo"));
    backend.Frames(2);
    EXPECT_TRUE(ads().videoPlaying);
}

TEST_F(Ads, TheBannerShowsOnTheGameplayScreenAndGoesWithItsBackButton) {
    OpenPuzzle();
    EXPECT_TRUE(ads().bannerShown);
    Tap(Find("Back"));
    backend.Frames(2);
    EXPECT_FALSE(ads().bannerShown);
}

TEST_F(Ads, EveryThirdContinueTapOfARunIsFollowedByAnInterstitial) {
    OpenPuzzle();
    // Keeps the tap numbers and not just a total: interstitials after taps 1, 2 and 3 would also
    // add up to three.
    std::vector<int> shownAfter;
    for (int tap = 1; tap <= 9; ++tap) {
        const int before = ads().interstitialShowCalls;
        StaticBehaviors::OnLevelComplete(LevelManager::infoTosave);
        backend.Frames(2);
        if (ads().interstitialShowCalls > before) shownAfter.push_back(tap);
    }
    EXPECT_EQ(shownAfter, (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(ads().interstitialsShown, 3);
}

// Show calls and interstitials really shown are counted apart; here the request is made once and
// nothing appears.
TEST_F(Ads, AnInterstitialNotReadyIsLoadedAndAskedForAnyway) {
    OpenPuzzle();
    ads().interstitialReady = false;
    ads().loadsSucceed = false;
    AdsManager::Instance()->ShowInterstitialAd();
    EXPECT_EQ(ads().interstitialLoads, 1);
    EXPECT_EQ(ads().interstitialShowCalls, 1);
    EXPECT_EQ(ads().interstitialsShown, 0);
}

TEST_F(Ads, AVideoThatEndsAfterThePuzzleWasLeftPaysCoinsAndAHintsPriceInstead) {
    OpenPuzzle();
    const int coins = data()->GetCoinsCount();
    WatchVideoForHint("RevealLetter");
    Engine::LoadScene("PuzzlesScene");
    backend.Frames(3);
    // Makes sure the gameplay screen is really gone before the video ends; otherwise the hint
    // could still find its board.
    ASSERT_EQ(UIManager::Instance(), nullptr);
    ads().CompleteVideo();
    // No board for the hint: the watched video is not lost, it pays the hint's price.
    EXPECT_TRUE(Log::Contains("the hint is not applied", LogLevel::Warning));
    // Index 2 is the revealed letter, the hint whose video was started.
    EXPECT_EQ(data()->GetCoinsCount(), coins + data()->hintsCost[2]);
    // Coins still reach the balance, without a counter to fly to.
    AdsManager::Instance()->ShowRewardVideoAd(AdCallType::EARN_COINS);
    ads().rewardedReady = true;
    AdsManager::Instance()->ShowRewardVideoAd(AdCallType::EARN_COINS);
    ads().CompleteVideo();
    // Earning coins was requested twice above but only one video was completed, so 25 is added
    // once, on top of the hint's price.
    EXPECT_EQ(data()->GetCoinsCount(), coins + data()->hintsCost[2] + 25);
    EXPECT_TRUE(Log::Contains("paid without the coin flight", LogLevel::Warning));
}

TEST_F(Ads, AReloadedScenesSecondAdsManagerNeitherStaysNorPaysTwice) {
    OpenPuzzle();
    AdsManager* first = AdsManager::Instance();
    GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    backend.Frames(2);
    EXPECT_EQ(AdsManager::Instance(), first);
    // One subscriber means the copy is not listening. With two, the single video below would pay
    // 50 instead of 25.
    EXPECT_EQ(ads().RewardedVideoCompleted.Count(), 1u);
    const int coins = data()->GetCoinsCount();
    AdsManager::Instance()->ShowRewardVideoAd(AdCallType::EARN_COINS);
    ads().CompleteVideo();
    backend.Seconds(3);
    EXPECT_EQ(data()->GetCoinsCount(), coins + 25);
}
} // namespace
