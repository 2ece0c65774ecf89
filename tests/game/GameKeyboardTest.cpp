// The gameplay screen on a keyboard: Enter on the level-complete panel presses Continue (and not
// before the panel is up), Escape closes the hint popup without selling and never leaves the board,
// Enter in the popup buys the hint, letters and Backspace still type on the board while the focus ring
// is shown, and they reach the board only where a tap would: nothing that covers it takes them. The
// phone's back goes where the board's own Back goes, closing a popup first, and continues "Well done!".
// Enter on a tile plays it and leaves the ring on the board, the arrows move it their way over the
// tiles, and the ring stands out from the gold of the tiles.
#include "game/support/GameSceneFixture.h"
#include "support/FocusKeys.h"
#include "support/UiHelpers.h"

#include "engine/local/LocalAdsService.h"
#include "engine/local/LocalAlertService.h"
#include "engine/local/LocalRatingService.h"
#include "engine/local/Toast.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyboardFocus.h"
#include "game/gameplay/HintPopup.h"
#include "game/gameplay/Letter.h"
#include "game/gameplay/LevelCompletePanel.h"
#include "game/scenes/Palette.h"

#include <algorithm>
#include <cmath>

#include <functional>

using namespace pictavo;
using namespace pictavo::ui;
using pictavo::testing::CentreOf;
using pictavo::testing::FocusedName;

namespace {
// The desktop's own ads, alert and rating prompt, drawn over the screen as the player sees them, in
// place of the recording fakes while the object lives. Ads load at once.
struct DrawnPhoneServices {
    DrawnPhoneServices() : saved(Engine::Get().services().phone) {
        PhoneServices& phone = Engine::Get().services().phone;
        phone.ads = &ads;
        phone.alert = &alert;
        phone.rating = &rating;
        ads.Initialize();
    }
    ~DrawnPhoneServices() { Engine::Get().services().phone = saved; }
    PhoneServices saved;
    LocalAdsService ads{LocalAdsSettings{0.f, 5.f, false}};
    LocalAlertService alert;
    LocalRatingService rating;
};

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

// A letter or Backspace stands for a tap on a tile or a slot: whatever drawn over the board takes the
// taps (the screen's popups, an ad, an alert, the rating prompt) takes the keys too. A notice that
// takes no taps lets them through.
TEST_F(GameKeys, LettersAndBackspaceReachTheBoardOnlyWhereATapWould) {
    DrawnPhoneServices phone;
    struct Case {
        const char* what;
        std::function<void()> cover;
        bool covers = true;
    };
    const Case cases[] = {
        {"the interstitial", [&] { phone.ads.ShowInterstitial(); }},
        {"a rewarded video", [&] { phone.ads.ShowRewardedVideo(); }},
        {"an alert", [&] { phone.alert.ShowAlert("Error loading Ad", "Can't load Ad"); }},
        {"the rating prompt", [&] { phone.rating.ShowRatingPrompt([](RatingAction) {}); }},
        {"the hint popup", [this] { OpenHint(2); }},
        {"the earn-coins panel", [this] { Tap(screen()->earnCoins->gameObject()); }},
        {"a notice", [] { Toast::Show("Screenshot saved"); }, false},
        {"a notice, with the focus ring shown", [this] {
             Toast::Show("Screenshot saved");
             Press("tab");
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open("animals", 1); // dog
        backend.Frame(); // the ads are loaded
        Engine::Get().TextInput("d");
        backend.Frame();
        ASSERT_EQ(SlotText(), "D__");
        c.cover();
        backend.Seconds(0.3f); // a popup pops in
        Press("backspace");
        EXPECT_EQ(SlotText(), c.covers ? "D__" : "___");
        Engine::Get().TextInput("o");
        backend.Frame();
        EXPECT_EQ(SlotText(), c.covers ? "D__" : "O__");
        Engine::Get().Reset(); // the overlays go with the world
    }
}

// The interstitial that the third continue brings covers the next board: its answer typed there
// solves nothing, and once the ad is closed the same keys play.
TEST_F(GameKeys, TheAnswerTypedUnderTheInterstitialSolvesNothingUntilItIsClosed) {
    DrawnPhoneServices phone;
    DataManager::gameCount = 2;
    Open("animals", 1);
    Type("DOG");
    backend.Seconds(1.5f);
    FindObjectOfType<LevelCompletePanel>()->continueButton->Click();
    backend.Frame();
    Settle();
    ASSERT_TRUE(phone.ads.IsInterstitialShowing());
    ASSERT_EQ(LevelManager::infoTosave->currentLevel, 2);
    const std::string answer = text::ToUpper(LevelManager::rightAnswer);
    Engine::Get().TextInput(answer);
    backend.Seconds(1.5f);
    EXPECT_EQ(SlotText(), std::string(answer.size(), '_'));
    EXPECT_FALSE(screen()->IsCompleting());
    Press("escape"); // the ad's close button
    ASSERT_FALSE(phone.ads.IsInterstitialShowing());
    Engine::Get().TextInput(answer);
    backend.Seconds(1.5f);
    EXPECT_TRUE(screen()->levelCompletePanel->activeInHierarchy());
}

// The phone's back (the browser's back gesture) goes where the board's own Back goes, where the
// desktop's Escape leaves the board alone.
TEST_F(GameKeys, ThePhonesBackLeavesTheBoardForTheGridWhereEscapeStays) {
    Open("animals", 1);
    Press("escape");
    backend.Seconds(0.5f);
    ASSERT_EQ(Engine::ActiveSceneName(), "GameScene");
    Press(KeyboardFocus::kBack);
    backend.Seconds(0.5f);
    EXPECT_EQ(Engine::ActiveSceneName(), "PuzzlesScene");
}

// Over the board, each press closes the topmost popup as its own close does (a rewarded video is
// skipped: no reward), and only then leaves the board.
TEST_F(GameKeys, ThePhonesBackClosesWhatCoversTheBoardOneAtATimeAndPaysNoSkippedVideo) {
    DrawnPhoneServices phone;
    struct Case {
        const char* what;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"the hint popup", [this] { OpenHint(2); }},
        {"the earn-coins panel", [this] { Tap(screen()->earnCoins->gameObject()); }},
        {"a rewarded video over the earn-coins panel", [this] {
             Tap(screen()->earnCoins->gameObject());
             backend.Seconds(0.3f);
             Tap(screen()->earnCoinsPanel->FindDeep("WatchVideo"));
         }},
        {"the interstitial", [&] { phone.ads.ShowInterstitial(); }},
        {"an alert", [&] { phone.alert.ShowAlert("Error loading Ad", "Can't load Ad"); }},
        {"the rating prompt", [&] { phone.rating.ShowRatingPrompt([](RatingAction) {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open("animals", 1);
        SetCoins(500);
        backend.Frame(); // the ads are loaded
        c.open();
        backend.Seconds(0.3f); // a popup pops in
        ASSERT_NE(KeyboardFocus::TopScope(), nullptr);
        for (int press = 0; press < 3 && KeyboardFocus::TopScope(); ++press) {
            Press(KeyboardFocus::kBack);
            backend.Seconds(0.3f);
            EXPECT_EQ(Engine::ActiveSceneName(), "GameScene") << "press " << press;
        }
        EXPECT_EQ(KeyboardFocus::TopScope(), nullptr) << "every popup closed";
        backend.Seconds(6.f); // long past the video's end
        EXPECT_EQ(data()->coins, 500) << "nothing sold, nothing paid";
        Press(KeyboardFocus::kBack);
        backend.Seconds(0.5f);
        EXPECT_EQ(Engine::ActiveSceneName(), "PuzzlesScene");
        Engine::Get().Reset(); // the overlays go with the world
    }
}

// "Well done!" has no way back, only on: the phone's back continues, as Enter does.
TEST_F(GameKeys, ThePhonesBackOnWellDoneContinuesToTheNextPuzzle) {
    Open("animals", 1);
    Type("DOG");
    backend.Seconds(1.5f);
    ASSERT_NE(FindObjectOfType<LevelCompletePanel>(), nullptr);
    Press("escape");
    ASSERT_NE(FindObjectOfType<LevelCompletePanel>(), nullptr) << "Escape leaves the panel up";
    Press(KeyboardFocus::kBack);
    backend.Seconds(0.5f);
    EXPECT_EQ(Engine::ActiveSceneName(), "GameScene");
    EXPECT_EQ(LevelManager::infoTosave->currentLevel, 2);
    EXPECT_EQ(FindObjectOfType<LevelCompletePanel>(), nullptr) << "the next puzzle is up";
}

namespace {
Button* TileButtonAt(const std::vector<Letter*>& tiles, size_t i) { return tiles[i]->GetComponent<Button>(); }
bool OnATile(const KeyboardFocus& focus) { return focus.RingShown() && focus.Focused()->GetComponent<Letter>(); }

// The contrast of two colours as the eye weighs them (relative luminance, sRGB).
float Contrast(Color a, Color b) {
    const auto luminance = [](Color c) {
        const auto channel = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
} // namespace

TEST_F(GameKeys, EnterOnATilePlaysItAndTheRingStaysOnTheBoardForTheNext) {
    Open("animals", 1); // dog
    KeyboardFocus& focus = Engine::Get().focus();
    for (int i = 0; i < 40 && !OnATile(focus); ++i) Press("tab");
    ASSERT_TRUE(OnATile(focus));
    Press("return");
    backend.Seconds(0.5f); // the tile flies to its slot
    EXPECT_EQ(SlotText().find('_'), 1u) << SlotText();
    ASSERT_TRUE(OnATile(focus)) << "the ring went to " << FocusedName();
    Press("return");
    backend.Seconds(0.5f);
    EXPECT_EQ(SlotText().find('_'), 2u) << SlotText();
    EXPECT_EQ(Engine::ActiveSceneName(), "GameScene");
    EXPECT_TRUE(OnATile(focus));
}

TEST_F(GameKeys, ArrowsMoveTheRingOverTheTilesTheirWay) {
    Open("animals", 1);
    KeyboardFocus& focus = Engine::Get().focus();
    for (int i = 0; i < 40 && focus.Focused() != TileButtonAt(tiles(), 0); ++i) Press("tab");
    ASSERT_EQ(focus.Focused(), TileButtonAt(tiles(), 0)) << "the first tile, top left";
    const auto centre = [&] { return CentreOf(focus.Focused()->gameObject()); };
    const Vector2 start = centre();
    struct Case {
        const char* key;
        Vector2 way; // canvas y up
    };
    for (const Case& c : {Case{"down", {0, -1}}, Case{"right", {1, 0}}, Case{"up", {0, 1}}, Case{"left", {-1, 0}}}) {
        const Vector2 from = centre();
        Press(c.key);
        ASSERT_TRUE(OnATile(focus)) << c.key;
        const Vector2 d = centre() - from;
        EXPECT_GT(d.x * c.way.x + d.y * c.way.y, 10) << c.key << " moved by " << d.x << ", " << d.y;
        EXPECT_LT(std::abs(d.x * c.way.y - d.y * c.way.x), 10) << c.key << " went aside by " << d.x << ", " << d.y;
    }
    EXPECT_EQ(centre(), start) << "round the square and back";
}

TEST_F(GameKeys, TheRingStandsOutFromAGoldTile) {
    Open("animals", 1);
    KeyboardFocus& focus = Engine::Get().focus();
    for (int i = 0; i < 40 && !OnATile(focus); ++i) Press("tab");
    ASSERT_TRUE(OnATile(focus));
    backend.Draw();
    const auto& calls = backend.renderer.calls;
    ASSERT_GE(calls.size(), 12u);
    // The ring is drawn last, band by band: its outer edge meets the gold of the next tile (and of
    // the current level's cell), its inner edge the tile's own gold.
    const Color outer = (calls.end() - 1)->color, inner = (calls.end() - 12)->color;
    EXPECT_GE(Contrast(outer, colors::Gold), 3.f);
    EXPECT_GE(Contrast(inner, colors::Gold), 3.f);
    const Color band = (calls.end() - 5)->color;
    EXPECT_GE(Contrast(band, colors::Violet), 3.f) << "and the gold band reads on the violet background";
}
