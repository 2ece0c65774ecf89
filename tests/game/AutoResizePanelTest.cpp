// The safe-area panel: anchors as fractions of the screen, offsets untouched, and a safe area that
// changes while the panel is shown (rotation) applied on the next frame.
#include "game/menus/AutoResizePanel.h"
#include "support/EngineFixture.h"

using namespace pictavo;

namespace {
class AutoResizePanelTest : public pictavo::testing::EngineFixture {
protected:
    AutoResizePanel* MakePanel() {
        Engine::RegisterScene("Safe", [] {
            auto* panel = GameObject::Create("Panel");
            panel->transform().sizeDelta = {0, 0};
            panel->transform().anchoredPosition = {0, 0};
            panel->AddComponent<AutoResizePanel>();
        });
        // Loading builds a fresh panel each time, and its anchors are expected to be right before
        // any frame runs, so the screen and safe area must be set before this.
        Engine::LoadSceneNow("Safe");
        return Engine::Get().SceneRoot()->Find("Panel")->GetComponent<AutoResizePanel>();
    }
};

struct SafeAreaCase {
    Vector2 screen;
    Rect safe;
    Vector2 min, max;
};
} // namespace

TEST_F(AutoResizePanelTest, AnchorsAreTheSafeAreaAsFractionsOfTheScreen) {
    // An anchor is an edge of the safe area over the screen size. In the first row the lower edge
    // is 80 / 2340 = 0.0342 and the upper (80 + 2200) / 2340 = 0.9744; the third row also has side
    // margins, such as 47 / 1170 = 0.0402.
    const SafeAreaCase cases[] = {
        {{1080, 2340}, {0, 80, 1080, 2200}, {0, 0.0342f}, {1, 0.9744f}},
        {{600, 1067}, {0, 0, 600, 1067}, {0, 0}, {1, 1}},
        {{1170, 2532}, {47, 102, 1076, 2383}, {0.0402f, 0.0403f}, {0.9598f, 0.9814f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.screen.x) + "x" + ::testing::PrintToString(c.screen.y));
        backend.SetScreen(c.screen);
        backend.platform.safeArea = c.safe;
        auto* panel = MakePanel();
        const auto& rt = panel->gameObject()->transform();
        // The expected values are rounded to four decimals, so the error allowed is half of the
        // last digit, 5e-5.
        EXPECT_NEAR(rt.anchorMin.x, c.min.x, 5e-5);
        EXPECT_NEAR(rt.anchorMin.y, c.min.y, 5e-5);
        EXPECT_NEAR(rt.anchorMax.x, c.max.x, 5e-5);
        EXPECT_NEAR(rt.anchorMax.y, c.max.y, 5e-5);
        EXPECT_EQ(rt.sizeDelta, (Vector2{0, 0})) << "offsets stay as the scene set them";
        EXPECT_EQ(panel->safeArea, c.safe);
    }
}

TEST_F(AutoResizePanelTest, ASafeAreaThatChangesIsAppliedOnTheNextFrame) {
    backend.SetScreen({1080, 2340});
    backend.platform.safeArea = {0, 80, 1080, 2200};
    auto* panel = MakePanel();
    backend.Frame();
    // Held by reference so the later checks see the live anchors and not a copy from before the
    // change.
    auto& rt = panel->gameObject()->transform();
    EXPECT_NEAR(rt.anchorMin.y, 0.0342f, 5e-5);

    backend.platform.safeArea = {0, 0, 1080, 2340};
    EXPECT_NEAR(rt.anchorMin.y, 0.0342f, 5e-5) << "nothing changes before the frame runs";
    backend.Frame();
    EXPECT_EQ(panel->lastSafeArea, (Rect{0, 0, 1080, 2340}));
    // Exact comparison works here: 0 / 2340 and 2340 / 2340 give 0 and 1 without rounding.
    EXPECT_EQ(rt.anchorMin, (Vector2{0, 0}));
    EXPECT_EQ(rt.anchorMax, (Vector2{1, 1}));
}
