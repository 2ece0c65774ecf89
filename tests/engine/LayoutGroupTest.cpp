// Rows, columns and grids: positions and sizes from padding, spacing, alignment, size control,
// flexible shares, fitting the group to its content, and children that opt out.
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/EngineFixture.h"
#include "support/UiHelpers.h"

using namespace pictavo;
using pictavo::testing::MakeBox;

namespace {
// Makes one group at a time and keeps it in `group`, where AddChildren puts the children.
// MakeGroup therefore comes first, and again after every Reset, which leaves the old pointer
// stale.
class Layouts : public pictavo::testing::EngineFixture {
protected:
    // A group object with its rectangle at x 0..size.x, y 0..size.y of the canvas.
    template <class G>
    G* MakeGroup(Vector2 size) {
        group = GameObject::Create("group");
        group->transform().Place({0, 0}, {0, 0}, size, {0, 0});
        return group->AddComponent<G>();
    }
    std::vector<GameObject*> AddChildren(int n, Vector2 size) {
        std::vector<GameObject*> out;
        // The children start at the same spot, so where they differ afterwards is the work of the
        // layout.
        for (int i = 0; i < n; ++i) out.push_back(MakeBox(std::to_string(i), group, {0, 0}, size));
        return out;
    }
    static LayoutElement* Element(GameObject* o) { return o->AddComponent<LayoutElement>(); }
    GameObject* group = nullptr;
};
} // namespace

TEST_F(Layouts, RowPlacesChildrenByPaddingSpacingAndAlignment) {
    // Three 60 × 85 slots 10 apart in a 400 × 100 row with 5 of padding: the block is 200 wide.
    struct Case { TextAnchor alignment; float firstX, y; };
    // Inside the padding 390 x 90 is free. Upper left starts at x 5 with y 100 - 5 - 85 = 10; the
    // middle at 5 + (390 - 200) / 2 = 100 with y 5 + (90 - 85) / 2 = 7.5; lower right at 400 - 5 -
    // 200 = 195 with y 5.
    const Case cases[] = {{TextAnchor::UpperLeft, 5, 10}, {TextAnchor::MiddleCenter, 100, 7.5f}, {TextAnchor::LowerRight, 195, 5}};
    for (const Case& c : cases) {
        // Each alignment gets a new group, so no position is left over from the case before.
        Engine::Get().Reset();
        auto* row = MakeGroup<HorizontalLayoutGroup>({400, 100});
        row->padding = {5, 5, 5, 5};
        row->spacing = 10;
        row->childAlignment = c.alignment;
        const auto slots = AddChildren(3, {60, 85});
        Engine::Get().Layout();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(slots[size_t(i)]->transform().rect(), (Rect{c.firstX + 70.f * float(i), c.y, 60, 85})) << int(c.alignment) << " slot " << i;
    }
}

TEST_F(Layouts, ColumnStretchesCardsToItsWidthAndFitsItsHeight) {
    // A category list: pinned to the top of the canvas, as tall as its cards.
    auto* list = MakeGroup<VerticalLayoutGroup>({0, 0});
    // The anchors span the canvas from side to side along its top edge, so the width comes from
    // the canvas. With the pivot on the upper edge, a change of height moves only the lower edge.
    group->transform().anchorMin = {0, 1};
    group->transform().anchorMax = {1, 1};
    group->transform().pivot = {0.5f, 1};
    group->transform().anchoredPosition = {0, 0};
    list->padding = {24, 24, 24, 24};
    list->spacing = 16;
    // Control lets the group set the width of a card, and expanding gives the card the whole
    // width. Heights are not controlled, so the cards keep their 150.
    list->childControlWidth = true;
    list->childForceExpandWidth = true;
    list->fitHeight = true;
    const auto cards = AddChildren(3, {100, 150});
    Engine::Get().Layout();
    const float top = Engine::Get().CanvasSize().y;
    // 48 of padding, 450 of cards and 32 of spacing: 530 in place of the height of 0 it began
    // with.
    EXPECT_FLOAT_EQ(group->transform().rect().height, 24 * 2 + 150 * 3 + 16 * 2);
    // Fitting the height must leave the list hanging from the top of the canvas.
    EXPECT_FLOAT_EQ(group->transform().rect().max().y, top);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cards[size_t(i)]->transform().rect(), (Rect{24, top - 24 - 166.f * float(i) - 150, 552, 150})) << i;
}

TEST_F(Layouts, ControlledSizesUsePreferredMinimumAndFlexibleShares) {
    auto* row = MakeGroup<HorizontalLayoutGroup>({400, 100});
    row->childControlWidth = true;
    row->childControlHeight = true;
    const auto c = AddChildren(4, {50, 50});
    auto* a = Element(c[0]);
    a->preferredWidth = 100;
    a->flexibleWidth = 1;
    a->preferredHeight = 40;
    auto* b = Element(c[1]);
    // No preferred width is set, so this child's base is its own 50, to which the flexible share
    // is added.
    b->flexibleWidth = 2;
    b->flexibleHeight = 1; // fills the row's height
    Element(c[2])->minWidth = 80; // larger than its own 50
    Engine::Get().Layout();
    // 100 + 50 + 80 + 50 = 280 of 400: the 120 left over goes 1:2 to the flexible ones.
    EXPECT_EQ(c[0]->transform().rect(), (Rect{0, 60, 140, 40}));
    // The first child gets 100 + 40 and this one 50 + 80. The left edges follow as 0, 140, 270 and
    // 350, and the last child ends exactly at 400. Across the row, this one fills the 100 of
    // height, while the others keep their 40 or 50 and sit at the top.
    EXPECT_EQ(c[1]->transform().rect(), (Rect{140, 0, 130, 100}));
    EXPECT_EQ(c[2]->transform().rect(), (Rect{270, 50, 80, 50}));
    EXPECT_EQ(c[3]->transform().rect(), (Rect{350, 50, 50, 50}));
}

TEST_F(Layouts, IgnoredAndInactiveChildrenDoNotTakePart) {
    auto* row = MakeGroup<HorizontalLayoutGroup>({400, 100});
    row->spacing = 10;
    const auto c = AddChildren(3, {60, 85});
    c[0]->SetActive(false);
    Element(c[1])->ignoreLayout = true;
    c[1]->transform().anchoredPosition = {300, 50};
    // Taken before the layout runs, to show that a child which opts out keeps the place the caller
    // gave it.
    const Rect pinned = c[1]->transform().rect();
    Engine::Get().Layout();
    EXPECT_EQ(c[1]->transform().rect(), pinned);
    // The third child takes the first slot. The other two leave neither a gap nor spacing behind;
    // y is 100 - 85 = 15.
    EXPECT_EQ(c[2]->transform().rect(), (Rect{0, 15, 60, 85}));
    c[0]->SetActive(true);
    Engine::Get().Layout();
    // The first child is back in the first slot, so this one moves by 60 + 10. The ignored child
    // between them still counts for nothing.
    EXPECT_EQ(c[2]->transform().rect(), (Rect{70, 15, 60, 85}));
}

TEST_F(Layouts, NestedFittingGroupsSettleInOnePass) {
    auto* column = MakeGroup<VerticalLayoutGroup>({300, 10});
    column->spacing = 5;
    column->fitHeight = true;
    column->fitWidth = true;
    std::vector<GameObject*> rows;
    for (int r = 0; r < 2; ++r) {
        // The rows start at 1 x 1. The column can only be right if they are fitted to their slots
        // before it measures them.
        GameObject* rowObject = MakeBox("row" + std::to_string(r), group, {0, 0}, {1, 1});
        auto* row = rowObject->AddComponent<HorizontalLayoutGroup>();
        row->spacing = 10;
        row->fitWidth = row->fitHeight = true;
        // Three slots in the first row and two in the second, so the column's width has to come
        // from the wider row.
        for (int i = 0; i < 3 - r; ++i) MakeBox("slot", rowObject, {0, 0}, {60, 85});
        rows.push_back(rowObject);
    }
    // A single call has to settle both levels; a second one would hide a column that had measured
    // the old row sizes.
    Engine::Get().Layout();
    // Width 3 * 60 + 2 * 10 = 200, height 2 * 85 + 5 = 175. The second row needs only 2 * 60 + 10
    // = 130.
    EXPECT_EQ(group->transform().rect(), (Rect{0, 0, 200, 175}));
    EXPECT_EQ(rows[0]->transform().rect(), (Rect{0, 90, 200, 85}));
    EXPECT_EQ(rows[1]->transform().rect(), (Rect{0, 0, 130, 85}));
    EXPECT_EQ(rows[1]->GetChild(1)->transform().rect(), (Rect{70, 0, 60, 85}));
}

TEST_F(Layouts, ChildPivotIsKeptSoScaleAnimationsGrowFromTheCentre) {
    MakeGroup<HorizontalLayoutGroup>({400, 100});
    const auto c = AddChildren(1, {60, 85});
    c[0]->transform().localScale = 0.5f;
    Engine::Get().Layout();
    EXPECT_EQ(c[0]->transform().pivot, (Vector2{0.5f, 0.5f}));
    // VisualRect includes the scale and rect does not. Their centres agree only while the child
    // scales about its middle; a pivot moved to a corner would pull the half-size picture towards
    // that corner.
    EXPECT_EQ(c[0]->transform().VisualRect().center(), c[0]->transform().rect().center());
}

TEST_F(Layouts, GridFillsRowsFromTheUpperLeftAndFitsItsHeight) {
    // The level grid: two columns of 279 × 190, centred in a 600-wide scroll content.
    auto* grid = MakeGroup<GridLayoutGroup>({600, 10});
    grid->cellSize = {279, 190};
    grid->spacing = {10, 20};
    grid->padding = {5, 5, 5, 5};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = TextAnchor::UpperCenter;
    grid->fitHeight = true;
    // The 10 x 10 given here does not matter: a grid sets every child to the cell size.
    const auto cells = AddChildren(5, {10, 10});
    Engine::Get().Layout();
    // Five cells in two columns need three rows, the last of them half empty: 10 + 570 + 40 = 620.
    const float height = 5 * 2 + 3 * 190 + 2 * 20;
    EXPECT_FLOAT_EQ(group->transform().rect().height, height);
    for (int i = 0; i < 5; ++i) {
        const float x = 16 + 289.f * float(i % 2); // (590 - 568) / 2 = 11 after the padding of 5
        // Rows count down from the top, one step being 190 + 20. The first row lies at 620 - 5 -
        // 190 = 425.
        const float y = height - 5 - 210.f * float(i / 2) - 190;
        EXPECT_EQ(cells[size_t(i)]->transform().rect(), (Rect{x, y, 279, 190})) << i;
    }
}

TEST_F(Layouts, GridColumnCountsAndStartCorners) {
    struct Case {
        GridLayoutGroup::Constraint constraint;
        int count;
        GridLayoutGroup::Corner corner;
        int columns;
        Vector2 firstCellMin; // of the first child
    };
    using C = GridLayoutGroup::Constraint;
    using K = GridLayoutGroup::Corner;
    // 5 tiles of 60 × 85, 10 apart, in a 400 × 300 box (Flexible: 5 columns fit 400).
    const Case cases[] = {
        {C::Flexible, 0, K::UpperLeft, 5, {0, 215}},
        {C::FixedColumnCount, 3, K::UpperLeft, 3, {0, 215}},
        {C::FixedRowCount, 2, K::UpperLeft, 3, {0, 215}},
        {C::FixedColumnCount, 3, K::UpperRight, 3, {140, 215}},
        {C::FixedColumnCount, 3, K::LowerLeft, 3, {0, 120}},
        {C::FixedColumnCount, 9, K::UpperLeft, 5, {0, 215}}, // never more columns than children
    };
    // Flexible fits (400 + 10) / (60 + 10) = 5 whole columns. Two fixed rows need 5 / 2 rounded
    // up, so 3 columns.
    for (const Case& c : cases) {
        Engine::Get().Reset();
        auto* grid = MakeGroup<GridLayoutGroup>({400, 300});
        grid->cellSize = {60, 85};
        grid->spacing = {10, 10};
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        grid->startCorner = c.corner;
        const auto tiles = AddChildren(5, {1, 1});
        Engine::Get().Layout();
        EXPECT_EQ(grid->Columns(5), c.columns) << int(c.constraint) << " " << c.count;
        // Three columns are 200 wide and two rows 180 high, and the block stays in the upper left.
        // The start corner picks the cell inside the block: upper right gives x 140, and lower
        // left gives y 300 - 180 = 120 instead of 215.
        EXPECT_EQ(tiles[0]->transform().rect().min(), c.firstCellMin) << int(c.constraint) << " " << c.count << " corner " << int(c.corner);
    }
}

TEST_F(Layouts, GridWithBadSettingsIsLoggedAndHarmless) {
    auto* grid = MakeGroup<GridLayoutGroup>({400, 300});
    grid->cellSize = {0, 85};
    const auto tiles = AddChildren(2, {30, 30});
    const Rect before = tiles[1]->transform().rect();
    // Two frames, so that the layout meets the bad setting again: the message must still be logged
    // only once, and the children stay where they were.
    backend.Frames(2);
    EXPECT_EQ(tiles[1]->transform().rect(), before);
    EXPECT_EQ(Log::Count("cellSize must be positive"), 1);

    Engine::Get().Reset();
    grid = MakeGroup<GridLayoutGroup>({400, 300});
    grid->cellSize = {60, 85};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 0;
    const auto column = AddChildren(2, {30, 30});
    Engine::Get().Layout();
    EXPECT_TRUE(Log::Contains("constraintCount must be at least 1"));
    // The count of 0 is treated as 1, so the second child goes below the first: 300 - 2 * 85 =
    // 130.
    EXPECT_EQ(column[1]->transform().rect().min(), (Vector2{0, 130})); // one column
}
