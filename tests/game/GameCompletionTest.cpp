// Completing a level on the gameplay scene: the celebration runs once, the level-complete panel,
// the next puzzle saved, coins that fly and land (also after the scene is gone), the coin pool,
// and the continue button with its every-third interstitial (after a finished category's celebration).
// The reward label says what was paid.
#include "game/support/GameSceneFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "game/common/StaticBehaviors.h"
#include "game/gameplay/CategoryCompletePanel.h"
#include "game/gameplay/CoinAnimationManager.h"
#include "game/gameplay/LevelCompletePanel.h"

using namespace pictavo;

namespace {
class RecordingAds : public AdsService {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    bool IsBannerShown() const override { return false; }
    void LoadInterstitial() override {}
    bool IsInterstitialReady() const override { return true; }
    void ShowInterstitial() override { shownAtCount.push_back(DataManager::gameCount); }
    void LoadRewardedVideo() override {}
    bool IsRewardedVideoReady() const override { return false; }
    void ShowRewardedVideo() override {}
    std::vector<int> shownAtCount;
};

class Completion : public pictavo::testing::GameSceneFixture {
protected:
    void TearDown() override {
        Engine::Get().services().phone.ads = nullptr;
        GameSceneFixture::TearDown();
    }
    LevelCompletePanel* panel() const { return screen()->levelCompletePanel->GetComponent<LevelCompletePanel>(); }
    int StoredLevel(const std::string& category) const {
        return data()->saveInstance()->GetDirectoryState(category)->currentLevel;
    }
    std::string CoinLabel() const { return FindWithTag("coinText")->GetComponentInChildren<Text>()->text; }
};
} // namespace

TEST_F(Completion, ARightAnswerCelebratesSavesTheNextPuzzleAndPaysAsCoinsLand) {
    Open("animals", 1); // dog, the default reward
    const int start = data()->coins;
    Type("DOG");
    backend.Seconds(0.45f);
    EXPECT_EQ(Sounds("reward"), 0);
    backend.Seconds(0.1f);
    EXPECT_EQ(Sounds("reward"), 1);
    EXPECT_EQ(backend.vibration.effects, std::vector<int>{2});
    EXPECT_FALSE(screen()->levelCompleteEffect->particles().empty());
    EXPECT_EQ(slots()[0]->text->color, Color::White());
    EXPECT_EQ(slots()[0]->image()->color, screen()->successFill); // white letters on green
    backend.Seconds(0.1f);
    ASSERT_TRUE(screen()->levelCompletePanel->activeSelf());
    EXPECT_EQ(StoredLevel("animals"), 2);
    EXPECT_EQ(SaveJson()["levelsInfo"][0]["currentLevel"], 2); // written before any coin is paid
    EXPECT_EQ(data()->coins, start);

    backend.Frame(); // the panel starts
    EXPECT_EQ(panel()->answer->text, "DOG");
    EXPECT_EQ(panel()->cost->text, "+" + std::to_string(data()->defaultWinCoins));
    EXPECT_EQ(panel()->image->sprite, screen()->taskImage->sprite);
    EXPECT_NE(panel()->shareButton->gameObject()->activeSelf(), panel()->doubleCoinButton->gameObject()->activeSelf());
    EXPECT_TRUE(DataManager::currentNotificationAnswer.empty());

    backend.Seconds(1.5f);
    EXPECT_EQ(slots()[0]->text->color, Color::Black());
    EXPECT_EQ(slots()[0]->image()->color, Color::White());
    EXPECT_EQ(data()->coins, start); // the coins leave 2 s after the panel
    backend.Seconds(2.0f);
    EXPECT_EQ(data()->coins, start + data()->defaultWinCoins);
    EXPECT_EQ(Sounds("coins"), data()->defaultWinCoins);
    EXPECT_EQ(CoinLabel(), std::to_string(start + data()->defaultWinCoins));
}

TEST_F(Completion, ARightAnswerReportedAgainCompletesOnlyOnce) {
    Open("animals", 1);
    Type("DOG");
    // Before the panel covers the board, a further tile tap checks the full board again.
    for (Letter* tile : tiles())
        if (tile->IsFree()) { Tap(tile->gameObject()); break; }
    screen()->CheckResult(true);
    backend.Seconds(5);
    EXPECT_EQ(Sounds("reward"), 1);
    EXPECT_EQ(Log::Count("Initialize called"), 1);
    EXPECT_EQ(StoredLevel("animals"), 2);
    EXPECT_EQ(data()->coins, 100 + data()->defaultWinCoins);
}

TEST_F(Completion, CoinsStillLandAfterTheSceneIsLeftAndReachTheFileOnPauseOrQuit) {
    Open("animals", 1);
    const int start = data()->coins;
    Type("DOG");
    backend.Seconds(1.2f);
    Tap(panel()->continueButton->gameObject());
    backend.Frame();
    EXPECT_EQ(Engine::ActiveSceneName(), "GameScene");
    EXPECT_EQ(LevelManager::rightAnswer, "elephant");
    Tap(screen()->backBtn->gameObject());
    backend.Frame();
    ASSERT_EQ(Engine::ActiveSceneName(), "PuzzlesScene");
    EXPECT_EQ(data()->coins, start);

    backend.Seconds(3);
    EXPECT_EQ(data()->coins, start + 10);
    Engine::Get().SetApplicationPaused(true); // outside the gameplay scene: no level state saves now
    EXPECT_EQ(SaveJson()["coinsCount"], start + 10);

    CoinAnimationManager::Instance()->Animate({0, 0, 0}, 5, {1, 1, 0}, 0);
    backend.Seconds(2);
    Engine::Get().Quit();
    EXPECT_EQ(SaveJson()["coinsCount"], start + 15);
}

TEST_F(Completion, ARewardLargerThanTheFreeCoinPoolPaysOnlyWhatFlies) {
    Open("animals", 1);
    CoinAnimationManager* coins = CoinAnimationManager::Instance();
    ASSERT_NE(coins, nullptr);
    const int pool = coins->maxCoins;
    EXPECT_GE(pool, 25); // a watched video's 25 coins all fly
    EXPECT_EQ(int(coins->coinsQueue.size()), pool);
    const int start = data()->coins;
    const size_t sprites = coins->gameObject()->childCount();
    coins->Animate({0, 0, 0}, pool - 5, {1, 4, 0}, 0);
    coins->Animate({0, 0, 0}, 12, {1, 4, 0}, 0.1f); // shares the pool: only 5 sprites are free
    backend.Seconds(0.2f);
    EXPECT_EQ(coins->CoinsInFlight(), pool);
    EXPECT_EQ(coins->gameObject()->childCount(), sprites); // a flight makes no objects
    backend.Seconds(2);
    EXPECT_EQ(data()->coins, start + pool);
    EXPECT_EQ(int(coins->coinsQueue.size()), pool); // the pool refilled as they landed
}

TEST_F(Completion, TheEarnCoinsRewardFliesToTheCounter) {
    Open("animals", 1);
    const int start = data()->coins;
    Tap(screen()->earnCoins->gameObject());
    EXPECT_TRUE(screen()->earnCoinsPanel->activeSelf());
    screen()->RewardEarnCoin(25);
    EXPECT_FALSE(screen()->earnCoinsPanel->activeSelf());
    backend.Seconds(1.5f);
    EXPECT_EQ(data()->coins, start + 25);
}

TEST_F(Completion, ContinueLoadsTheNextPuzzleOrTheStartMenuAndEveryThirdShowsAnInterstitial) {
    RecordingAds ads;
    Engine::Get().services().phone.ads = &ads;
    Open("animals", 17);
    struct Step { int level; const char* scene; };
    // The record handed over is already the next level's.
    const std::vector<Step> steps = {{18, "GameScene"}, {19, "GameScene"}, {20, "GameScene"},
                                     {21, "StartMenu"}, {2, "GameScene"}, {21, "StartMenu"}};
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        Open("animals", 17);
        StaticBehaviors::OnLevelComplete(std::make_shared<LevelInfo>("animals", steps[i].level));
        backend.Frame();
        EXPECT_EQ(Engine::ActiveSceneName(), steps[i].scene);
        EXPECT_EQ(DataManager::gameCount, int(i) + 1);
    }
    EXPECT_EQ(ads.shownAtCount, (std::vector<int>{3, 6}));

    // Through the panel's continue button the last puzzle of a category celebrates first; the
    // continue is counted once the celebration goes on (to the next category's board).
    Open("animals", 20); // wool: the last puzzle
    Type("WOOL");
    backend.Seconds(1.2f);
    Tap(panel()->continueButton->gameObject());
    backend.Frame();
    EXPECT_EQ(Engine::ActiveSceneName(), "GameScene");
    ASSERT_NE(panel()->categoryComplete, nullptr);
    EXPECT_TRUE(panel()->categoryComplete->gameObject()->activeSelf());
    EXPECT_EQ(DataManager::gameCount, 6);
    backend.Seconds(CategoryCompletePanel::kOpening);
    Tap(panel()->categoryComplete->goOnButton->gameObject());
    backend.Frame();
    EXPECT_EQ(data()->currentDir, "food");
    EXPECT_EQ(DataManager::gameCount, 7);
}

// The confetti of the solved puzzle is still falling when "Well done!" opens: from then on it falls
// between the dimmed board and the card, never over the card's words.
TEST_F(Completion, TheConfettiFallsBehindTheWellDoneCard) {
    Open("animals", 1);
    Type("DOG");
    backend.Seconds(0.6f);
    ParticleBurst* confetti = screen()->levelCompleteEffect;
    ASSERT_FALSE(confetti->particles().empty());
    backend.Seconds(0.3f);
    ASSERT_TRUE(screen()->levelCompletePanel->activeSelf());
    backend.Frame();
    GameObject* root = screen()->levelCompletePanel;
    ASSERT_EQ(confetti->gameObject()->parent(), root);
    EXPECT_GT(confetti->gameObject()->SiblingIndex(), root->Find("Backdrop")->SiblingIndex());
    EXPECT_LT(confetti->gameObject()->SiblingIndex(), root->Find("Holder")->SiblingIndex());
    EXPECT_FALSE(confetti->particles().empty()) << "the pieces in the air go on falling";
    EXPECT_TRUE(confetti->gameObject()->activeInHierarchy());
}

// The reward label says what the level paid: "+10", and "+20" once Share or a watched Double has
// paid it again; in the offer's place a line says the reward was doubled, and what it came to.
TEST_F(Completion, TheRewardShownIsWhatThePanelPaid) {
    struct Case {
        const char* what;
        bool share;
    };
    for (const Case& c : {Case{"Share", true}, Case{"Double", false}}) {
        SCOPED_TRACE(c.what);
        Open("animals", 1);
        const int start = data()->coins;
        const int reward = data()->defaultWinCoins;
        Type("DOG");
        backend.Seconds(1.2f);
        panel()->shareButton->gameObject()->SetActive(c.share);
        panel()->doubleCoinButton->gameObject()->SetActive(!c.share);
        backend.Frame();
        ASSERT_EQ(panel()->cost->text, "+" + std::to_string(reward));
        Tap((c.share ? panel()->shareButton : panel()->doubleCoinButton)->gameObject());
        if (!c.share) backend.ads.CompleteVideo();
        backend.Seconds(4);
        EXPECT_EQ(data()->coins, start + 2 * reward);
        EXPECT_EQ(panel()->cost->text, "+" + std::to_string(2 * reward));
        ASSERT_NE(panel()->paidNote, nullptr);
        EXPECT_TRUE(panel()->paidNote->gameObject()->activeInHierarchy());
        EXPECT_EQ(panel()->paidNote->text, "Reward doubled: +" + std::to_string(2 * reward) + " coins");
        EXPECT_FALSE(panel()->shareButton->gameObject()->activeInHierarchy());
        EXPECT_FALSE(panel()->doubleCoinButton->gameObject()->activeInHierarchy());
        EXPECT_TRUE(panel()->continueButton->gameObject()->activeInHierarchy());
    }
}
