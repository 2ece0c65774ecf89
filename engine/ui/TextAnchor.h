#pragma once
// Where a block sits inside a rectangle: text in its label, children in a layout group.
namespace pictavo {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// 0 for left/upper, 0.5 for centre/middle, 1 for right/lower.
constexpr float HorizontalFraction(TextAnchor a) { return float(int(a) % 3) / 2.f; }
constexpr float VerticalFractionFromTop(TextAnchor a) { return float(int(a) / 3) / 2.f; }

} // namespace pictavo
