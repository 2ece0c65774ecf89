#pragma once
// The level grid of "PuzzlesScene": every puzzle of the current category as a cell of a scrolling
// two-column grid, each with its number. Solved cells show the picture and a check and open the share panel; the current
// cell shows the picture, glows and starts the puzzle; later cells are locked, violet, with a lock.
// The grid is rebuilt from the saved progress every time it is shown.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Prefab.h"
#include "engine/Renderer.h"
#include "game/data/Records.h"

#include <string>
#include <vector>

namespace pictavo {

class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;

class GridLevelPopup : public Component {
public:
    static inline std::string currentDir; // the category shown
    static void ResetClassState() { currentDir.clear(); }
    std::vector<TaskExample> tasks;       // puzzle n is tasks[n - 1]

    // The cell: root image (background) + button; children by index: 0 picture, 1 solved mark,
    // 2 the pictograph line (imageText) over the picture, 3 lock mark; and, when it has one, a
    // "Number" badge whose label shows the puzzle's number.
    Prefab gridCellTemplate;
    Prefab currentGlow; // drawn behind the current cell, kGlowMargin larger on every side
    Button* backBtn = nullptr;
    ScrollRect* ScrollView = nullptr;
    RectTransform* viewPortTransfrom = nullptr;
    Prefab container;                  // the cell container, with a grid layout group
    GameObject* newContainer = nullptr; // the copy of this showing
    Text* coinsText = nullptr;
    Text* titleText = nullptr;         // shows the category's name in capitals
    GameObject* sharePanel = nullptr;  // carries a SharePanel, inactive until a solved cell is tapped
    // A tap on a solved cell, after the share panel is shown: the scene fills the panel with the
    // puzzle and its picture.
    Event<const TaskExample&, TexturePtr> OnSolvedPuzzleTapped;

    static constexpr const char* kLockedColor = "#7941D9";
    static constexpr float kCellWidth = 279, kCellHeight = 190;
    static constexpr float kGlowMargin = 8;
    static constexpr float kShakeX = 0.1f, kShakeTime = 0.3f; // world units along x, seconds

    void OnEnable() override;
    void OnDisable() override;

    // The cells of this showing, in puzzle order.
    const std::vector<GameObject*>& cells() const { return cells_; }

private:
    void SpawnCell(int a, int c);
    void PlaceGlow(GameObject* cell);
    void ShowCurrentCell(int current);
    TexturePtr LoadThumbnail(int number); // "<category>/small/<n>", else the picture itself
    TexturePtr LoadPicture(int number);
    void OnSolvedTap(int a, TexturePtr sprite);
    void OnCurrentTap();
    void OnLockedTap(GameObject* cell);
    std::vector<GameObject*> cells_;
    Event<>::Id backListener_ = 0;
};

} // namespace pictavo
