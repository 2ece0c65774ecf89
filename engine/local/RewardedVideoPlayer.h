#pragma once
// The full-screen "clip" of a rewarded video on the desktop: a pulsing picture, a progress bar and a
// countdown. It ends with the countdown (watched) or with its close button (closed early), tells its
// owner which, and removes itself.
#include "engine/Component.h"

#include <functional>

namespace pictavo {

class Image;
class Text;
class RectTransform;

class RewardedVideoPlayer : public Component {
public:
    float duration = 5;
    float elapsed = 0;
    Text* countdown = nullptr;
    RectTransform* progressFill = nullptr;
    RectTransform* picture = nullptr;
    std::function<void(bool watched)> onEnded;

    void Start() override { Refresh(); }
    void Update() override;
    bool IsAnimating() const override { return !ended_; }
    float SecondsLeft() const;
    // The close button: ends the video, watched only when the countdown had run out.
    void Close();

private:
    void Refresh();
    void End(bool watched);
    bool ended_ = false;
};

} // namespace pictavo
