#pragma once
// Children in a grid of equal cells, filled row by row from the start corner (the letter tiles, the
// level grid). The column count is fixed, follows from a fixed row count, or is as many as fit the
// width (Flexible). Every child is sized to cellSize. The block of cells is placed by
// childAlignment; fitHeight makes the group as tall as its rows (scroll content).
#include "engine/ui/LayoutGroup.h"

namespace pictavo {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };

    Vector2 cellSize{100, 100};
    Vector2 spacing{};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    Corner startCorner = Corner::UpperLeft;
    bool fitHeight = false;

    void LayoutChildren() override;
    void UpdateOwnSize() override;
    // Columns and rows used for `childCount` children in the current rectangle.
    int Columns(int childCount) const;
    int Rows(int childCount) const;

private:
    int ConstraintCount() const;
    Vector2 BlockSize(int childCount) const;
    bool Valid();
    bool warned_ = false;
};

} // namespace pictavo
