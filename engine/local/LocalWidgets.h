#pragma once
// The few widgets the desktop services draw over every scene: an overlay under the root that
// survives scene loads, a backdrop that swallows taps, a card, labels and buttons. They keep a plain,
// system-like style of their own so they read as the platform's, not the game's.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace pictavo::local {

namespace colors {
inline constexpr Color Ink = Color::FromBytes(0x1E, 0x1B, 0x2E);
inline constexpr Color Muted = Color::FromBytes(0x5F, 0x5C, 0x70);
inline constexpr Color Paper = Color::FromBytes(0xF4, 0xF4, 0xF6);
inline constexpr Color Line = Color::FromBytes(0xD6, 0xD5, 0xDE);
inline constexpr Color Action = Color::FromBytes(0x1D, 0x69, 0xDF);
inline constexpr Color Dim = Color::FromBytes(0x00, 0x00, 0x00, 0xAA);
inline constexpr Color Gold = Color::FromBytes(0xF5, 0xB7, 0x00);      // the "Ad" badge, stars, progress
inline constexpr Color ClipBackdrop = Color::FromBytes(0x0B, 0x0B, 0x10); // behind the stand-in video
inline constexpr Color ClipCard = Color::FromBytes(0x2A, 0x2A, 0x36);
} // namespace colors

// A full-screen object under the persistent root, drawn above everything made before it.
GameObject* Overlay(const std::string& name);
// A stretched rectangle that takes the taps meant for what lies below.
Image* Backdrop(GameObject* parent, Color color = colors::Dim);
// A rounded card of the given size, centred unless placed otherwise.
Image* Card(GameObject* parent, const std::string& name, Vector2 size, Color color = Color::White());
Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size,
            Color color = colors::Ink, FontStyle font = FontStyle::Regular);
// A rounded button with a centred label child named "Text".
Button* TextButton(GameObject* parent, const std::string& name, const std::string& text,
                   Color color = colors::Action, Color textColor = Color::White());
// A round dark button with the close icon.
Button* CloseButton(GameObject* parent, const std::string& name);
// Makes an overlay a popup for the keyboard: Enter presses `primary`, Escape presses `cancel`.
FocusScope* KeyScope(GameObject* overlay, Button* primary, Button* cancel);

} // namespace pictavo::local
