// The keyboard over the buttons of a screen: the focus ring's reading order and wrap, the topmost
// popup capturing it, Enter on the ring or the primary button, Escape on the cancel button, a touch
// hiding the ring, what the ring skips (hidden, faded, disabled or scrolled-away buttons), and the
// phone's back going where the screen's own Back goes.
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/ScrollRect.h"
#include "support/FocusKeys.h"
#include "support/EngineFixture.h"
#include "support/UiHelpers.h"

using namespace pictavo;
using namespace pictavo::testing;

namespace {
// Builds buttons that note their name in `clicks` when pressed, so a test can tell moving the ring
// from pressing a button.
class Focus : public EngineFixture {
protected:
    Button* MakeButton(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size = {100, 60}) {
        GameObject* o = MakeBox(name, parent, centre, size);
        auto* button = o->AddComponent<Button>();
        // `name` is captured by value, because the parameter is a reference that may end with this
        // call while the listener stays in the button.
        button->onClick.Add([this, name] { clicks.push_back(name); });
        return button;
    }
    void Press(const std::string& key) {
        Engine::Get().KeyDown(key);
        // The key takes effect during a frame, so the state can be checked as soon as Press
        // returns.
        backend.Frame();
    }
    // The names the ring visits over `count` presses of `key`.
    std::vector<std::string> Walk(const std::string& key, int count) {
        return WalkFocus(key, count, [this] { backend.Frame(); });
    }
    static std::vector<std::string> Names(const std::vector<Button*>& buttons) {
        std::vector<std::string> names;
        for (const Button* b : buttons) names.push_back(b->gameObject()->name);
        return names;
    }
    // A screen: a top bar of two buttons (the second a little lower, same row), a big button in
    // the middle, and a row of three at the bottom given out of order.
    GameObject* BuildScreen() {
        GameObject* screen = MakeBox("Screen", nullptr, {300, 533.5f}, {600, 1067});
        MakeButton("Gear", screen, {60, 1000});
        MakeButton("Coins", screen, {520, 990});
        play = MakeButton("Play", screen, {300, 500}, {380, 120});
        MakeButton("C", screen, {500, 100});
        MakeButton("A", screen, {100, 100});
        // B lies 10 higher than A and C. Sorting by height alone would put it before A; the
        // reading order has to treat the three as one row and go by x.
        MakeButton("B", screen, {300, 110});
        return screen;
    }
    std::vector<std::string> clicks;
    Button* play = nullptr;
};
} // namespace

TEST_F(Focus, TabWalksTheButtonsInReadingOrderAndWrapsShiftTabBackAndArrowsGoTheirWay) {
    BuildScreen();
    backend.Frame();
    const std::vector<std::string> order{"Gear", "Coins", "Play", "A", "B", "C"};
    EXPECT_EQ(Names(KeyboardFocus::Candidates()), order);
    EXPECT_EQ(FocusedName(), "-") << "no ring before a focus key";
    EXPECT_EQ(Walk("tab", 7), (std::vector<std::string>{"Gear", "Coins", "Play", "A", "B", "C", "Gear"}));
    EXPECT_EQ(Walk("shift+tab", 2), (std::vector<std::string>{"C", "B"}));
    // An arrow goes to the nearest button that way, straight ahead before off to the side; with none
    // that way the ring stays.
    EXPECT_EQ(Walk("right", 1), std::vector<std::string>{"C"});
    EXPECT_EQ(Walk("down", 1), std::vector<std::string>{"C"}) << "nothing below the bottom row";
    EXPECT_EQ(Walk("right", 1), std::vector<std::string>{"C"}) << "nothing right of the last";
    EXPECT_EQ(Walk("up", 1), std::vector<std::string>{"Play"});
    EXPECT_EQ(Walk("down", 1), std::vector<std::string>{"B"}) << "straight below, not the nearer A or C";
    EXPECT_EQ(Walk("left", 1), std::vector<std::string>{"A"});
    EXPECT_EQ(Walk("up", 2), (std::vector<std::string>{"Play", "Coins"})) << "the nearer of the two above";
    EXPECT_EQ(Walk("left", 1), std::vector<std::string>{"Gear"});
    EXPECT_TRUE(clicks.empty()) << "moving the ring presses nothing";
}

TEST_F(Focus, TheRingStartsOnThePrimaryButtonAndEnterPressesWhatItIsOn) {
    // The scope sits on the screen itself, which gives Enter and the first focus key a primary
    // button to use.
    BuildScreen()->AddComponent<FocusScope>()->primary.Reset(play);
    backend.Frame();
    Press("return");
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"}) << "without a ring Enter presses the primary button";
    // Pressing Enter did not bring up a ring.
    EXPECT_EQ(FocusedName(), "-");
    Press("tab");
    EXPECT_EQ(FocusedName(), "Play") << "the ring starts on the primary button";
    Press("tab");
    Press("return");
    // The second Tab moved from Play to A, the next in reading order, so Enter presses A although
    // Play is still the primary button.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "A"}));
}

TEST_F(Focus, ATouchHidesTheRingAndTheNextFocusKeyShowsItWhereItWas) {
    BuildScreen();
    backend.Frame();
    Walk("tab", 3);
    ASSERT_EQ(FocusedName(), "Play");
    // The point lies between the rows of buttons, so nothing is clicked and only the hiding of the
    // ring is tested.
    TapAt(backend, {300, 300}); // on nothing
    EXPECT_EQ(FocusedName(), "-");
    EXPECT_EQ(Engine::Get().focus().RingRect().width, 0);
    Press("return");
    EXPECT_TRUE(clicks.empty()) << "Enter with the ring hidden and no primary button does nothing";
    // This first key only brings the ring back. Had it also moved, the ring would be on A.
    Press("tab");
    EXPECT_EQ(FocusedName(), "Play") << "shown again where it was, not moved";
}

TEST_F(Focus, TheTopmostPopupCapturesTheRingAndEscapePressesItsCancelButton) {
    BuildScreen();
    GameObject* popup = MakeBox("Popup", nullptr, {300, 533}, {600, 1067});
    popup->AddComponent<Image>(); // takes the taps meant for the screen
    Button* use = MakeButton("Use", popup, {300, 500});
    Button* close = MakeButton("Close", popup, {540, 1000}, {56, 56});
    // Added after the listener that records the name, so the press is noted in `clicks` and the
    // popup closes as well.
    close->onClick.Add([popup] { popup->SetActive(false); });
    auto* scope = popup->AddComponent<FocusScope>();
    scope->primary.Reset(use);
    scope->cancel.Reset(close);
    // Hidden before the first frame, so that the ring can first settle on the screen behind and
    // the popup can then take it over.
    popup->SetActive(false);
    backend.Frame();
    Walk("tab", 3);
    ASSERT_EQ(FocusedName(), "Play");

    popup->SetActive(true);
    // The ring moves to the popup during a frame; activating the popup is not enough to check for
    // it.
    backend.Frame();
    EXPECT_EQ(FocusedName(), "Use") << "a popup that opens takes the ring to its primary button";
    // Close stands higher than Use and comes first in the order. From Use the first Tab therefore
    // wraps to Close.
    EXPECT_EQ(Walk("tab", 3), (std::vector<std::string>{"Close", "Use", "Close"})) << "only the popup's buttons";
    Press("escape");
    EXPECT_EQ(clicks, std::vector<std::string>{"Close"});
    EXPECT_FALSE(popup->activeSelf());
    // The place on the screen was kept while the popup held the ring, so closing it does not start
    // again from the first button.
    EXPECT_EQ(FocusedName(), "Play") << "back on the screen where it was";
    Press("escape");
    EXPECT_EQ(clicks, std::vector<std::string>{"Close"}) << "no popup: Escape does nothing";
    EXPECT_TRUE(Engine::Get().SceneRoot()->FindDeep("Gear")->activeSelf());
}

// The phone's back presses the topmost scope's back, else its cancel, and with no scope the screen's
// own Back, where a tap would reach it; Escape keeps to the cancel buttons.
TEST_F(Focus, ThePhonesBackGoesWhereTheScreensOwnBackGoes) {
    GameObject* screen = BuildScreen();
    Button* back = MakeButton("Back", screen, {60, 900}, {64, 64});
    back->gameObject()->AddComponent<ScreenBack>();
    GameObject* panel = MakeBox("Panel", nullptr, {300, 533}, {600, 1067});
    panel->AddComponent<Image>();
    Button* goOn = MakeButton("GoOn", panel, {300, 500});
    Button* close = MakeButton("Close", panel, {540, 1000}, {56, 56});
    auto* scope = panel->AddComponent<FocusScope>();
    scope->primary.Reset(goOn);
    struct Case {
        const char* what;
        bool panelShown;
        Button* scopeCancel;
        Button* scopeBack;
        bool backInteractable;
        std::vector<std::string> byBack;
        std::vector<std::string> byEscape;
        const char* target; // KeyboardFocus::BackTarget(), "-" for none
    };
    const Case cases[] = {
        {"no scope: the screen's Back", false, nullptr, nullptr, true, {"Back"}, {}, "Back"},
        {"the screen's Back, disabled for now", false, nullptr, nullptr, false, {}, {}, "Back"},
        {"a popup: its close", true, close, nullptr, true, {"Close"}, {"Close"}, "Close"},
        {"a panel that goes on", true, nullptr, goOn, true, {"GoOn"}, {}, "GoOn"},
        {"back before cancel", true, close, goOn, true, {"GoOn"}, {"Close"}, "GoOn"},
        {"a panel with no way out covers the screen's Back", true, nullptr, nullptr, true, {}, {}, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel->SetActive(c.panelShown);
        scope->cancel.Reset(c.scopeCancel);
        scope->back.Reset(c.scopeBack);
        back->interactable = c.backInteractable;
        backend.Frame();
        Button* target = KeyboardFocus::BackTarget();
        EXPECT_EQ(target ? target->gameObject()->name : "-", c.target);
        clicks.clear();
        Press(KeyboardFocus::kBack);
        EXPECT_EQ(clicks, c.byBack);
        clicks.clear();
        Press("escape");
        EXPECT_EQ(clicks, c.byEscape);
    }
    // Something drawn over the screen's Back without a scope takes the tap, and so the press.
    panel->SetActive(false);
    back->interactable = true;
    MakeBox("Cover", nullptr, {60, 900}, {100, 100})->AddComponent<Image>();
    backend.Frame();
    clicks.clear();
    Press(KeyboardFocus::kBack);
    EXPECT_TRUE(clicks.empty());
    // Two presses in one (slow) frame: one now, the other in the next frame, on the screen the first
    // leads to, never both on the screen being left.
    GameObject::Destroy(Engine::Get().SceneRoot()->FindDeep("Cover"));
    backend.Frame();
    Engine::Get().KeyDown(KeyboardFocus::kBack);
    Engine::Get().KeyDown(KeyboardFocus::kBack);
    backend.Frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"Back"});
    backend.Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back", "Back"}));
    backend.Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back", "Back"}));
}

TEST_F(Focus, HiddenFadedAndDisabledButtonsAreSkippedAndTheRingScrollsAnEntryIntoView) {
    BuildScreen();
    // Three different reasons to be skipped, one button each: inactive, fully transparent, and
    // visible but not interactable.
    Engine::Get().SceneRoot()->FindDeep("Gear")->SetActive(false);
    Engine::Get().SceneRoot()->FindDeep("Coins")->transform().alpha = 0;
    Engine::Get().SceneRoot()->FindDeep("A")->GetComponent<Button>()->interactable = false;
    // A view 200 high (canvas 200..400) over a content 800 high whose top sits at the view's top.
    GameObject* scroll = MakeBox("Scroll", nullptr, {300, 300}, {600, 200});
    auto* view = scroll->AddComponent<ScrollRect>();
    GameObject* content = MakeBox("Content", scroll, {300, -200}, {600, 800});
    view->content.Reset(content);
    MakeButton("InView", content, {300, 700});
    MakeButton("Below", content, {300, 200}); // canvas y 200 below the view's bottom
    backend.Frame();
    // By canvas height: Play at 500, InView at 300, B and C near 100 as one row, and Below at
    // -200. Being outside the view does not take a button out of the order.
    const std::vector<std::string> order{"Play", "InView", "B", "C", "Below"};
    EXPECT_EQ(Names(KeyboardFocus::Candidates()), order) << "an entry scrolled away is still in the order";
    // With no ring yet, Shift+Tab begins at the end of the order, which is the entry that has to
    // be scrolled to.
    Walk("shift+tab", 1);
    ASSERT_EQ(FocusedName(), "Below");
    backend.Frame();
    const Rect below = Engine::Get().SceneRoot()->FindDeep("Below")->transform().VisualRect();
    const Rect viewport = scroll->transform().VisualRect();
    // The slack of 0.01 absorbs float rounding when the entry ends flush with the edge of the
    // view.
    EXPECT_GE(below.y, viewport.y - 0.01f) << "scrolled into the view";
    EXPECT_LE(below.y + below.height, viewport.y + viewport.height + 0.01f);
}

TEST_F(Focus, TheRingIsDrawnAroundTheFocusedButtonOverEverything) {
    BuildScreen();
    backend.Frame();
    Walk("tab", 3);
    const Rect button = play->transform().VisualRect();
    const Rect ring = Engine::Get().focus().RingRect();
    const float margin = KeyboardFocus::kRingGap + KeyboardFocus::kRingWidth + KeyboardFocus::kEdgeWidth;
    EXPECT_FLOAT_EQ(ring.x, button.x - margin);
    EXPECT_FLOAT_EQ(ring.width, button.width + 2 * margin);
    backend.Draw();
    const auto& calls = backend.renderer.calls;
    ASSERT_GE(calls.size(), 12u);
    int gold = 0;
    for (auto it = calls.end() - 12; it != calls.end(); ++it) {
        EXPECT_EQ(it->kind, HeadlessRenderer::DrawCall::Fill);
        gold += it->color == KeyboardFocus::kRingColor;
    }
    EXPECT_EQ(gold, 4) << "the gold band between its two dark edges, drawn last";
}
