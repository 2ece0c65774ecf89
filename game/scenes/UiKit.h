#pragma once
// Building blocks for the screens: the game's colours and the few kinds of widgets every screen is
// made of (background, panels, buttons, labels, icons, the coin pill). Scenes are code; these keep
// them short and every screen in the same style.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace pictavo::ui {

namespace colors {
inline constexpr Color Indigo = Color::FromBytes(0x2D, 0x1B, 0x69);
inline constexpr Color Violet = Color::FromBytes(0x5B, 0x3F, 0xD1);
inline constexpr Color Gold = Color::FromBytes(0xFF, 0xC8, 0x3D);
inline constexpr Color GoldDark = Color::FromBytes(0xE0, 0xA8, 0x00);
inline constexpr Color Success = Color::FromBytes(0x3D, 0xDC, 0x84);
inline constexpr Color Error = Color::FromBytes(0xD1, 0x3F, 0x4D); // readable as text on white
inline constexpr Color TextDark = Color::FromBytes(0x1E, 0x1B, 0x2E);
inline constexpr Color Locked = Color::FromBytes(0x79, 0x41, 0xD9);
inline constexpr Color Backdrop = Color::FromBytes(0x00, 0x00, 0x00, 0xAA);
inline constexpr Color Soft = Color::FromBytes(0xEE, 0xEA, 0xFB);
inline constexpr Color TextMuted = Color::FromBytes(0x6B, 0x66, 0x80); // small print on white
} // namespace colors

// Loads a picture of assets/ui ("panel.png") with its nine-slice border, if it has one.
Image* SetSprite(Image* image, const std::string& uiFile);

// A full-screen gradient background.
GameObject* Background(GameObject* parent);
// A stretched, semi-transparent backdrop that swallows taps behind a popup.
GameObject* Backdrop(GameObject* parent, const std::string& name);

// A rounded white card with a soft shadow. The shadow sits outside the rectangle.
GameObject* Panel(GameObject* parent, const std::string& name, Color color = Color::White());
// A label with the game's fonts.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size,
            Color color = Color::White(), FontStyle font = FontStyle::Bold,
            TextAnchor alignment = TextAnchor::MiddleCenter);
// A rounded button with a label ("Text" child); gold unless told otherwise.
Button* TextButton(GameObject* parent, const std::string& name, const std::string& text, float size = 28,
                   Color color = colors::Gold, Color textColor = colors::TextDark);
// A round button with an icon.
Button* IconButton(GameObject* parent, const std::string& name, const std::string& iconFile,
                   Color color = Color::White().WithAlpha(0.18f), Color iconColor = Color::White());
// A picture from assets/ui without slices.
Image* Icon(GameObject* parent, const std::string& name, const std::string& uiFile, Vector2 size,
            Color tint = Color::White());

// Marks a popup or a screen for the keyboard (FocusScope): Enter presses `primary` when no button
// has the focus ring, Escape presses `cancel`; either may be left out.
FocusScope* KeyScope(GameObject* object, Button* primary, Button* cancel = nullptr);

// Positions.
void Place(GameObject* object, Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f});
void Stretch(GameObject* object, float left = 0, float bottom = 0, float right = 0, float top = 0);

} // namespace pictavo::ui
