#pragma once
// The hand that shows a new player the first tap: on the game's first board (no puzzle solved in any
// category, puzzle 1) it points from below at the tile that first tap should take, the first free
// tile showing the letter of the first empty slot, and bobs as a finger tapping would. It is seen
// only while the board takes taps, sits under the tiles so the answer rows stay clear, takes no taps
// itself, and goes for good at the first tile tap the board takes (the preference "FirstTapShown").
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

#include <vector>

namespace pictavo {

class GameObject;
class Image;
class Letter;
class LetterField;
struct LevelInfo;
class SaveManager;

class HandPointer : public Component {
public:
    static constexpr const char* DoneKey = "FirstTapShown";
    static constexpr Vector2 kSize{60, 60};
    // From the tile's centre to the hand's: below the tile, the fingertip on its lower half.
    static constexpr Vector2 kOffset{10, -56};
    static constexpr float kBob = 7;          // canvas units up and down
    static constexpr float kBobsPerSecond = 1.4f;

    // The hand is due on this board: nothing solved anywhere, the record's puzzle 1, not dismissed.
    static bool IsDue(const SaveManager* save, const LevelInfo& record);
    // The tile the first tap should take, or none.
    static Letter* Target(const std::vector<LetterField*>& fields, const std::vector<Letter*>& tiles);
    // A hand under `board` (the tile grid), kept out of the grid's layout and drawn over the tiles.
    static HandPointer* Create(GameObject* board);

    // The player has tapped a tile: the hand goes and does not come back, in this run or later.
    void Dismiss();
    bool Shown() const;
    Letter* target() const { return target_.get(); }

    void Update() override;

private:
    void Show(bool shown);

    Image* disc_ = nullptr;
    Image* picture_ = nullptr;
    Weak<Letter> target_;
    float phase_ = 0;
};

} // namespace pictavo
