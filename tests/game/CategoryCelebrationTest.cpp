// Finishing a category: the celebration names the next category in list order (open, or what it
// still needs), or says every category is done, with its own confetti and fanfare; it waits for the
// player: one tap or Enter goes on once, to the next category's board or to the category list (the
// phone's back goes on as well). Taps while it opens, and taps that come twice, do not skip a
// category or count the continue twice.
#include "game/support/GameSceneFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Text.h"
#include "game/common/StaticBehaviors.h"
#include "game/gameplay/CategoryCompletePanel.h"
#include "game/gameplay/LevelCompletePanel.h"
#include "game/menus/MainMenuManager.h"
#include "game/scenes/GameScenes.h"

using namespace pictavo;

namespace {
class Celebration : public pictavo::testing::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        RegisterStartMenuScene(); // the real menu: where the celebration may send the player
    }
    LevelCompletePanel* complete() const { return screen()->levelCompletePanel->GetComponent<LevelCompletePanel>(); }
    CategoryCompletePanel* celebration() const { return complete()->categoryComplete; }
    // Every puzzle of `category` solved (its next level one past the last).
    void Finished(const std::string& category) { data()->SaveGameState(std::make_shared<LevelInfo>(category, 21)); }
    // Plays the last puzzle of `category` (its answer `answer`) and taps continue.
    void FinishAndContinue(const std::string& category, const std::string& answer) {
        Open(category, 20);
        Type(answer);
        backend.Seconds(1.2f);
        ASSERT_TRUE(screen()->levelCompletePanel->activeSelf());
        Tap(complete()->continueButton->gameObject());
    }
    std::string Shown(Text* text) const { return text->gameObject()->activeInHierarchy() ? text->text : "(hidden)"; }
};

TEST_F(Celebration, TheNextCategoryInListOrderIsNamedWithWhatALockedOneStillNeeds) {
    struct Case {
        const char* what;
        std::vector<std::string> finishedBefore; // besides the one just finished
        std::vector<int32_t> thresholds;
        std::string finished;
        std::string next;
        bool open;
        int64_t missing;
    };
    const std::vector<Case> cases = {
        {"the next card, open", {}, {0, 0, 10, 20, 35, 50}, "animals", "food", true, 0},
        {"the next card, locked", {}, {0, 30, 40, 50, 60, 70}, "animals", "food", false, 10},
        {"solved puzzles before it count", {}, {0, 0, 10, 20, 35, 50}, "food", "nature", true, 0},
        {"a finished card is passed over", {"nature"}, {0, 0, 10, 45, 50, 60}, "food", "home", false, 5},
        {"after the last card, the first unfinished", {}, {0, 0, 10, 20, 35, 50}, "fun", "animals", true, 0},
        {"every card done", {"animals", "food", "nature", "home", "travel"}, {0, 0, 0, 0, 0, 0}, "fun", "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open("animals", 1);
        for (const char* name : {"animals", "food", "nature", "home", "travel", "fun"})
            data()->SaveGameState(std::make_shared<LevelInfo>(name, 1));
        for (const std::string& name : c.finishedBefore) Finished(name);
        Finished(c.finished);
        data()->unlockGlimmetsCount = c.thresholds;
        data()->currentDir = c.finished;
        const CategoryCompletePanel::Next next = CategoryCompletePanel::NextAfter(*data(), c.finished);
        EXPECT_EQ(next.name, c.next);
        EXPECT_EQ(next.open, c.open);
        EXPECT_EQ(next.missing, c.missing);
        EXPECT_EQ(data()->currentDir, c.finished) << "reading the cards leaves the current category alone";
    }
}

TEST_F(Celebration, TapsWhileItOpensAreNotTakenAndTwoTapsAfterGoOnOnceToTheNextBoard) {
    const int before = DataManager::gameCount;
    FinishAndContinue("animals", "WOOL");
    ASSERT_TRUE(celebration()->gameObject()->activeSelf()) << "the celebration, not the menu";
    EXPECT_EQ(Engine::ActiveSceneName(), "GameScene");
    EXPECT_EQ(Shown(celebration()->title), "Category complete!");
    EXPECT_EQ(Shown(celebration()->nextText), "Next: Food");
    EXPECT_EQ(Shown(celebration()->needText), "(hidden)");
    EXPECT_EQ(Shown(celebration()->tapText), "Tap to continue") << "English, as this language file lacks it";
    EXPECT_EQ(DataManager::gameCount, before) << "the continue is counted when the celebration goes on";
    EXPECT_TRUE(complete()->gameObject()->activeSelf()) << "the panel stays open under it (the rating prompt waits)";
    EXPECT_FALSE(complete()->gameObject()->Find("Holder")->activeSelf()) << "but its card does not peek out";

    // A double tap on continue: the second lands on the opening celebration, and so does a third.
    // Weak: the finished board is freed with its scene, and a new one may take its address.
    Weak<UIManager> finishedScreen(screen());
    Tap(complete()->continueButton->gameObject());
    Tap(celebration()->goOnButton->gameObject());
    EXPECT_TRUE(finishedScreen && screen() == finishedScreen.get()) << "nothing left the scene";
    EXPECT_TRUE(celebration()->gameObject()->activeSelf());
    EXPECT_EQ(DataManager::gameCount, before);

    backend.Seconds(CategoryCompletePanel::kOpening);
    CategoryCompletePanel* shown = celebration();
    shown->goOnButton->Click();
    shown->goOnButton->Click(); // two taps before the scene changes
    shown->GoOn();              // and the timer in the same frame
    backend.Frame();
    EXPECT_FALSE(finishedScreen) << "the finished board is gone";
    ASSERT_NE(screen(), nullptr) << "a new board";
    EXPECT_EQ(data()->currentDir, "food");
    EXPECT_EQ(DataManager::gameCount, before + 1);
    Settle();
    EXPECT_EQ(LevelManager::rightAnswer, "pizza") << "the first puzzle of the next category, none skipped";
    backend.Seconds(10);
    EXPECT_EQ(data()->currentDir, "food");
    EXPECT_EQ(DataManager::gameCount, before + 1);
}

TEST_F(Celebration, ALockedNextCategoryIsExplainedAndTheTapGoesToTheCategoryList) {
    Open("animals", 1);
    data()->unlockGlimmetsCount = {0, 30, 40, 50, 60, 70};
    const int before = DataManager::gameCount;
    FinishAndContinue("animals", "WOOL");
    EXPECT_EQ(Shown(celebration()->nextText), "Next: Food");
    EXPECT_EQ(Shown(celebration()->needText), "Solve 10 more puzzles to open it");
    backend.Seconds(CategoryCompletePanel::kOpening);
    Tap(celebration()->goOnButton->gameObject());
    backend.Frame();
    EXPECT_EQ(Engine::ActiveSceneName(), "StartMenu");
    EXPECT_EQ(DataManager::gameCount, before + 1);
    auto* menu = FindObjectOfType<MainMenuManager>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->directorys, nullptr);
    EXPECT_TRUE(menu->directorys->activeSelf()) << "the menu opens on the category list";
    EXPECT_FALSE(MainMenuManager::openCategoryListAtStart) << "taken by that menu, not the next one";
}

// "Tap to continue" means it: the card stays until the tap, however long the player reads it.
TEST_F(Celebration, WithEveryCategoryDoneItSaysSoAndWaitsForTheTap) {
    Open("animals", 1);
    for (const char* name : {"food", "nature", "home", "travel", "fun"}) Finished(name);
    const int before = DataManager::gameCount;
    FinishAndContinue("animals", "WOOL");
    EXPECT_EQ(Shown(celebration()->nextText), "You finished every category!");
    EXPECT_EQ(Shown(celebration()->needText), "(hidden)");
    backend.Seconds(30);
    EXPECT_EQ(Engine::ActiveSceneName(), "GameScene");
    EXPECT_TRUE(celebration()->gameObject()->activeSelf());
    EXPECT_EQ(DataManager::gameCount, before);
    Tap(celebration()->goOnButton->gameObject());
    backend.Frame();
    EXPECT_EQ(Engine::ActiveSceneName(), "StartMenu");
    EXPECT_EQ(DataManager::gameCount, before + 1);
    auto* menu = FindObjectOfType<MainMenuManager>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->directorys->activeSelf());
}

// The celebration has a burst of confetti and a fanfare of its own: the confetti flies between the
// dimmed board and the card (never over the words), and the fanfare is played by nothing else, the
// level's own "reward" still sounding for the solved puzzle.
TEST_F(Celebration, ItsOwnConfettiFliesBehindTheCardAndItsOwnFanfarePlaysOnce) {
    Open("animals", 20);
    Type("WOOL");
    backend.Seconds(1.2f);
    EXPECT_EQ(Sounds("reward"), 1);
    EXPECT_EQ(Sounds(CategoryCompletePanel::kFanfare), 0) << "a solved puzzle is not a finished category";
    ASSERT_NE(celebration()->confetti, nullptr);
    EXPECT_TRUE(celebration()->confetti->particles().empty());
    Tap(complete()->continueButton->gameObject());
    backend.Frame();
    EXPECT_EQ(Sounds(CategoryCompletePanel::kFanfare), 1);
    EXPECT_EQ(Sounds("reward"), 1);
    EXPECT_FALSE(celebration()->confetti->particles().empty());
    GameObject* root = celebration()->gameObject();
    const GameObject* layer = celebration()->confetti->gameObject();
    ASSERT_EQ(layer->parent(), root);
    EXPECT_GT(layer->SiblingIndex(), root->Find("Backdrop")->SiblingIndex()) << "over the dimmed board";
    EXPECT_LT(layer->SiblingIndex(), root->Find("Holder")->SiblingIndex()) << "under the card and its words";
    Tap(celebration()->goOnButton->gameObject()); // within the opening: not taken, nor played again
    backend.Seconds(CategoryCompletePanel::kOpening);
    EXPECT_EQ(Sounds(CategoryCompletePanel::kFanfare), 1);
}

// Enter, and the phone's back: the celebration has no way back, only on.
TEST_F(Celebration, EnterAndThePhonesBackGoOnLikeATap) {
    for (const char* key : {"return", KeyboardFocus::kBack}) {
        SCOPED_TRACE(key);
        const int before = DataManager::gameCount;
        FinishAndContinue("animals", "WOOL");
        backend.Seconds(CategoryCompletePanel::kOpening);
        Engine::Get().KeyDown(key);
        backend.Frame();
        backend.Frame();
        EXPECT_EQ(data()->currentDir, "food");
        EXPECT_EQ(DataManager::gameCount, before + 1);
    }
}
} // namespace
