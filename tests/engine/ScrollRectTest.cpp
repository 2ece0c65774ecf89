// A list in a scroll view: taps still click the buttons inside, drags scroll and do not click,
// release coasts and stops, edges stretch and spring back (or clamp), the wheel scrolls, and the
// normalized position reads and moves the content.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "support/EngineFixture.h"
#include "support/UiHelpers.h"

using namespace pictavo;
using namespace pictavo::testing;

namespace {
constexpr float kEdge = 0.001f; // canvas units: edges are exact to float rounding at 600 units

// Viewport: canvas x 0..600, y 200..600. Content: 1000 tall, anchored to the viewport's top.
// Ten 200 × 80 buttons down the content, 100 apart; the first is centred 50 below the top.
class ScrollView : public EngineFixture {
protected:
    // At rest, item i is centred at canvas y 550 - 100 * i, so items 0 to 3 (550, 450, 350, 250)
    // are in view. The tests aim at these points. ContentY runs from 0 at the top to 1000 - 400 =
    // 600 at the bottom.
    void SetUp() override {
        EngineFixture::SetUp();
        view = MakeBox("view", nullptr, {300, 400}, {600, 400});
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        content = GameObject::Create("content", view);
        content->transform().anchorMin = {0, 1};
        content->transform().anchorMax = {1, 1};
        content->transform().pivot = {0.5f, 1};
        content->transform().sizeDelta = {0, 1000};
        scroll->content = content;
        for (int i = 0; i < 10; ++i) {
            GameObject* b = GameObject::Create("item" + std::to_string(i), content);
            b->transform().Place({0.5f, 1}, {0, -50.f - 100.f * float(i)}, {200, 80});
            b->AddComponent<Image>();
            // Records the item numbers in click order, so a test can check which buttons were hit
            // as well as how many.
            b->AddComponent<Button>()->onClick.Add([this, i] { clicked.push_back(i); });
        }
        backend.Frame();
    }
    float ContentY() const { return content->transform().anchoredPosition.y; }
    // Gives up quietly after maxFrames, so a test that depends on the list being at rest has to
    // check IsAnimating itself.
    void RunUntilStill(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && scroll->IsAnimating(); ++i) backend.Frame();
    }
    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<int> clicked;
};
} // namespace

TEST_F(ScrollView, TapsClickButtonsInsideEvenWithASmallWobble) {
    TapAt(backend, {300, 550});
    EXPECT_EQ(clicked, (std::vector<int>{0}));
    DragBy(backend, {300, 450}, {0, 6}, 3); // within the 10-unit drag threshold
    EXPECT_EQ(clicked, (std::vector<int>{0, 1}));
    EXPECT_FLOAT_EQ(ContentY(), 0);
}

TEST_F(ScrollView, DragScrollsWithTheFingerAndDoesNotClick) {
    Engine::Get().PointerDown(CanvasToPixels({300, 250}));
    backend.Frame();
    for (int i = 1; i <= 10; ++i) {
        Engine::Get().PointerMove(CanvasToPixels({300, 250 + 25.f * float(i)}));
        backend.Frame();
        // The first move of 25 already passes the 10-unit drag threshold. The content then moves
        // the full 25 and not 15: the threshold delays the start of a drag but is not taken off
        // the distance.
        EXPECT_FLOAT_EQ(ContentY(), 25.f * float(i)) << "the content follows the finger from where it touched";
    }
    EXPECT_TRUE(scroll->IsDragging());
    Engine::Get().PointerUp(CanvasToPixels({300, 500}));
    backend.Frame();
    EXPECT_TRUE(clicked.empty());
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(ScrollView, ReleaseCoastsSlowsAndStopsInsideTheEdges) {
    content->transform().sizeDelta = {0, 3000}; // long enough to coast freely
    backend.Frame();
    DragBy(backend, {300, 250}, {0, 300}, 5); // a quick flick upwards
    const float atRelease = ContentY();
    EXPECT_GT(scroll->velocity().y, 1000);
    EXPECT_TRUE(scroll->IsAnimating());
    EXPECT_FALSE(Engine::Get().IsIdle());
    float last = atRelease, lastSpeed = scroll->velocity().y;
    // While coasting upwards, the content must never move back and its speed must never rise from
    // one frame to the next.
    for (int i = 0; i < 20; ++i) {
        backend.Frame();
        EXPECT_GE(ContentY(), last);
        EXPECT_LE(scroll->velocity().y, lastSpeed);
        last = ContentY();
        lastSpeed = scroll->velocity().y;
    }
    EXPECT_GT(ContentY(), atRelease + 50);
    RunUntilStill();
    EXPECT_FALSE(scroll->IsAnimating());
    EXPECT_TRUE(Engine::Get().IsIdle());
    EXPECT_GE(ContentY(), 0);
    EXPECT_LE(ContentY(), 2600.001f); // 3000 of content in a 400 view
    EXPECT_TRUE(clicked.empty());
}

TEST_F(ScrollView, TouchingACoastingListStopsIt) {
    DragBy(backend, {300, 250}, {0, 200}, 4);
    backend.Frame();
    // Without this check the test could pass on a list that had already stopped by itself.
    ASSERT_NE(scroll->velocity().y, 0);
    Engine::Get().PointerDown(CanvasToPixels({300, 400})); // on a button
    backend.Frame();
    const float held = ContentY();
    backend.Frames(5);
    EXPECT_FLOAT_EQ(ContentY(), held);
    Engine::Get().PointerUp(CanvasToPixels({300, 400}));
    backend.Frame();
}

TEST_F(ScrollView, PastAnEdgeElasticStretchesAndSpringsBackClampedStops) {
    DragBy(backend, {300, 500}, {0, -200}, 10); // pull the top of the list down
    // Drops the speed left over from the drag, so what remains is the stretch alone. The list
    // still counts as animating, because it has yet to spring back to the edge.
    scroll->StopMovement();
    backend.Frame();
    EXPECT_LT(ContentY(), -10);
    EXPECT_GT(ContentY(), -200) << "the stretch shows less than the pull";
    EXPECT_TRUE(scroll->IsAnimating());
    backend.Seconds(1);
    EXPECT_NEAR(ContentY(), 0, kEdge);
    EXPECT_FALSE(scroll->IsAnimating());

    scroll->movementType = ScrollRect::MovementType::Clamped;
    Engine::Get().PointerDown(CanvasToPixels({300, 500}));
    backend.Frame();
    // Pulls down by 200 units in steps of 40 and checks after every step, since a clamped list
    // must not leave the edge even for one frame.
    for (int i = 1; i <= 5; ++i) {
        Engine::Get().PointerMove(CanvasToPixels({300, 500 - 40.f * float(i)}));
        backend.Frame();
        EXPECT_NEAR(ContentY(), 0, kEdge);
    }
    Engine::Get().PointerUp(CanvasToPixels({300, 300}));
    backend.Frame();
}

TEST_F(ScrollView, WheelScrollsByTheSensitivityAndStaysWithinTheEdges) {
    struct Case { float notches; float expectedY; };
    // The cases build on each other, at 40 units a notch: 0 + 40 = 40, 40 + 80 = 120, 120 - 120 =
    // 0. The last would go to 4000 and is held at the bottom edge, 600.
    const Case cases[] = {{-1, 40}, {-2, 120}, {3, 0}, {-100, 600}};
    for (const Case& c : cases) {
        Engine::Get().Scroll(CanvasToPixels({300, 400}), {0, c.notches});
        backend.Frame();
        EXPECT_FLOAT_EQ(ContentY(), c.expectedY) << c.notches;
    }
    EXPECT_FALSE(scroll->IsAnimating());
}

TEST_F(ScrollView, NormalizedPositionReadsAndMovesTheContent) {
    std::vector<float> seen;
    scroll->onValueChanged.Add([&](Vector2 p) { seen.push_back(p.y); });
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    struct Case { float value; float expectedY; };
    // 1 is the top and 0 the bottom, so y is (1 - value) * 600: 0.5 gives 300. Values outside 0..1
    // are clamped, which makes -3 act as 0 and 7 as 1.
    const Case cases[] = {{0, 600}, {0.5f, 300}, {1, 0}, {-3, 600}, {7, 0}};
    for (const Case& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.value);
        EXPECT_FLOAT_EQ(ContentY(), c.expectedY) << c.value;
        EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), std::clamp(c.value, 0.f, 1.f));
    }
    // One event per call, carrying the clamped value and not the one passed in. No frame runs in
    // between, so both the move and the event happen inside the setter.
    EXPECT_EQ(seen, (std::vector<float>{0, 0.5f, 1, 0, 1}));
}

TEST_F(ScrollView, HorizontalScrollingMovesOnlyAcross) {
    scroll->horizontal = true;
    scroll->vertical = false;
    // Without inertia the content stays exactly where the drag left it, which the exact
    // comparisons below need.
    scroll->inertia = false;
    content->transform().anchorMin = {0, 0};
    content->transform().anchorMax = {0, 1};
    content->transform().pivot = {0, 0.5f};
    content->transform().sizeDelta = {1800, 0};
    backend.Frame();
    // The drag is diagonal on purpose: its 120 units upwards must be ignored. Across, 1800 units
    // of content in a 600-unit view can travel 1200, so 300 of them read as 0.25.
    DragBy(backend, {500, 400}, {-300, 120}, 10);
    EXPECT_FLOAT_EQ(content->transform().anchoredPosition.x, -300);
    EXPECT_FLOAT_EQ(content->transform().anchoredPosition.y, 0);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-5);
    Engine::Get().Scroll(CanvasToPixels({300, 400}), {0, 1}); // wheel up: back towards the start
    backend.Frame();
    EXPECT_FLOAT_EQ(content->transform().anchoredPosition.x, -260);
}

TEST_F(ScrollView, ShortContentRestsAtTheTopAndMissingContentIsLogged) {
    // Content of 300 in a view of 400 has no distance to scroll, so after being dragged it has to
    // settle back at the top.
    content->transform().sizeDelta = {0, 300};
    backend.Frame();
    DragBy(backend, {300, 500}, {0, 150}, 5);
    RunUntilStill();
    EXPECT_NEAR(ContentY(), 0, kEdge);

    // The drag and the wheel both meet the missing content, yet the message must be logged just
    // once.
    scroll->content = nullptr;
    DragBy(backend, {300, 500}, {0, 150}, 5);
    Engine::Get().Scroll(CanvasToPixels({300, 400}), {0, -1});
    backend.Frame();
    EXPECT_EQ(Log::Count("no content to scroll"), 1);
    EXPECT_FALSE(scroll->IsAnimating());
}

TEST_F(ScrollView, ContentIsDrawnInsideTheViewportClip) {
    backend.Draw();
    ASSERT_EQ(backend.renderer.clips.size(), 1u);
    // The clip is in pixels with y counted from the top, so the viewport's upper edge at canvas y
    // 600 becomes 1067 - 600 = 467.
    EXPECT_EQ(backend.renderer.clips[0], (Rect{0, 467, 600, 400})); // y 200..600 in a 1067-tall canvas
    // The viewport's image and the four items in view; the six below the viewport are not drawn.
    ASSERT_EQ(backend.renderer.calls.size(), 5u);
    EXPECT_EQ(backend.renderer.calls[0].clipDepth, 0) << "the viewport's own image is outside its clip";
    for (size_t i = 1; i < backend.renderer.calls.size(); ++i) EXPECT_EQ(backend.renderer.calls[i].clipDepth, 1);
    // A depth of 0 after drawing shows that the clip was removed again; otherwise it would also
    // cut whatever is drawn next.
    EXPECT_EQ(backend.renderer.clipDepth, 0);
}
