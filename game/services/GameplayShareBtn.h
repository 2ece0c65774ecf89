#pragma once
// The in-game share button: it slides onto the screen, stays half as long as it stays away, slides
// off, and repeats. A tap slides it out and then shares a screenshot, so the button is not in it.
#include "engine/Component.h"
#include "engine/Math.h"

namespace pictavo {

class RectTransform;

class GameplayShareBtn : public Component {
public:
    RectTransform* rectTransform = nullptr;
    float timeOfTravel = 5;
    float currentTime = 0;
    float normalizedValue = 0;
    Vector2 endPosition{};
    float repeatTime = 20;
    float timer = 0;
    bool isOnScreen = false;
    Vector2 leftPosition{};  // on screen
    Vector2 rightPosition{}; // off screen; moved further out when the screen's edge is further

    void Start() override;
    void Update() override;
    void MoveLeft();
    void MoveRight();
    void ShareScreenShot();
    bool IsSliding() const { return slide_ != 0; }

private:
    static constexpr float kParkMargin = 8; // units between the parked button and the screen's edge
    void KeepParkOffScreen();
    void StartSlide();
    void StopSlide();
    Routine Slide();
    Routine ShareRoutine();
    RoutineId slide_ = 0;
};

} // namespace pictavo
