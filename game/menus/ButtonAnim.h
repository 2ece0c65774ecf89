#pragma once
// The pressed look of a button with an animator: the animator's bool "isPressed" is false when the
// object is enabled, true while a pointer is down on it, false again when it goes up.
#include "engine/Component.h"

namespace pictavo {

class ButtonAnim : public Component {
public:
    void OnEnable() override { SetPressed(false); }
    uint32_t PointerEvents() const override;
    void OnPointerDown(PointerEventData&) override { SetPressed(true); }
    void OnPointerUp(PointerEventData&) override { SetPressed(false); }

private:
    void SetPressed(bool pressed);
};

} // namespace pictavo
