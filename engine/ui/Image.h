#pragma once
// A picture or a plain coloured rectangle, tinted by `color` (alpha included). A nine-slice border
// keeps panel corners crisp at any size; preserveAspect fits the picture inside the rectangle.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Renderer.h"

namespace pictavo {

class Image : public Component {
public:
    TexturePtr sprite;        // nothing: a plain rectangle in `color`
    Color color = Color::White();
    bool preserveAspect = false;
    SliceBorder slice;        // texture pixels
    float slicePixelsPerUnit = 2; // texture pixels per canvas unit of the border (art drawn at 2x)
    bool raycastTarget = true;

    void Draw(DrawContext& ctx) override;
    bool IsRaycastTarget() const override { return raycastTarget; }
};

} // namespace pictavo
