#pragma once
// The canvas of a screen: its object fills the whole canvas, and it tells how the canvas maps to the
// screen. The canvas is matched on width: it is always 600 units wide and one unit is
// screen width / 600 pixels; a taller phone gets more canvas height, never wider content.
// referenceResolution is the height the screens were designed for; a screen that plans for taller
// phones may grow its height (by 120, say) and compare with ExtraHeight().
#include "engine/Component.h"
#include "engine/Math.h"

namespace pictavo {

class CanvasScaler : public Component {
public:
    Vector2 referenceResolution{600, 1067};

    // Output pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas in units: 600 wide, as tall as the screen's aspect makes it.
    Vector2 CanvasSize() const;
    // Canvas height beyond the reference height (negative on a squatter screen).
    float ExtraHeight() const { return CanvasSize().y - referenceResolution.y; }

    void LayoutChildren() override;

private:
    bool warnedWidth_ = false;
};

} // namespace pictavo
