#pragma once
// A picture or a plain coloured rectangle, tinted by `color` (alpha included). A nine-slice border
// keeps panel corners crisp at any size; preserveAspect fits the picture inside the rectangle.
// A Button that targets this image adds its pressed/disabled tint at draw time, on top of `color`,
// so game code can keep changing `color` (a locked cell, a dimmed button) without fighting it.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Renderer.h"

#include <functional>

namespace pictavo {

class Button;

class Image : public Component {
public:
    TexturePtr sprite;        // nothing: a plain rectangle in `color`
    Color color = Color::White();
    bool preserveAspect = false;
    SliceBorder slice;        // texture pixels
    float slicePixelsPerUnit = 2; // texture pixels per canvas unit of the border (art drawn at 2x)
    bool raycastTarget = true;

    void Draw(DrawContext& ctx) override;
    std::optional<Rect> DrawBounds(const DrawContext& ctx) override; // its rectangle: nothing drawn outside
    bool IsRaycastTarget() const override { return raycastTarget; }

    // The colour drawn before the subtree alpha: `color` times the driving button's tint.
    Color EffectiveColor() const;
    // Called by a Button whose target this image is.
    void SetTintDriver(Button* button);

    // `sprite` made by `load` the first time the image is drawn, not now: the cards of a long list
    // that are never scrolled into view never read their pictures. `load` may change the image (its
    // colour when there is no picture); it runs once.
    void SetSpriteWhenDrawn(std::function<TexturePtr()> load) { pendingSprite_ = std::move(load); }
    bool SpritePending() const { return bool(pendingSprite_); }

    // Where a picture of `textureSize` goes inside `box` when its aspect is kept (centred).
    static Rect FitAspect(const Rect& box, Vector2 textureSize);

private:
    Color DriverTint() const;
    Weak<Button> tintDriver_;
    std::function<TexturePtr()> pendingSprite_;
    bool warnedPixelsPerUnit_ = false;
};

} // namespace pictavo
