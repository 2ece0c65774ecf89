/*
 * Adds up frame time until the duration is reached, redraws the countdown, bar and picture on the
 * way, and reports through onEnded whether the clip was watched. Update and Close both finish
 * through End, and its flag blocks a second ending.
 */
#include "engine/local/RewardedVideoPlayer.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace pictavo {

float RewardedVideoPlayer::SecondsLeft() const { return std::max(0.f, duration - elapsed); }

void RewardedVideoPlayer::Update() {
    if (ended_) return;
    elapsed += Time::deltaTime();
    Refresh();
    if (elapsed >= duration) End(true);
}

void RewardedVideoPlayer::Close() {
    if (!ended_) End(elapsed >= duration);
}

void RewardedVideoPlayer::Refresh() {
    const float fraction = duration > 0 ? std::clamp(elapsed / duration, 0.f, 1.f) : 1.f;
    // Rounded up, so 4.2 seconds left reads as 5, and 0 appears only when the time is up.
    if (countdown) countdown->text = "Reward in " + std::to_string(int(std::ceil(SecondsLeft()))) + " s";
    if (progressFill) progressFill->anchorMax = {fraction, 1};
    if (picture) picture->localScale = 1.f + 0.06f * std::sin(elapsed * 2 * 3.14159265f * 1.2f);
}

void RewardedVideoPlayer::End(bool watched) {
    // Set before the callback runs, so a Close() made from inside it does nothing.
    ended_ = true;
    GameObject::Destroy(gameObject());
    if (auto callback = std::move(onEnded)) callback(watched);
}

} // namespace pictavo
