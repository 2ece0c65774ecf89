// Layout rectangles: anchors, pivots, stretching with margins, nesting, scales, and world positions.
#include "support/EngineFixture.h"
#include "support/UiHelpers.h"

using namespace pictavo;

namespace {
class RectLayout : public pictavo::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        parent = GameObject::Create("panel");
        // The arguments are anchor, position, size and pivot. With anchor and pivot both at the
        // bottom-left, the position is simply the panel's corner.
        parent->transform().Place({0, 0}, {100, 200}, {400, 300}, {0, 0}); // x 100..500, y 200..500
    }
    GameObject* parent = nullptr;
};
} // namespace

TEST_F(RectLayout, AnchorsPivotsAndStretch) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;
    };
    // The size is the span between the anchors plus sizeDelta, and the pivot is placed at the
    // matching point of that span plus the position. For the top bar the span is 400 × 0 at y 500,
    // so the size is 380 × 60. Its pivot lands at (300, 490), which puts the corner at (300 - 190,
    // 490 - 60) = (110, 430).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 325, 100, 50}},
        {"top-right corner inset", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 40}, {440, 440, 50, 40}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}, {105, 205, 10, 10}},
        {"top bar, full width less margins", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 60}, {110, 430, 380, 60}},
        {"middle half column", {0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 200, 200, 300}},
        {"pivot top-left at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {300, 300, 100, 50}},
    };
    for (const Case& c : cases) {
        GameObject* child = GameObject::Create(c.what, parent);
        RectTransform& t = child->transform();
        t.SetAnchors(c.anchorMin, c.anchorMax);
        t.pivot = c.pivot;
        t.anchoredPosition = c.position;
        t.sizeDelta = c.sizeDelta;
        // Read with no frame in between: a changed anchor, pivot or size shows in rect() at once.
        EXPECT_EQ(t.rect(), c.expected) << c.what;
    }
}

TEST_F(RectLayout, StretchWithMarginsNestsAndFollowsTheParent) {
    GameObject* child = GameObject::Create("child", parent);
    // The margins are left, bottom, right and top: the width is 400 - 10 - 30 = 360 and the height
    // 300 - 20 - 40 = 240.
    child->transform().Stretch(10, 20, 30, 40);
    GameObject* grandchild = GameObject::Create("grandchild", child);
    grandchild->transform().Stretch(5, 5, 5, 5);
    EXPECT_EQ(child->transform().rect(), (Rect{110, 220, 360, 240}));
    EXPECT_EQ(grandchild->transform().rect(), (Rect{115, 225, 350, 230}));
    // Margins stay fixed while the parent shrinks: the child becomes 160 × 40 and the grandchild,
    // 5 less on each side, 150 × 30.
    parent->transform().sizeDelta = {200, 100};
    EXPECT_EQ(grandchild->transform().rect(), (Rect{115, 225, 150, 30}));
    grandchild->transform().SetSize({40, 10}); // keeps the stretch anchors, changes the margins
    EXPECT_EQ(grandchild->transform().rect().size(), (Vector2{40, 10}));
}

TEST_F(RectLayout, ScaleAboutThePivotMovesTheVisualRectOfTheSubtree) {
    GameObject* child = GameObject::Create("child", parent);
    child->transform().Place({0, 0}, {0, 0}, {100, 100}, {0, 0}); // x 100..200, y 200..300
    parent->transform().localScale = 0.5f;                        // about the panel's pivot (100, 200)
    // rect() is the layout before scaling, so the panel's scale leaves it alone; VisualRect()
    // applies the scales of the object and its ancestors.
    EXPECT_EQ(child->transform().rect(), (Rect{100, 200, 100, 100}));
    EXPECT_EQ(child->transform().VisualRect(), (Rect{100, 200, 50, 50}));
    child->transform().pivot = {1, 1};
    child->transform().anchoredPosition = {100, 100}; // same rect, pivot at its top-right (200, 300)
    EXPECT_EQ(child->transform().rect(), (Rect{100, 200, 100, 100}));
    child->transform().localScale = 2; // 0..200 × 100..300, then halved about the panel's pivot
    // The child's own scale comes first, then the panel's: x 0..200 becomes 50..150 about 100, and
    // y 100..300 becomes 150..250 about 200.
    EXPECT_EQ(child->transform().VisualRect(), (Rect{50, 150, 100, 100}));
}

TEST_F(RectLayout, WorldPositionIsHundredthsOfCanvasUnitsFromTheCentre) {
    // The default canvas is 600 × 1067: its centre is (300, 533.5).
    GameObject* child = GameObject::Create("child", parent);
    child->transform().Place({0, 0}, {0, 0}, {20, 20});
    child->transform().SetPosition({1, 2, 0});
    // One world unit is 100 canvas units: 300 + 100 = 400 and 533.5 + 200 = 733.5.
    EXPECT_EQ(child->transform().rect().center(), (Vector2{400, 733.5f}));
    parent->transform().localScale = 2;
    // Setting a world position has to undo the panel's scale. World x -1 is canvas x 200, which,
    // doubled about the panel's pivot at 100, needs a layout x of 150. Hence the check on
    // VisualRect() and not on rect().
    child->transform().SetPosition({-1, 0, 0});
    const Vector3 p = child->transform().position();
    EXPECT_NEAR(p.x, -1, 1e-5);
    EXPECT_NEAR(p.y, 0, 1e-5);
    EXPECT_NEAR(child->transform().VisualRect().center().x, 200, 1e-3);
}
