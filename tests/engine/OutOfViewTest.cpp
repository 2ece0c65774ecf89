// The render pass skips what is out of view: an entry of a scroll view scrolled out of its viewport,
// or anything off the screen, draws nothing, while anything that reaches into view, even by a pixel,
// is drawn exactly as before.
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/UiHelpers.h"

using namespace pictavo;
using namespace pictavo::testing;

namespace {
// One canvas unit is one pixel. The viewport (a scroll view, which clips) spans canvas x 100..500,
// y 200..600; an entry has a plain image and a label filling it.
class OutOfViewTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        backend.SetScreen({600, 1067});
        view = MakeBox("view", nullptr, {300, 400}, {400, 400});
        view->AddComponent<ScrollRect>();
    }
    // Draws the frame with one entry whose bottom-left corner is at `corner` in the viewport.
    size_t DrawsOfEntryAt(Vector2 corner, Vector2 size = {200, 80}, GameObject* parent = nullptr) {
        GameObject* entry = MakeBox("entry", parent ? parent : view, corner + size * 0.5f, size);
        entry->AddComponent<Image>();
        Text* label = entry->AddComponent<Text>();
        label->text = "Animals";
        label->fontSize = 30;
        backend.Frame();
        backend.Draw();
        const size_t drawn = backend.renderer.calls.size();
        GameObject::Destroy(entry);
        backend.Frame();
        return drawn;
    }
    GameObject* view = nullptr;
};
} // namespace

TEST_F(OutOfViewTest, AnEntryScrolledOutOfTheViewportDrawsNothingOneAtItsEdgeStillDraws) {
    struct Case {
        const char* what;
        Vector2 corner; // in the viewport (400 × 400)
        size_t calls;   // its image and its label; the image alone when only its edge is in view (the
                        // label's line, centred, is further in)
    };
    const Case cases[] = {
        {"inside", {100, 160}, 2},
        {"one unit over the bottom edge", {100, -79}, 1},
        {"one unit over the top edge", {100, 399}, 1},
        {"one unit over the right edge", {399, 160}, 1},
        {"its label's line just over the bottom edge", {100, -59}, 2},
        {"just below the bottom edge", {100, -82}, 0},
        {"just above the top edge", {100, 402}, 0},
        {"just right of the right edge", {402, 160}, 0},
        {"a screen below", {100, -2000}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DrawsOfEntryAt(c.corner), c.calls);
    }
}

TEST_F(OutOfViewTest, OffTheScreenDrawsNothingEvenWithoutAClip) {
    GameObject::Destroy(view);
    view = nullptr; // entries go on the screen's root
    backend.Frame();
    EXPECT_EQ(DrawsOfEntryAt({700, 500}), 0u);
    EXPECT_EQ(DrawsOfEntryAt({200, -100}), 0u);
    EXPECT_EQ(DrawsOfEntryAt({200, 1066}), 1u); // the image's last row of pixels is on screen
}

TEST_F(OutOfViewTest, ALabelRunningOverItsBoxIntoViewIsStillDrawn) {
    // The box is right of the viewport; the centred line is far wider than it and reaches in.
    GameObject* box = MakeBox("box", view, {420, 200}, {20, 60});
    Text* label = box->AddComponent<Text>();
    label->text = "A LONG CATEGORY NAME";
    label->fontSize = 30;
    label->wrap = false;
    label->shrinkToFit = false;
    backend.Frame();
    backend.Draw();
    ASSERT_EQ(backend.renderer.calls.size(), 1u);
    EXPECT_EQ(backend.renderer.calls[0].what, "A LONG CATEGORY NAME");
}

TEST_F(OutOfViewTest, ChildrenOfAViewportScrolledOffTheScreenAreNotDrawn) {
    view->transform().anchoredPosition = {300, 2000}; // the viewport itself is above the screen
    GameObject* content = MakeBox("content", view, {200, 200}, {400, 400});
    EXPECT_EQ(DrawsOfEntryAt({100, 160}, {200, 80}, content), 0u);
}
