#include "game/gameplay/LetterField.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/gameplay/BoardEffects.h"
#include "game/gameplay/UIManager.h"

#include <cmath>

namespace pictavo {

const std::string& LetterField::letter() const {
    static const std::string none;
    return text ? text->text : none;
}

void LetterField::PlayClip(const std::string& clip) {
    if (text) board::PlayClip(text->gameObject(), clip);
}

Image* LetterField::image() const { return gameObject()->GetComponentInChildren<Image>(true); }

GameObject* LetterField::body() const {
    Image* picture = image();
    return picture ? picture->gameObject() : gameObject();
}

void LetterField::SetTextColor(Color letterColor, Color fill) {
    if (text) text->color = letterColor;
    if (Image* picture = image()) picture->color = fill;
}

void LetterField::MakeGap() {
    if (text)
        if (auto* clips = text->gameObject()->GetComponent<Animation>()) clips->SetEnabled(false);
    if (Image* picture = image()) {
        picture->color = Color::White().WithAlpha(0);
        picture->raycastTarget = false;
    }
    SetEnabled(false);
}

void LetterField::AddClearButton() {
    auto* button = gameObject()->AddComponent<Button>();
    button->transition = Button::Transition::None;
    button->onClick.Add([this] {
        if (UIManager* screen = UIManager::Instance()) screen->ClearSlot(this);
    });
}

uint32_t LetterField::PointerEvents() const { return PointerMask::Drag | PointerMask::EndDrag; }

void LetterField::OnDrag(PointerEventData& data) {
    const DataManager* service = DataManager::Instance();
    if (!service || !service->RemoveClearButtons || isDragged) return;
    if (std::fabs(data.pressPosition.x - data.position.x) <= kSwipePixels) return;
    if (UIManager* screen = UIManager::Instance()) screen->ClearAll();
    isDragged = true;
}

} // namespace pictavo
