// The store-rating prompt keeps out of the player's way: the request of a solved level waits while
// the level-complete panel is up and shows once, over the next board or the menu; the store's own
// pacing (ten puzzles solved, once a day by the game's clock, never after rate or never) decides.
#include "game/support/GameSceneFixture.h"

#include "engine/Time.h"
#include "engine/local/LocalRatingService.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "game/gameplay/CategoryCompletePanel.h"
#include "game/gameplay/LevelCompletePanel.h"
#include "game/services/RatingPrompter.h"

using namespace pictavo;
using namespace std::chrono;

namespace {
const char* kOneLevel = R"({
  "tasksData": [ { "name": "words", "localizedName": "Words", "gameType": 0, "orderNumber": 1, "Levels": [
    { "number": 1, "rightAnswer": "dog", "cost": 0 }
  ] } ],
  "randomLetters": ["q","w","v","k","j","u","p","s","t","n","y","z","h","b","c","i"]
})";

class RatingPrompt : public pictavo::testing::GameSceneFixture {
protected:
    void TearDown() override {
        Clock::Unfreeze();
        GameSceneFixture::TearDown();
    }
    // Types the answer of the puzzle on screen and lets the completion run until the panel is up.
    LevelCompletePanel* SolveShown() {
        std::string letters;
        for (char c : LevelManager::rightAnswer)
            if (c != ' ') letters += char(std::toupper(static_cast<unsigned char>(c)));
        Type(letters);
        backend.Seconds(1.5f);
        return FindObjectOfType<LevelCompletePanel>();
    }
    // The continue tap, then the next board (or the menu) settles.
    void Continue(LevelCompletePanel* panel) {
        ASSERT_NE(panel, nullptr);
        panel->continueButton->Click();
        backend.Frame();
        Settle();
    }
    static bool DialogOpen() { return LocalRatingService::IsPromptOpen(); }
};

TEST_F(RatingPrompt, TheRequestWaitsForThePanelToCloseThenShowsOnceOverTheNextBoard) {
    Open("animals", 1);
    LevelCompletePanel* panel = SolveShown();
    ASSERT_NE(panel, nullptr);
    for (int i = 0; i < 5; ++i) {
        backend.Seconds(1);
        EXPECT_EQ(backend.rating.prompts, 0) << "never over the level-complete panel, second " << i;
    }
    Continue(panel);
    backend.Frame();
    EXPECT_EQ(Engine::ActiveSceneName(), "GameScene");
    EXPECT_EQ(LevelManager::infoTosave->currentLevel, 2);
    EXPECT_EQ(backend.rating.prompts, 1) << "the next level (2) is even";
    backend.Seconds(3);
    EXPECT_EQ(backend.rating.prompts, 1) << "once";
    EXPECT_FALSE(RatingPrompter::Instance()->HasWaitingRequest());
}

TEST_F(RatingPrompt, ContinueTappedWhileTheCoinsStillFlyStillLeadsToOnePrompt) {
    Open("animals", 1);
    Type("DOG");
    backend.Seconds(0.5f);
    LevelCompletePanel* panel = nullptr;
    for (int i = 0; i < 60 && !panel; ++i) {
        backend.Frame();
        panel = FindObjectOfType<LevelCompletePanel>();
    }
    ASSERT_NE(panel, nullptr);
    backend.Frame();
    EXPECT_EQ(backend.rating.prompts, 0);
    Continue(panel); // at once, the completion and the coin flight still running
    backend.Seconds(1);
    EXPECT_EQ(backend.rating.prompts, 1);
}

TEST_F(RatingPrompt, EverySolvedPuzzleIsToldAndOnlyEvenNextLevelsRequest) {
    struct Case {
        int level;
        int prompts;
    };
    const Case cases[] = {{1, 1}, {2, 0}, {3, 1}, {4, 0}};
    int notices = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        backend.rating.prompts = 0;
        Open("animals", c.level);
        Continue(SolveShown());
        backend.Frame();
        EXPECT_EQ(backend.rating.solvedNotices, ++notices);
        EXPECT_EQ(backend.rating.prompts, c.prompts);
    }
}

TEST_F(RatingPrompt, TheLastPuzzlesPromptShowsOverTheMenu) {
    UseLanguageFile("english", kOneLevel);
    Open("words", 1);
    Continue(SolveShown());
    backend.Frame();
    EXPECT_EQ(backend.rating.prompts, 0) << "not over the celebration of the finished category";
    backend.Seconds(10);
    EXPECT_EQ(backend.rating.prompts, 0) << "the celebration waits for its tap, and the prompt with it";
    FindObjectOfType<CategoryCompletePanel>()->goOnButton->Click();
    backend.Seconds(0.5f);
    EXPECT_EQ(Engine::ActiveSceneName(), "StartMenu");
    EXPECT_EQ(backend.rating.prompts, 1);
}

TEST_F(RatingPrompt, AStoreThatStopsAllowingWhileThePanelIsUpIsNotAsked) {
    Open("animals", 1);
    LevelCompletePanel* panel = SolveShown();
    backend.rating.disabled = true;
    Continue(panel);
    backend.Seconds(1);
    EXPECT_EQ(backend.rating.prompts, 0);
}

// The desktop's own rating service on the real screens, its clock moved as --clock-offset would.
TEST_F(RatingPrompt, TheLocalStoreAsksFromTheTenthSolvedPuzzleAtMostOnceADay) {
    LocalRatingService local;
    Engine::Get().services().phone.rating = &local;
    const Clock::TimePoint start{seconds(1'800'000'000)};
    Clock::Freeze(start);
    // Eight puzzles solved before; the ninth (level 1, next level even) is too early.
    PlayerPrefs::SetInt(LocalRatingService::kSolvedKey, 8);
    Open("animals", 1);
    Continue(SolveShown());
    backend.Seconds(1);
    EXPECT_FALSE(DialogOpen()) << "nine puzzles solved";
    Continue(SolveShown()); // level 2: the tenth, but the next level is odd
    backend.Seconds(1);
    EXPECT_FALSE(DialogOpen());
    LevelCompletePanel* panel = SolveShown(); // level 3: the eleventh, next level even
    backend.Frame();
    EXPECT_FALSE(DialogOpen()) << "not over the panel";
    Continue(panel);
    backend.Frame();
    ASSERT_TRUE(DialogOpen());
    Engine::Get().PersistentRoot()->FindDeep("LaterButton")->GetComponent<Button>()->Click();
    backend.Frame();

    struct Case {
        hours later;
        bool shown;
    };
    const Case cases[] = {{hours(1), false}, {hours(23), false}, {hours(25), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.later.count());
        Clock::Freeze(start + c.later);
        Open("animals", 5); // next level 6
        Continue(SolveShown());
        backend.Frame();
        EXPECT_EQ(DialogOpen(), c.shown);
    }
    Engine::Get().PersistentRoot()->FindDeep("NeverButton")->GetComponent<Button>()->Click();
    backend.Frame();
    Clock::Freeze(start + hours(24 * 30));
    Open("animals", 7);
    Continue(SolveShown());
    backend.Seconds(1);
    EXPECT_FALSE(DialogOpen()) << "never means never";
}

} // namespace

namespace {
// The interstitial that every third continue brings opens over the next board in the same tap: the
// prompt waits until it has been closed.
TEST_F(RatingPrompt, ThePromptWaitsForAnAdOverTheNextBoardToClose) {
    Open("animals", 1);
    LevelCompletePanel* panel = SolveShown();
    ASSERT_NE(panel, nullptr);
    GameObject* ad = GameObject::Create("AdInterstitial", Engine::Get().PersistentRoot());
    ad->AddComponent<FocusScope>();
    Continue(panel);
    EXPECT_EQ(backend.rating.prompts, 0) << "not over the ad";
    GameObject::Destroy(ad);
    backend.Frames(2);
    EXPECT_EQ(backend.rating.prompts, 1);
}
} // namespace
