#pragma once
// Children in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup), `spacing` apart,
// in sibling order (left to right, top to bottom).
//
// Sizes: without child control a child keeps its own size on that axis. With control the size is
// the child's LayoutElement preferred size (or its current size), at least its minimum; leftover
// room on the main axis goes to children with a flexible share (all of them, equally, with
// childForceExpand); on the cross axis a flexible or force-expanded child fills the group.
// The block of children is placed by childAlignment when it is smaller than the group; fitting
// makes the group itself as large as its content plus padding instead.
#include "engine/ui/LayoutGroup.h"

namespace pictavo {

class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = false, childForceExpandHeight = false;
    bool fitWidth = false, fitHeight = false; // the group's own size follows its content

    void LayoutChildren() override;
    void UpdateOwnSize() override;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct Item {
        GameObject* child;
        Vector2 size;     // preferred size (main and cross, as x/y of the group)
        float flexMain;   // share of the leftover main-axis room
        bool fillCross;
    };
    Item Measure(GameObject* child) const;
    std::vector<Item>& MeasureAll() const; // the group's own list, kept from frame to frame
    void FitOwnSize(const std::vector<Item>& items);
    void Arrange(std::vector<Item>& items) const;
    float ContentMain(const std::vector<Item>& items) const;
    bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    int MainAxis() const { return vertical_ ? 1 : 0; }
    bool vertical_;
    mutable std::vector<Item> items_;
};

} // namespace pictavo
