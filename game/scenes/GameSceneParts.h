#pragma once
// The pieces the gameplay scene is built from. GameScene.cpp builds the board screen and wires the
// gameplay components; GameScenePopups.cpp builds the hint popup, the earn-coins panel and the
// level-complete panel.
#include "engine/Math.h"

#include <array>
#include <string>

namespace pictavo {

class Button;
class CategoryCompletePanel;
class GameConfig;
class GameObject;
class HintPopup;
class Image;
class LevelCompletePanel;
class ParticleBurst;
class Text;
class UIManager;

namespace gamescene {

inline constexpr float kTopBarHeight = 96;

// A popup: a full-screen root with a backdrop and a card holder ("Card") of the given size, whose
// body ("Body") pops in each time the popup shows. The root starts hidden.
struct Popup {
    GameObject* root = nullptr;
    GameObject* holder = nullptr;
    GameObject* body = nullptr;
};
// `textGrowth`: the share of the text size's growth the card's height takes (GrowWithText).
Popup MakePopup(GameObject* parent, const std::string& name, Vector2 cardSize, float textGrowth = 0);
// A round close button in the card's top-right corner (its listeners are the caller's).
Button* CloseButton(GameObject* body);
// A wide violet button with the video icon (the watch-an-ad offers).
Button* VideoButton(GameObject* parent, const std::string& name, const std::string& label);

// A burst of confetti in the game's colours, each piece falling for about `lifetime` seconds.
ParticleBurst* Confetti(GameObject* parent, float lifetime);

HintPopup* BuildHintPopup(GameObject* canvas, Popup& popup);
Popup BuildEarnCoinsPanel(GameObject* canvas);
LevelCompletePanel* BuildLevelCompletePanel(GameObject* canvas, GameObject*& holder);
// The celebration of a finished category, over the level-complete panel.
CategoryCompletePanel* BuildCategoryCompletePanel(GameObject* canvas, GameObject*& holder);
// The gameplay screen's timings from the "timings" of game.json: each named value that the file
// gives replaces the built-in one; a name the screen does not know is logged.
void ApplyTimings(UIManager& screen, const GameConfig& config);

} // namespace gamescene
} // namespace pictavo
