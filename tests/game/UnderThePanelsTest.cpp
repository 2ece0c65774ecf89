// What lies under the gameplay screen's popups takes no taps: "Well done!" covers the top bar's Back
// as it covers the board, so the last puzzle of a category still celebrates and counts its continue.
// Every coin counter on screen shows the balance, also coins that land after the board was left.
#include "game/support/GameSceneFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/CategoryCompletePanel.h"
#include "game/gameplay/LevelCompletePanel.h"
#include "game/scenes/GameScenes.h"

#include <functional>

using namespace pictavo;

namespace {
class UnderThePanels : public pictavo::testing::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // The real level grid and menu: where Back, and the celebration, may take the player.
        RegisterPuzzlesScene();
        RegisterStartMenuScene();
    }
    LevelCompletePanel* complete() const { return screen()->levelCompletePanel->GetComponent<LevelCompletePanel>(); }
    // Types the answer and lets the completion run until "Well done!" is up.
    void Solve(const std::string& answer) {
        Type(answer);
        backend.Seconds(1.2f);
        ASSERT_TRUE(screen()->levelCompletePanel->activeSelf());
    }
    static bool Inside(const GameObject* object, const GameObject* root) {
        for (const GameObject* o = object; o; o = o->parent())
            if (o == root) return true;
        return false;
    }
    // The buttons of the scene outside `popup` that a tap at their centre would reach.
    static std::vector<std::string> ReachableOutside(const GameObject* popup) {
        std::vector<Button*> buttons;
        Engine::Get().SceneRoot()->GetComponentsInChildren(buttons);
        std::vector<std::string> reached;
        for (Button* b : buttons)
            if (b->isActiveAndEnabled() && b->interactable && !Inside(b->gameObject(), popup) &&
                Engine::Get().TapReaches(b->gameObject()))
                reached.push_back(b->gameObject()->Path());
        return reached;
    }
    // "a/b/c": b/c below the first object named a.
    static GameObject* Below(const std::string& path) {
        const size_t slash = path.find('/');
        GameObject* first = Engine::Get().SceneRoot()->FindDeep(path.substr(0, slash));
        return first ? first->Find(path.substr(slash + 1)) : nullptr;
    }
    static std::string Label(const std::string& path) {
        GameObject* object = Below(path);
        return object ? object->GetComponent<Text>()->text : "(no " + path + ")";
    }
};
} // namespace

TEST_F(UnderThePanels, NothingUnderAPopupOfTheGameplayScreenTakesTaps) {
    struct Case {
        const char* what;
        std::function<GameObject*()> open; // opens the popup, returns its root
    };
    const Case cases[] = {
        {"the hint popup", [this] {
             Tap(screen()->buttons[2]->gameObject());
             return screen()->hintsPanel;
         }},
        {"the earn-coins panel", [this] {
             Tap(screen()->earnCoins->gameObject());
             return screen()->earnCoinsPanel;
         }},
        {"Well done!", [this] {
             Solve("DOG");
             return screen()->levelCompletePanel;
         }},
        {"the celebration of a finished category", [this] {
             Open("animals", 20); // wool, the last puzzle
             Solve("WOOL");
             Tap(complete()->continueButton->gameObject());
             return complete()->categoryComplete->gameObject();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open("animals", 1); // dog
        SetCoins(500);
        GameObject* popup = c.open();
        backend.Seconds(0.5f); // popped in
        ASSERT_TRUE(popup->activeInHierarchy());
        EXPECT_EQ(ReachableOutside(popup), std::vector<std::string>{});
    }
}

// Back over "Well done!" on the last puzzle of a category left for the level grid: no celebration,
// no continue counted towards the next interstitial.
TEST_F(UnderThePanels, BackOverWellDoneIsNotTakenAndTheLastPuzzleStillCelebrates) {
    Open("animals", 20);
    Solve("WOOL");
    const int continues = DataManager::gameCount;
    Tap(screen()->backBtn->gameObject());
    backend.Seconds(0.5f);
    ASSERT_EQ(Engine::ActiveSceneName(), "GameScene");
    EXPECT_TRUE(screen()->levelCompletePanel->activeSelf());
    Tap(complete()->continueButton->gameObject());
    backend.Seconds(CategoryCompletePanel::kOpening);
    ASSERT_TRUE(complete()->categoryComplete->gameObject()->activeSelf());
    complete()->categoryComplete->goOnButton->Click();
    backend.Frame();
    EXPECT_EQ(DataManager::gameCount, continues + 1);
}

// Continue at once, then Back on the next board (and on the grid): the level reward is still in the
// air when the board goes, and lands on the next screen's counter.
TEST_F(UnderThePanels, CoinsThatLandAfterTheBoardIsLeftShowOnTheNextScreensCounter) {
    struct Case {
        const char* what;
        std::vector<const char*> backs; // the Back buttons tapped after the next board
        const char* scene;
        const char* counter;
    };
    const Case cases[] = {
        {"the level grid", {}, "PuzzlesScene", "GridLevel/TopBar/CoinPill/Coins"},
        {"the main menu", {"GridLevel/TopBar/BackButton"}, "StartMenu", "Menu/TopBar/CoinPill/Coins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open("animals", 1);
        SetCoins(100);
        Solve("DOG");
        Tap(complete()->continueButton->gameObject());
        backend.Seconds(0.3f); // the next board
        Tap(screen()->backBtn->gameObject());
        backend.Seconds(0.3f);
        for (const char* back : c.backs) {
            Tap(Below(back));
            backend.Seconds(0.3f);
        }
        ASSERT_EQ(Engine::ActiveSceneName(), c.scene);
        ASSERT_EQ(data()->coins, 100) << "still in the air";
        backend.Seconds(4);
        ASSERT_EQ(data()->coins, 100 + data()->defaultWinCoins);
        EXPECT_EQ(Label(c.counter), std::to_string(data()->coins));
    }
}
