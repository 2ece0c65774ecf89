#pragma once
// One component of a vector by axis index (0 x, 1 y), so layout and scrolling code is written once
// for both axes.
#include "engine/Math.h"

namespace pictavo {

inline float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

} // namespace pictavo
