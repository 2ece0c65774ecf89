#include "engine/ui/Image.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"

namespace pictavo {

Rect Image::FitAspect(const Rect& box, Vector2 textureSize) {
    if (textureSize.x <= 0 || textureSize.y <= 0) return box;
    const float s = std::min(box.width / textureSize.x, box.height / textureSize.y);
    const Vector2 size = textureSize * s;
    return {box.x + (box.width - size.x) / 2, box.y + (box.height - size.y) / 2, size.x, size.y};
}

void Image::SetTintDriver(Button* button) { tintDriver_.Reset(button); }

Color Image::DriverTint() const {
    // The registered driver, or a button on this object that has not run yet.
    const Button* b = tintDriver_.get();
    if (!b || b->TargetImage() != this) b = GetComponent<Button>();
    return b && b->TargetImage() == this ? b->CurrentTint() : Color::White();
}

Color Image::EffectiveColor() const { return color * DriverTint(); }

std::optional<Rect> Image::DrawBounds(const DrawContext& ctx) {
    return ctx.ToPixels(transform().Visual().Apply(transform().rect()));
}

void Image::Draw(DrawContext& ctx) {
    const VisualTransform visual = transform().Visual();
    const Rect r = visual.Apply(transform().rect());
    if (r.width <= 0 || r.height <= 0) return;
    if (pendingSprite_) {
        auto load = std::move(pendingSprite_);
        pendingSprite_ = nullptr;
        sprite = load();
    }
    const Color c = EffectiveColor() * Color{1, 1, 1, ctx.alpha};
    if (c.a <= 0.001f) return;
    Rect px = ctx.ToPixels(r);
    if (!sprite) {
        ctx.renderer.FillRect(px, c);
        return;
    }
    if (slice.Any()) {
        float ppu = slicePixelsPerUnit;
        if (ppu <= 0) {
            if (!warnedPixelsPerUnit_)
                Log::Warning("Image '" + gameObject()->Path() + "': slicePixelsPerUnit must be positive; using 1");
            warnedPixelsPerUnit_ = true;
            ppu = 1;
        }
        // Borders scale with the object (a popping panel keeps its proportions).
        ctx.renderer.DrawTexture(*sprite, px, c, &slice, ctx.scale * visual.scale / ppu);
        return;
    }
    if (preserveAspect) px = FitAspect(px, {float(sprite->width), float(sprite->height)});
    ctx.renderer.DrawTexture(*sprite, px, c);
}

} // namespace pictavo
