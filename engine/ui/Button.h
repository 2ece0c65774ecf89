#pragma once
// A button: click listeners, an interactable flag, and a tint of its target image while pressed or
// when not interactable. Taps reach it through the raycast (pointer down, up, click).
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace pictavo {

class Image;

class Button : public Component {
public:
    enum class Transition { ColorTint, None };

    Event<> onClick;
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Image* targetGraphic = nullptr; // the image on the same object when left empty
    Color pressedColor{0.85f, 0.85f, 0.85f, 1};
    Color disabledColor{0.75f, 0.75f, 0.75f, 0.6f};

    // A tap handled in code (tests, the scripted player) goes through the same path as a real one.
    void Click();
    bool IsPressed() const { return pressed_; }

    uint32_t PointerEvents() const override;
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnPointerClick(PointerEventData&) override;
    // The tint applied on top of the target image's own colour.
    Color CurrentTint() const;

private:
    bool pressed_ = false;
};

} // namespace pictavo
