#pragma once
// The widget kit every screen is built from, the game's and the desktop services' alike: positions,
// the UI art of assets/ui with its nine-slice borders and shadow margins, overlays and backdrops,
// cards, labels, buttons and icons. Colours are the caller's: the game has its palette
// (game/scenes/Palette.h), the desktop services a plain one of their own (engine/local/LocalPalette.h).
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <map>
#include <optional>
#include <string>

namespace pictavo::ui {

// The least side of a button's tappable square, in canvas units: 44 pt (the usual least touch
// target) on a 375 pt-wide phone, whose 600 units across make a unit 0.625 pt.
inline constexpr float kLeastTouchTarget = 72;

// ---- positions -------------------------------------------------------------------------------------
void Place(GameObject* object, Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f});
void Stretch(GameObject* object, float left = 0, float bottom = 0, float right = 0, float top = 0);

// ---- art -------------------------------------------------------------------------------------------
// Loads a picture of assets/ui ("panel.png") with its nine-slice border, if it has one.
Image* SetSprite(Image* image, const std::string& uiFile);
// A border per picture from the text of assets/ui/<file> (slices.json, padding.json), stored as
// [left, top, right, bottom]; read once, on the first picture. A file that is missing or no JSON
// object is logged and gives none; an entry that is not four numbers is logged and left out.
using Borders = std::map<std::string, SliceBorder>;
Borders ParseBorders(const std::optional<std::string>& text, const std::string& file);

// ---- layers ----------------------------------------------------------------------------------------
// A full-screen object under the persistent root, drawn above everything made before it.
GameObject* Overlay(const std::string& name);
// A stretched rectangle of `color` that takes the taps meant for what lies below.
Image* Backdrop(GameObject* parent, const std::string& name, Color color);

// ---- cards -----------------------------------------------------------------------------------------
// A rounded card with the art's soft shadow, which sits outside the rectangle ("Card" child).
GameObject* Panel(GameObject* parent, const std::string& name, Color color = Color::White());
// A flat rounded card (pill.png, no shadow) of the given size, centred unless placed otherwise.
Image* Card(GameObject* parent, const std::string& name, Vector2 size, Color color = Color::White());

// ---- text and buttons ------------------------------------------------------------------------------
// A label that shrinks to fit, down to half its size; placed by the caller.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size,
            Color color = Color::White(), FontStyle font = FontStyle::Bold,
            TextAnchor alignment = TextAnchor::MiddleCenter);
// A raised button (button.png, its shadow outside the rectangle) with a label child "Text".
Button* TextButton(GameObject* parent, const std::string& name, const std::string& text, float size, Color color,
                   Color textColor);
// A flat rounded button (pill.png) with a centred one-line label child "Text".
Button* PillButton(GameObject* parent, const std::string& name, const std::string& text, Color color, Color textColor);
// A round button with an icon child "Icon", `inset` units inside its edge.
Button* IconButton(GameObject* parent, const std::string& name, const std::string& iconFile,
                   Color color = Color::White().WithAlpha(0.18f), Color iconColor = Color::White(), float inset = 12);
// A picture from assets/ui that keeps its aspect and takes no taps.
Image* Icon(GameObject* parent, const std::string& name, const std::string& uiFile, Vector2 size,
            Color tint = Color::White());

// Marks a popup or a screen for the keyboard (FocusScope): Enter presses `primary` when no button
// has the focus ring, Escape presses `cancel`; either may be left out.
FocusScope* KeyScope(GameObject* object, Button* primary, Button* cancel = nullptr);

} // namespace pictavo::ui
