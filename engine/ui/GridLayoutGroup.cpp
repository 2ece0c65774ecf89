#include "engine/ui/GridLayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

#include <cmath>

namespace pictavo {

int GridLayoutGroup::ConstraintCount() const { return std::max(1, constraintCount); }

int GridLayoutGroup::Columns(int n) const {
    if (n <= 0) return 0;
    switch (constraint) {
    case Constraint::FixedColumnCount: return std::min(ConstraintCount(), n);
    case Constraint::FixedRowCount: return (n + ConstraintCount() - 1) / ConstraintCount();
    case Constraint::Flexible: break;
    }
    const float width = transform().rect().width - padding.Horizontal();
    const int fit = int(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
    return std::clamp(fit, 1, n);
}

int GridLayoutGroup::Rows(int n) const {
    const int columns = Columns(n);
    return columns > 0 ? (n + columns - 1) / columns : 0;
}

bool GridLayoutGroup::Valid() {
    const bool sizeOk = cellSize.x > 0 && cellSize.y > 0;
    const bool countOk = constraint == Constraint::Flexible || constraintCount >= 1;
    if ((!sizeOk || !countOk) && !warned_) {
        Log::Warning("GridLayoutGroup on '" + gameObject()->Path() + "': " +
                     (sizeOk ? "constraintCount must be at least 1; using 1" : "cellSize must be positive; children left as they are"));
        warned_ = true;
    }
    return sizeOk;
}

Vector2 GridLayoutGroup::BlockSize(int n) const {
    const int columns = Columns(n), rows = Rows(n);
    return {columns * cellSize.x + std::max(0, columns - 1) * spacing.x, rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::UpdateOwnSize() {
    if (fitHeight && Valid()) SetOwnSize(1, BlockSize(int(ArrangedChildren().size())).y + padding.Vertical());
}

void GridLayoutGroup::LayoutChildren() {
    if (!Valid()) return;
    UpdateOwnSize();
    const std::vector<GameObject*>& children = ArrangedChildren();
    const int n = int(children.size());
    if (n == 0) return;
    const int columns = Columns(n), rows = Rows(n);
    const Vector2 block = BlockSize(n);

    const Vector2 available = transform().rect().size() - Vector2{padding.Horizontal(), padding.Vertical()};
    const Vector2 origin{padding.left + (available.x - block.x) * HorizontalFraction(childAlignment),
                         padding.top + (available.y - block.y) * VerticalFractionFromTop(childAlignment)};
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        const int column = fromRight ? columns - 1 - i % columns : i % columns;
        const int row = fromBottom ? rows - 1 - i / columns : i / columns;
        const Vector2 offset = origin + Vector2{column * (cellSize.x + spacing.x), row * (cellSize.y + spacing.y)};
        PlaceChild(children[size_t(i)], offset, cellSize);
    }
}

} // namespace pictavo
