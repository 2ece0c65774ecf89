// The game's screens on a keyboard (desktop and web): the focus ring over the main menu in reading
// order, a popup taking the ring while it is open, Enter on the level-complete panel pressing
// Continue, Escape closing the hint popup (and never leaving a screen), and letters still typing on
// the board while the ring is shown.
#include "support/FocusKeys.h"
#include "support/MenuFixture.h"

#include "engine/Prefs.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/PopIn.h"
#include "game/data/DataManager.h"

using namespace pictavo;
using namespace pictavo::testing;

namespace {
class MenuKeys : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        PlayerPrefs::SetInt("PRIVACYPPSKEY", 0);
    }
    void Press(const std::string& key) {
        Engine::Get().KeyDown(key);
        Step();
    }
    // The names the ring visits over `count` presses of `key`.
    std::vector<std::string> Walk(const std::string& key, int count) {
        return WalkFocus(key, count, [this] { Step(); });
    }
    // The daily bonus greets the first menu of a launch; closed, the menu itself is left.
    void CloseDailyBonus() {
        if (GameObject* bonus = Find("DailyRewardPanel"); bonus && bonus->activeInHierarchy()) Click("DailyRewardPanel/Card/CloseButton");
    }
};
} // namespace

TEST_F(MenuKeys, TheRingWalksTheMainMenuInReadingOrder) {
    Boot("StartMenu");
    CloseDailyBonus();
    std::vector<std::string> names;
    for (const Button* b : KeyboardFocus::Candidates()) names.push_back(b->gameObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"SettingsButton", "LanguageButton", "PlayButton"}));
    EXPECT_EQ(FocusedName(), "-");
    EXPECT_EQ(Walk("tab", 2), (std::vector<std::string>{"PlayButton", "SettingsButton"})) << "from the primary button";
    EXPECT_EQ(Walk("shift+tab", 2), (std::vector<std::string>{"PlayButton", "LanguageButton"}));
}

TEST_F(MenuKeys, EnterPlaysAndEscapeTakesTheCategoryListBackToTheMenuNeverFurther) {
    Boot("StartMenu");
    CloseDailyBonus();
    Press("return");
    ASSERT_TRUE(MustFind("Directorys")->activeSelf()) << "Enter presses PLAY";
    Press("tab");
    EXPECT_EQ(FocusedName(), "BackButton") << "the list's own buttons only";
    Press("escape");
    EXPECT_FALSE(MustFind("Directorys")->activeSelf());
    EXPECT_EQ(FocusedName(), "PlayButton") << "the ring is back where it was";
    Press("escape");
    Step(2);
    EXPECT_EQ(Engine::ActiveSceneName(), "StartMenu");
}

TEST_F(MenuKeys, APopupTakesTheRingWhileItIsOpen) {
    Boot("StartMenu");
    CloseDailyBonus();
    Walk("tab", 2); // Play, then Settings
    ASSERT_EQ(FocusedName(), "SettingsButton");
    Press("return");
    ASSERT_TRUE(MustFind("Settings")->activeSelf());
    GameObject* settings = MustFind("Settings");
    for (const std::string& name : Walk("tab", 8)) {
        SCOPED_TRACE(name);
        GameObject* focused = Engine::Get().focus().Focused()->gameObject();
        bool inside = false;
        for (GameObject* o = focused; o; o = o->parent()) inside = inside || o == settings;
        EXPECT_TRUE(inside) << "the ring never leaves the open popup";
    }
    // The language chooser over the settings: Escape closes one popup at a time.
    Click("Settings/Card/Rows/LanguageRow");
    ASSERT_TRUE(MustFind("LanguagePopup")->activeSelf());
    Press("escape");
    EXPECT_FALSE(MustFind("LanguagePopup")->activeSelf());
    EXPECT_TRUE(settings->activeSelf());
    Press("escape");
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_EQ(FocusedName(), "SettingsButton");
}

TEST_F(MenuKeys, TheRingReachesTheLastCategoryAndScrollsItIntoView) {
    Boot("StartMenu");
    CloseDailyBonus();
    Press("return");
    Step(3); // the cards are built and laid out
    backend.Seconds(PopIn::kDuration + 0.05f); // and the list has popped in
    const Rect view = MustFind("Directorys/Scroll")->transform().VisualRect();
    const Rect last = CardsOf(MustFind("Directorys/Scroll/Content")).back()->transform().VisualRect();
    ASSERT_LT(last.y, view.y - 20) << "the last card starts (partly) out of view";
    Press("shift+tab"); // from the start backwards: the last card
    Button* focused = Engine::Get().focus().Focused();
    ASSERT_NE(focused, nullptr);
    const auto cards = CardsOf(MustFind("Directorys/Scroll/Content"));
    ASSERT_GT(cards.size(), 4u) << "more cards than the view shows";
    EXPECT_EQ(focused->gameObject(), cards.back());
    Step();
    const Rect card = cards.back()->transform().VisualRect();
    EXPECT_GE(card.y, view.y - 0.5f);
    EXPECT_LE(card.y + card.height, view.y + view.height + 0.5f);
    const size_t vibrations = Vibrations().size();
    Press("return");
    Step(2);
    EXPECT_EQ(Engine::ActiveSceneName(), "StartMenu") << "the last category is locked";
    ASSERT_EQ(Vibrations().size(), vibrations + 1) << "Enter taps it as a finger would";
    EXPECT_EQ(Vibrations().back(), 1);
    EXPECT_EQ(Sounds().back(), "wrong");
}

// The phone's back (the browser's back gesture) goes where each screen's own Back goes: the grid to
// the main menu, the category list to the menu, and on the menu nowhere (the browser may leave the
// page there); every popup closes first, one a press.
TEST_F(MenuKeys, ThePhonesBackGoesWhereEachMenuScreensBackGoesAndClosesEachPopupFirst) {
    WriteSave(100, {{"animals", 3}});
    Boot("StartMenu");
    CloseDailyBonus();
    DataManager::Instance()->currentDir = "animals";
    Engine::LoadSceneNow("PuzzlesScene");
    Step();
    Click("GridLevel/ScrollView/Container/Level_1"); // solved: its share panel
    backend.Seconds(0.3f);
    ASSERT_TRUE(MustFind("SharePanel")->activeSelf());
    Press(KeyboardFocus::kBack);
    EXPECT_FALSE(MustFind("SharePanel")->activeSelf());
    EXPECT_EQ(Engine::ActiveSceneName(), "PuzzlesScene");
    Press(KeyboardFocus::kBack);
    backend.Seconds(0.5f);
    ASSERT_EQ(Engine::ActiveSceneName(), "StartMenu");
    EXPECT_FALSE(MustFind("Directorys")->activeSelf()) << "the grid's Back goes to the main menu";
    EXPECT_EQ(KeyboardFocus::BackTarget(), nullptr) << "the main menu has no Back";
    Click("PlayButton");
    ASSERT_TRUE(MustFind("Directorys")->activeSelf());
    ASSERT_NE(KeyboardFocus::BackTarget(), nullptr);
    Press(KeyboardFocus::kBack);
    EXPECT_FALSE(MustFind("Directorys")->activeSelf());
    EXPECT_EQ(KeyboardFocus::BackTarget(), nullptr);

    Click("SettingsButton");
    Click("Settings/Card/Rows/LanguageRow");
    ASSERT_TRUE(MustFind("LanguagePopup")->activeSelf());
    Press(KeyboardFocus::kBack);
    EXPECT_FALSE(MustFind("LanguagePopup")->activeSelf());
    EXPECT_TRUE(MustFind("Settings")->activeSelf());
    Press(KeyboardFocus::kBack);
    EXPECT_FALSE(MustFind("Settings")->activeSelf());
    Press(KeyboardFocus::kBack);
    Step(2);
    EXPECT_EQ(Engine::ActiveSceneName(), "StartMenu") << "nothing to go back to";
}

// A second press while the grid lightens in is not lost: it takes the grid on to the menu.
TEST_F(MenuKeys, TwoQuickPhoneBacksFromTheBoardGoTwoScreensBack) {
    Boot("StartMenu");
    CloseDailyBonus();
    Engine::Get().SetSceneFade(Engine::kDefaultSceneFade);
    DataManager::Instance()->currentDir = "animals";
    Engine::LoadSceneNow("GameScene");
    backend.Seconds(2.f);
    Engine::Get().KeyDown(KeyboardFocus::kBack);
    backend.Frame();
    ASSERT_TRUE(Engine::Get().IsFading());
    Engine::Get().KeyDown(KeyboardFocus::kBack);
    std::vector<std::string> scenes{Engine::ActiveSceneName()};
    for (int frame = 0; frame < 120; ++frame) {
        backend.Frame();
        if (scenes.back() != Engine::ActiveSceneName()) scenes.push_back(Engine::ActiveSceneName());
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"PuzzlesScene", "StartMenu"}));
}

// Two presses that a slow frame gathers go two screens back too, one a frame.
TEST_F(MenuKeys, TwoPhoneBacksInOneFrameFromTheBoardGoTwoScreensBack) {
    Boot("StartMenu");
    CloseDailyBonus();
    DataManager::Instance()->currentDir = "animals";
    Engine::LoadSceneNow("GameScene");
    backend.Seconds(2.f);
    Engine::Get().KeyDown(KeyboardFocus::kBack);
    Engine::Get().KeyDown(KeyboardFocus::kBack);
    std::vector<std::string> scenes{Engine::ActiveSceneName()};
    for (int frame = 0; frame < 60; ++frame) {
        backend.Frame();
        if (scenes.back() != Engine::ActiveSceneName()) scenes.push_back(Engine::ActiveSceneName());
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"GameScene", "PuzzlesScene", "StartMenu"}));
}

// A card that opens the level grid, and a level that opens the board, take the ring along to the
// new screen's first button, Back: the nearest of the buttons left is the player's place only on
// the screen where the ring's button went.
TEST_F(MenuKeys, TheRingOnACardOrALevelThatOpensANewScreenStartsOnItsBack) {
    Boot("StartMenu");
    CloseDailyBonus();
    Click("PlayButton");
    Step();
    Walk("tab", 2);
    ASSERT_EQ(FocusedName(), "Card_animals");
    Press("return");
    Step();
    ASSERT_EQ(Engine::ActiveSceneName(), "PuzzlesScene");
    Step();
    EXPECT_EQ(FocusedName(), "BackButton");
    Walk("tab", 1);
    ASSERT_EQ(FocusedName(), "Level_1");
    Press("return");
    Step();
    ASSERT_EQ(Engine::ActiveSceneName(), "GameScene");
    Step();
    EXPECT_EQ(FocusedName(), "Back") << "not the tile nearest where the level was";
}
