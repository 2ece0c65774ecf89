#pragma once
// An object that grows with the player's text size (Text::Scale), so a row, a button or a card
// laid out for 100 % makes room for its labels: at a scale s, on each axis, its size is its
// designed size times 1 + grow × (s − 1), and its distance from its anchor the designed one times
// 1 + spread × (s − 1). A card whose labels and their places spread with it keeps them apart as
// they grow. Only an axis on which the object is anchored at a point grows (a stretched one
// follows its parent). The designed values are what the object had when first laid out, or
// whatever someone else set since.
#include "engine/Component.h"
#include "engine/Math.h"

namespace pictavo {

class GameObject;

class GrowWithText : public Component {
public:
    Vector2 grow{0, 1};
    Vector2 spread{0, 0};

    // Adds one to `object` (height only, unless told) and returns it.
    static GrowWithText* On(GameObject* object, Vector2 grow = {0, 1}, Vector2 spread = {0, 0});

    void LayoutChildren() override { Apply(); }
    // Sizes and places the object for the current text size; a layout group calls it on its
    // children before it measures them.
    void Apply();

private:
    bool captured_ = false;
    Vector2 size_{}, position_{};       // as designed
    Vector2 setSize_{}, setPosition_{}; // as this last set them
};

} // namespace pictavo
