// The gameplay screen on a keyboard: Enter on the level-complete panel presses Continue (and not
// before the panel is up), Escape closes the hint popup without selling and never leaves the board,
// Enter in the popup buys the hint, and letters and Backspace still type on the board while the
// focus ring is shown.
#include "game/support/GameSceneFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/KeyboardFocus.h"
#include "game/gameplay/HintPopup.h"
#include "game/gameplay/LevelCompletePanel.h"

using namespace pictavo;

namespace {
class GameKeys : public pictavo::testing::GameSceneFixture {
protected:
    void Press(const std::string& key) {
        Engine::Get().KeyDown(key);
        backend.Frame();
    }
    void OpenHint(int hint) {
        Tap(screen()->buttons[size_t(hint)]->gameObject());
        backend.Seconds(0.3f); // the popup pops in
    }
    HintPopup* popup() const { return screen()->hintsPanel->GetComponent<HintPopup>(); }
};
} // namespace

TEST_F(GameKeys, EnterOnTheLevelCompletePanelPressesContinueAndNothingBeforeThePanelIsUp) {
    Open("animals", 1);
    Type("DOG");
    // Enter through the whole completion: before the panel it has no button to press.
    Weak<UIManager> board(screen()); // Weak: a new board may take a freed one's address
    for (int i = 0; i < 200 && !board->levelCompletePanel->activeInHierarchy(); ++i) {
        Press("return");
        ASSERT_TRUE(board && screen() == board.get()) << "frame " << i;
    }
    ASSERT_TRUE(board->levelCompletePanel->activeInHierarchy());
    // The very next frame, the panel just shown.
    const int blups = Sounds("blup");
    Press("return");
    backend.Frame();
    EXPECT_EQ(Sounds("blup"), blups + 1);
    EXPECT_EQ(Engine::ActiveSceneName(), "GameScene");
    EXPECT_EQ(LevelManager::infoTosave->currentLevel, 2);
    EXPECT_EQ(FindObjectOfType<LevelCompletePanel>(), nullptr) << "the next puzzle is up";
}

TEST_F(GameKeys, TwoEntersInOneFrameContinueOnce) {
    Open("animals", 1);
    Type("DOG");
    backend.Seconds(1.5f);
    ASSERT_TRUE(screen()->levelCompletePanel->activeInHierarchy());
    Engine::Get().KeyDown("return");
    Engine::Get().KeyDown("return"); // a slow frame gathers both presses
    backend.Frames(2);
    EXPECT_EQ(DataManager::gameCount, 1) << "one continue, one step towards the next interstitial";
    EXPECT_EQ(LevelManager::infoTosave->currentLevel, 2);
}

TEST_F(GameKeys, ATapAndAnEnterInOneFrameContinueOnce) {
    Open("animals", 1);
    Type("DOG");
    backend.Seconds(1.5f);
    LevelCompletePanel* panel = FindObjectOfType<LevelCompletePanel>();
    ASSERT_NE(panel, nullptr);
    const int blups = Sounds("blup");
    panel->continueButton->Click(); // the tap's click, earlier in the frame
    Engine::Get().KeyDown("return");
    backend.Frames(2);
    EXPECT_EQ(DataManager::gameCount, 1);
    EXPECT_EQ(Sounds("blup"), blups + 1);
}

TEST_F(GameKeys, EscapeClosesTheHintPopupWithoutSellingAndNeverLeavesTheBoard) {
    Open("animals", 1);
    SetCoins(500);
    OpenHint(2);
    ASSERT_TRUE(screen()->hintsPanel->activeSelf());
    Press("escape");
    EXPECT_FALSE(screen()->hintsPanel->activeSelf());
    EXPECT_EQ(data()->coins, 500);
    Press("escape");
    backend.Frames(2);
    EXPECT_EQ(Engine::ActiveSceneName(), "GameScene") << "no popup: the board stays";
    OpenHint(2);
    Press("return"); // the popup's primary button: Use
    backend.Seconds(0.5f);
    EXPECT_FALSE(screen()->hintsPanel->activeSelf());
    EXPECT_EQ(data()->coins, 500 - data()->hintsCost[2]);
}

TEST_F(GameKeys, EscapeWhileTheHintPopupPopsInClosesIt) {
    Open("animals", 1);
    Tap(screen()->buttons[2]->gameObject());
    Press("escape"); // the frame after the tap, the card still growing
    EXPECT_FALSE(screen()->hintsPanel->activeSelf());
}

TEST_F(GameKeys, LettersAndBackspaceStillTypeWhileTheRingIsShown) {
    Open("animals", 1);
    Press("tab");
    KeyboardFocus& focus = Engine::Get().focus();
    ASSERT_TRUE(focus.RingShown());
    Button* ringed = focus.Focused();
    Engine::Get().TextInput("d");
    backend.Frame();
    EXPECT_EQ(SlotText(), "D__");
    EXPECT_TRUE(focus.RingShown()) << "typing keeps the ring";
    Engine::Get().KeyDown("backspace");
    backend.Frame();
    EXPECT_EQ(SlotText(), "___");
    Engine::Get().TextInput("dog");
    backend.Seconds(1.5f);
    EXPECT_TRUE(screen()->levelCompletePanel->activeInHierarchy());
    EXPECT_NE(focus.Focused(), ringed) << "the panel took the ring";
    EXPECT_EQ(focus.Focused(), FindObjectOfType<LevelCompletePanel>()->continueButton);
}
