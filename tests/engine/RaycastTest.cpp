// Which object a pointer hits: the topmost raycast target in drawing order, never an inactive one
// or one clipped away by a scroll view.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/UiHelpers.h"

using namespace pictavo;
using namespace pictavo::testing;

namespace {
class Raycasts : public EngineFixture {
protected:
    // Raycast takes screen pixels, while the tests think in canvas units, hence the conversion.
    GameObject* HitAt(Vector2 canvas) { return Engine::Get().Raycast(CanvasToPixels(canvas)); }
    // The centre is measured from the parent's bottom-left corner, or from the canvas's without a
    // parent. An Image is a raycast target unless told otherwise, so each such box can be hit.
    GameObject* ImageBox(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
        GameObject* o = MakeBox(name, parent, centre, size);
        o->AddComponent<Image>();
        return o;
    }
};
} // namespace

TEST_F(Raycasts, TopmostTargetInDrawingOrderWins) {
    // On the canvas, back spans x 100..500 and y 300..700, card 200..400 by 400..600, and popup
    // 400..500 by 450..550. The point (460, 510) is thus inside both back and popup, and drawing
    // order has to decide.
    GameObject* back = ImageBox("back", nullptr, {300, 500}, {400, 400});
    GameObject* card = ImageBox("card", back, {200, 200}, {200, 200}); // centred on the back panel
    GameObject* later = ImageBox("popup", nullptr, {450, 500}, {100, 100});
    GameObject* label = MakeBox("label", card, {100, 100}, {200, 200});
    label->AddComponent<Text>()->text = "not a target";
    struct Case { Vector2 at; GameObject* expected; const char* what; };
    const Case cases[] = {
        {{300, 500}, card, "a child is above its parent; a plain label is not a target"},
        {{150, 350}, back, "outside the card"},
        {{460, 510}, later, "a later sibling tree is above"},
        {{10, 10}, nullptr, "nothing there"},
    };
    for (const Case& c : cases) EXPECT_EQ(HitAt(c.at), c.expected) << c.what;

    // The label covers the card exactly, so once it is a target it takes the hit as the card's
    // child.
    label->GetComponent<Text>()->raycastTarget = true;
    EXPECT_EQ(HitAt({300, 500}), label);
    // The label is still marked as a target here; it drops out because its parent is inactive.
    card->SetActive(false);
    EXPECT_EQ(HitAt({300, 500}), back) << "inactive objects and their children are not hit";
    back->GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(HitAt({150, 350}), nullptr);
}

TEST_F(Raycasts, HitsFollowTheVisualRectOfScaledObjects) {
    GameObject* tile = ImageBox("tile", nullptr, {300, 500}, {100, 100});
    tile->transform().localScale = 0.5f; // 275..325 once scaled about its centre
    EXPECT_EQ(HitAt({320, 500}), tile);
    // 340 lies inside the unscaled box, 250..350, so a hit test on the layout rectangle would
    // wrongly find the tile.
    EXPECT_EQ(HitAt({340, 500}), nullptr);
}

TEST_F(Raycasts, ChildrenClippedByAScrollViewAreNotHit) {
    // Viewport y 200..600; a list button straddles its bottom edge at 160..240.
    GameObject* view = MakeBox("view", nullptr, {300, 400}, {600, 400});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = MakeBox("content", view, {300, 200}, {600, 1000});
    scroll->content = content;
    // Spans y 0..200, so at y 180 it overlaps the lower part of the item, and the clip alone
    // decides which of the two is hit.
    GameObject* below = ImageBox("behind", nullptr, {300, 100}, {600, 200});
    below->SetSiblingIndex(0); // drawn first: underneath the scroll view
    GameObject* item = ImageBox("item", content, {300, 300}, {200, 80}); // content starts at y -100
    item->AddComponent<Button>();
    EXPECT_EQ(HitAt({300, 220}), item) << "the visible part takes taps";
    EXPECT_EQ(HitAt({300, 180}), below) << "the clipped part does not";
    scroll->clip = false;
    // Without the clip the item wins at the same point, being drawn after the object behind.
    EXPECT_EQ(HitAt({300, 180}), item);
}
