#pragma once
// Fades a whole button (picture, badge and all) while it cannot be pressed, so a hint that was
// used up reads as unavailable at a glance; the button's own tint only reaches its face.
#include "engine/Component.h"

namespace pictavo {

class DimWhenDisabled : public Component {
public:
    float dimmedAlpha = 0.4f;
    void Update() override;
};

} // namespace pictavo
