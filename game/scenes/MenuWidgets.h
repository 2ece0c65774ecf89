#pragma once
// Pieces the game's screens share, built from the widget kit (engine/ui/Widgets.h) in the game's
// colours: the background, the safe-area root of a screen, a label that shows a text of the
// language file, the coin pill and a screen's top bar.
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/data/Records.h"
#include "game/scenes/Palette.h"

#include <string>

namespace pictavo::ui {

// The full-screen gradient background (indigo while its picture is missing).
GameObject* Background(GameObject* parent);
// The gradient background and, over it, a stretched root kept inside the safe area.
GameObject* ScreenRoot(const std::string& safeAreaName = "SafeArea");
// A label whose text comes from the language file (LocalizedText), capitals when asked.
Text* KeyLabel(GameObject* parent, const std::string& name, ElementType key, float size,
               Color color = Color::White(), FontStyle font = FontStyle::Bold, bool upper = false,
               TextAnchor alignment = TextAnchor::MiddleCenter);
// A gold-text button whose label comes from the language file.
Button* KeyButton(GameObject* parent, const std::string& name, ElementType key, float size = 28,
                  Color color = colors::Gold, Color textColor = colors::TextDark, bool upper = false);
// The coin counter: a capsule with the coin icon and the balance label, tagged "coinText" when
// `tagged` (the screens where the balance can change).
Text* CoinPill(GameObject* parent, bool tagged);
// The pressed look (scale 0.94 while held, through the animator's "isPressed").
Button* Pressable(Button* button);
// Adds the click sound and the pressed look to a button.
Button* WithClickSound(Button* button);

// The top bar of a screen: 96 high, at the top of `parent`.
GameObject* TopBar(GameObject* parent);

} // namespace pictavo::ui
