#pragma once
// The colours of what the desktop services draw over every scene (ads, alerts, the rating prompt,
// toasts): a plain, system-like look of their own, so they read as the platform's, not the game's.
#include "engine/Math.h"

namespace pictavo::local::colors {

inline constexpr Color Ink = Color::FromBytes(0x1E, 0x1B, 0x2E);
inline constexpr Color Muted = Color::FromBytes(0x5F, 0x5C, 0x70);
inline constexpr Color Paper = Color::FromBytes(0xF4, 0xF4, 0xF6);
inline constexpr Color Line = Color::FromBytes(0xD6, 0xD5, 0xDE);
inline constexpr Color Action = Color::FromBytes(0x1D, 0x69, 0xDF);
inline constexpr Color Gold = Color::FromBytes(0xF5, 0xB7, 0x00);      // the "Ad" badge, stars, progress
inline constexpr Color ClipBackdrop = Color::FromBytes(0x0B, 0x0B, 0x10); // behind the stand-in video
inline constexpr Color ClipCard = Color::FromBytes(0x2A, 0x2A, 0x36);

} // namespace pictavo::local::colors
