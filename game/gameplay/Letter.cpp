#include "game/gameplay/Letter.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/BoardEffects.h"

namespace pictavo {

void Letter::Awake() {
    if (Button* b = button()) b->onClick.Add([this] { OnClick(); });
}

void Letter::OnClick() { Clicked.Invoke(this); }

Button* Letter::button() const { return GetComponent<Button>(); }

bool Letter::IsFree() const {
    const Button* b = button();
    return b && b->interactable;
}

const std::string& Letter::letter() const {
    static const std::string none;
    return textField ? textField->text : none;
}

void Letter::PlayClip(const std::string& clip) { board::PlayClip(gameObject(), clip); }

void Letter::Show(bool popIn) {
    if (auto* image = GetComponent<Image>()) image->SetEnabled(true);
    if (auto* label = gameObject()->GetComponentInChildren<Text>(true)) label->SetEnabled(true);
    if (popIn) PlayClip("FadeIn");
}

} // namespace pictavo
