#pragma once
// The game's colours, which its screens pass to the widget kit (engine/ui/Widgets.h).
#include "engine/Math.h"

namespace pictavo::ui::colors {

inline constexpr Color Indigo = Color::FromBytes(0x2D, 0x1B, 0x69);
inline constexpr Color Violet = Color::FromBytes(0x5B, 0x3F, 0xD1);
inline constexpr Color Gold = Color::FromBytes(0xFF, 0xC8, 0x3D);
inline constexpr Color Success = Color::FromBytes(0x3D, 0xDC, 0x84);
inline constexpr Color Error = Color::FromBytes(0xD1, 0x3F, 0x4D); // readable as text on white
inline constexpr Color TextDark = Color::FromBytes(0x1E, 0x1B, 0x2E);
inline constexpr Color Locked = Color::FromBytes(0x79, 0x41, 0xD9);
inline constexpr Color Backdrop = Color::FromBytes(0x00, 0x00, 0x00, 0xAA);
inline constexpr Color Soft = Color::FromBytes(0xEE, 0xEA, 0xFB);
inline constexpr Color TextMuted = Color::FromBytes(0x6B, 0x66, 0x80); // small print on white

} // namespace pictavo::ui::colors
