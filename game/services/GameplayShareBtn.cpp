#include "game/services/GameplayShareBtn.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Motion.h"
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
    KeepParkOffScreen();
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

void GameplayShareBtn::KeepParkOffScreen() {
    // A short screen shrinks the card the button rides on: a park at a fixed distance beside the
    // card would leave the button peeking in at the screen's edge. The park moves out far enough
    // for the whole button to clear the edge, and a parked button follows it.
    GameObject* card = gameObject()->parent();
    RectTransform& rect = rectTransform ? *rectTransform : transform();
    if (!card) return;
    const Rect shown = card->transform().VisualRect();
    const float width = card->transform().rect().width;
    if (width <= 0 || shown.width <= 0) return;
    const float scale = shown.width / width;
    const float clear = (Engine::Get().CanvasSize().x - (shown.x + shown.width)) / scale + rect.sizeDelta.x / 2 + kParkMargin;
    if (clear <= rightPosition.x) return;
    const bool parked = !isOnScreen && !IsSliding() && rect.anchoredPosition == rightPosition;
    rightPosition.x = clear;
    if (parked) rect.anchoredPosition = rightPosition;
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

void GameplayShareBtn::StartSlide() {
    if (Motion::Reduced()) { // it appears in its place and leaves it, still
        (rectTransform ? *rectTransform : transform()).anchoredPosition = endPosition;
        return;
    }
    slide_ = StartCoroutine(Slide());
}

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
    if (!Motion::Reduced()) co_await WaitForSeconds{timeOfTravel};
    co_await EndOfFrame{};
    if (auto* share = Engine::Get().services().phone.share)
        share->ShareScreenshot(ShareMessages::kGameplayScreenshot, ShareMessages::InGame(), "");
}

} // namespace pictavo
