#include "engine/ui/Button.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace pictavo {

uint32_t Button::PointerEvents() const { return PointerMask::Down | PointerMask::Up | PointerMask::Click; }

Image* Button::TargetImage() const {
    if (Image* image = targetGraphic.get()) return image;
    return GetComponent<Image>();
}

void Button::RegisterWithTarget() {
    if (Image* image = TargetImage()) image->SetTintDriver(this);
}

void Button::TargetGraphic::Reset(Image* image) {
    image_.Reset(image);
    owner_.RegisterWithTarget();
}

void Button::OnEnable() { RegisterWithTarget(); }
void Button::OnDisable() { pressed_ = false; }

void Button::Click() {
    const uint64_t round = Engine::Get().PressRound();
    if (!interactable || !isActiveAndEnabled() || clickedRound_ == round) return;
    clickedRound_ = round;
    onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) { pressed_ = interactable; }
void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }
void Button::OnPointerClick(PointerEventData&) { Click(); }

Color Button::CurrentTint() const {
    if (transition == Transition::None || !isActiveAndEnabled()) return Color::White();
    if (!interactable) return disabledColor;
    return pressed_ ? pressedColor : Color::White();
}

} // namespace pictavo
