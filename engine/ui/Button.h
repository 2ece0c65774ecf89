#pragma once
// A button: click listeners, an interactable flag, and a tint of its target image while pressed or
// when not interactable. Taps reach it through the raycast (pointer down, up, click); the button's
// own rectangle is a raycast target, so a button with only a label still takes taps. A press that
// turns into a drag (a scroll view takes it) is not a click, and a button clicks at most once a frame.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace pictavo {

class Image;

class Button : public Component {
public:
    enum class Transition { ColorTint, None };

    Event<> onClick;
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    // The image the button tints; the image on the same object when left empty. Setting it tells the
    // image at once (so the button needs no per-frame check).
    class TargetGraphic {
    public:
        explicit TargetGraphic(Button& owner) : owner_(owner) {}
        TargetGraphic& operator=(Image* image) {
            Reset(image);
            return *this;
        }
        void Reset(Image* image = nullptr);
        Image* get() const { return image_.get(); }
        Image* operator->() const { return get(); }
        explicit operator bool() const { return get() != nullptr; }

    private:
        Button& owner_;
        Weak<Image> image_;
    };
    TargetGraphic targetGraphic{*this};
    Color pressedColor{0.85f, 0.85f, 0.85f, 1};
    Color disabledColor{0.75f, 0.75f, 0.75f, 0.6f};

    // A tap handled in code (tests, the scripted player) goes through the same path as a real one.
    // One click a frame (Engine::PressRound): a second finger, or an Enter, in the same frame lands
    // before the first click has taken effect (an offer hidden at the frame's end, a video not yet on
    // screen), and a button that pays would pay twice.
    void Click();
    bool IsPressed() const { return pressed_; }

    uint32_t PointerEvents() const override;
    bool IsRaycastTarget() const override { return true; }
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnPointerClick(PointerEventData&) override;
    void OnEnable() override;
    void OnDisable() override;
    // The tint applied on top of the target image's own colour.
    Color CurrentTint() const;
    // targetGraphic, or the image on this object.
    Image* TargetImage() const;

private:
    void RegisterWithTarget();
    bool pressed_ = false;
    uint64_t clickedRound_ = 0; // rounds count from 1
};

} // namespace pictavo
