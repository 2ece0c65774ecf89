#include "game/services/GameplayShareBtn.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "game/menus/MusicManager.h"
#include "game/services/ShareMessages.h"

#include <algorithm>

namespace pictavo {

void GameplayShareBtn::Start() {
    rectTransform = &transform();
    if (auto* button = GetComponent<Button>())
        button->onClick.Add([this] {
            if (auto* music = MusicManager::instance()) music->PlaySound("blup");
            ShareScreenShot();
        });
}

void GameplayShareBtn::Update() {
    if (isOnScreen && timer >= repeatTime * 0.5f) {
        MoveRight();
        return;
    }
    if (!isOnScreen && timer >= repeatTime) {
        MoveLeft();
        return;
    }
    timer += Time::deltaTime();
}

void GameplayShareBtn::MoveLeft() {
    endPosition = leftPosition;
    timer = 0;
    isOnScreen = true;
    // Also stops a slide still going the other way, so two slides never pull at the button.
    StopSlide();
    StartSlide();
}

void GameplayShareBtn::MoveRight() {
    endPosition = rightPosition;
    timer = 0;
    isOnScreen = false;
    StopSlide();
    StartSlide();
}

void GameplayShareBtn::StartSlide() { slide_ = StartCoroutine(Slide()); }

void GameplayShareBtn::StopSlide() {
    if (slide_) StopCoroutine(slide_);
    slide_ = 0;
}

Routine GameplayShareBtn::Slide() {
    RectTransform& rect = rectTransform ? *rectTransform : transform();
    const Vector2 start = rect.anchoredPosition;
    currentTime = 0;
    while (currentTime <= timeOfTravel) {
        currentTime += Time::deltaTime();
        normalizedValue = timeOfTravel > 0 ? currentTime / timeOfTravel : 1;
        rect.anchoredPosition = Vector2::Lerp(start, endPosition, std::min(normalizedValue, 1.f));
        co_await NextFrame{};
    }
    slide_ = 0;
}

void GameplayShareBtn::ShareScreenShot() { StartCoroutine(ShareRoutine()); }

Routine GameplayShareBtn::ShareRoutine() {
    MoveRight();
    timer = 0;
    isOnScreen = false;
    co_await WaitForSeconds{timeOfTravel};
    co_await EndOfFrame{};
    if (auto* share = Engine::Get().services().phone.share)
        share->ShareScreenshot(ShareMessages::kGameplayScreenshot, ShareMessages::InGame(), "");
}

} // namespace pictavo
