// An object that grows with the player's text size: its size and its distance from its anchor by
// their shares of the scale, on the axes it is anchored at a point; inside a layout group, frame
// after frame, without compounding; and a size someone sets anew is its new design.
#include "engine/ui/GrowWithText.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/EngineFixture.h"
#include "support/UiHelpers.h"

using namespace pictavo;
using namespace pictavo::testing;

namespace {
class Growing : public EngineFixture {};
} // namespace

TEST_F(Growing, SizeAndPlaceFollowTheTextSizeByTheirShares) {
    GameObject* card = MakeBox("card", nullptr, {300, 500}, {200, 100});
    card->transform().anchoredPosition = {40, -60};
    GrowWithText::On(card, {0.5f, 1}, {0, 2});
    struct Case {
        float scale;
        Vector2 size, position;
    };
    for (const Case& c : {Case{1.5f, {250, 150}, {40, -120}}, Case{1.25f, {225, 125}, {40, -90}}, Case{1, {200, 100}, {40, -60}}}) {
        Text::SetScale(c.scale);
        backend.Frame();
        EXPECT_EQ(card->transform().sizeDelta, c.size) << c.scale;
        EXPECT_EQ(card->transform().anchoredPosition, c.position) << c.scale;
    }
}

TEST_F(Growing, AStretchedAxisFollowsItsParentAlone) {
    GameObject* parent = MakeBox("parent", nullptr, {300, 500}, {400, 300});
    GameObject* row = GameObject::Create("row", parent);
    row->transform().Stretch(10, 0, 10, 0); // stretched across, 100 high at its centre
    row->transform().SetAnchors({0, 0.5f}, {1, 0.5f});
    row->transform().sizeDelta = {-20, 100};
    GrowWithText::On(row, {1, 1});
    Text::SetScale(1.5f);
    backend.Frame();
    EXPECT_EQ(row->transform().sizeDelta, (Vector2{-20, 150}));
}

TEST_F(Growing, RowsOfAColumnGrowOnceNotFrameAfterFrame) {
    GameObject* column = MakeBox("column", nullptr, {300, 500}, {400, 600});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    std::vector<GameObject*> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(MakeBox("row" + std::to_string(i), column, {0, 0}, {300, 80}));
        GrowWithText::On(rows.back());
    }
    Text::SetScale(1.5f);
    backend.Frames(5);
    for (GameObject* row : rows) EXPECT_FLOAT_EQ(row->transform().rect().height, 120);
    // Measured grown in the same frame: each row starts where the one above it ends.
    EXPECT_FLOAT_EQ(rows[0]->transform().VisualRect().y - rows[1]->transform().VisualRect().y, 130);
    Text::SetScale(1);
    backend.Frame();
    for (GameObject* row : rows) EXPECT_FLOAT_EQ(row->transform().rect().height, 80);
}

TEST_F(Growing, ASizeSetAnewIsTheNewDesign) {
    GameObject* list = MakeBox("list", nullptr, {300, 500}, {400, 100});
    GrowWithText::On(list);
    Text::SetScale(1.5f);
    backend.Frame();
    EXPECT_FLOAT_EQ(list->transform().sizeDelta.y, 150);
    list->transform().sizeDelta.y = 300; // the list got longer
    backend.Frame();
    EXPECT_FLOAT_EQ(list->transform().sizeDelta.y, 450);
}
