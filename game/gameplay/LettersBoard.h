#pragma once
// Sizes the tile grid when the board is created. On a screen at least twice as tall as it is wide
// (ratio2) the canvas plans for 120 more units of height, which the screen's layout gives to the
// picture.
#include "engine/Component.h"
#include "engine/Math.h"

namespace pictavo {

class LettersBoard : public Component {
public:
    static inline bool ratio2 = false;
    static void ResetClassState() { ratio2 = false; }
    // The one size of a tile, an answer slot and a slot row: nine slots of 60 fill 540 of the 600
    // reference units.
    static constexpr Vector2 kCellSize{60, 85};

    void Awake() override;
};

} // namespace pictavo
