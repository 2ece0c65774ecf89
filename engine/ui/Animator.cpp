/*
 * Ties named bools to pairs of clips: when a value really changes, the previous change's tweens
 * are killed and the matching clip runs on the object. The parameters share one tween list, so
 * changing one also cuts short the animation of another. Declaring a parameter plays nothing,
 * whatever its initial value.
 */
#include "engine/ui/Animator.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace pictavo {
namespace {
Animation::Clip Shared(const char* name) {
    // The clip is looked up on each run, so one registered later under this name takes effect.
    // Only the pointer is captured, so the name must outlive the lambda, as string literals do.
    return [name](GameObject& o) {
        if (const Animation::Clip* clip = Animation::FindClip(name)) (*clip)(o);
    };
}
} // namespace

Animator::Animator() { AddBool("isPressed", Shared("PressIn"), Shared("PressOut")); }

void Animator::AddBool(const std::string& name, Animation::Clip onTrue, Animation::Clip onFalse, bool initial) {
    params_[name] = {initial, std::move(onTrue), std::move(onFalse)};
}

void Animator::SetBool(const std::string& name, bool value) {
    auto it = params_.find(name);
    if (it == params_.end()) {
        Log::Warning("Animator on '" + (gameObject() ? gameObject()->Path() : std::string("?")) + "': no parameter '" + name + "'");
        return;
    }
    // Setting the same value again neither restarts nor stops the running clip.
    if (it->second.value == value) return;
    it->second.value = value;
    // A copy, because the clip may call AddBool and replace this very parameter while it runs.
    const Animation::Clip clip = value ? it->second.onTrue : it->second.onFalse;
    for (TweenId id : tweens_) Tween::Kill(id);
    tweens_.clear();
    if (clip && gameObject()) tweens_ = Animation::Run(clip, *gameObject());
}

bool Animator::GetBool(const std::string& name) const {
    auto it = params_.find(name);
    if (it == params_.end()) {
        Log::Warning("Animator: no parameter '" + name + "'");
        return false;
    }
    return it->second.value;
}

bool Animator::IsInTransition() const {
    for (TweenId id : tweens_)
        if (Tween::IsRunning(id)) return true;
    return false;
}

} // namespace pictavo
