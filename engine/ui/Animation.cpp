/*
 * Maps names to functions that start tweens, and tracks which tweens a play started. Play looks in
 * the object's own clips first and then in the shared table, stops the previous clip's tweens and
 * records the new ones through Run. Those recorded ids are what Stop kills and IsPlaying checks,
 * so the component needs no timer of its own.
 */
#include "engine/ui/Animation.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace pictavo {
namespace {
void Pop(GameObject& o, float alpha, float scale, float targetScale, float duration, Ease ease) {
    o.transform().alpha = alpha;
    o.transform().localScale = scale;
    Tween::AlphaTo(&o, 1, duration, ease);
    Tween::ScaleTo(&o, targetScale, duration, ease);
}

void Vanish(GameObject& o, float targetScale, float duration) {
    Tween::AlphaTo(&o, 0, duration, Ease::InQuad);
    Tween::ScaleTo(&o, targetScale, duration, Ease::InQuad);
}

// Built on first use, so the built-in clips are in place before any registration or lookup, even
// one made during static initialization.
std::map<std::string, Animation::Clip>& SharedClips() {
    static std::map<std::string, Animation::Clip> clips{
        {"FadeIn", [](GameObject& o) { Pop(o, 0, 0.6f, 1, 0.2f, Ease::OutBack); }},
        {"FadeOut", [](GameObject& o) { Vanish(o, 0.6f, 0.15f); }},
        {"FieldFadeIn",
         [](GameObject& o) {
             // Alpha gets no start value here, so the fade goes on from whatever alpha the object
             // has, while FadeIn and PopupIn first reset it to 0.
             o.transform().localScale = 1.3f;
             Tween::ScaleTo(&o, 1, 0.15f, Ease::OutQuad);
             Tween::AlphaTo(&o, 1, 0.15f, Ease::Linear);
         }},
        {"FieldFadeOut", [](GameObject& o) { Tween::AlphaTo(&o, 0, 0.1f, Ease::Linear); }},
        {"PopupIn",
         [](GameObject& o) {
             o.transform().alpha = 0;
             o.transform().localScale = 0.9f;
             Tween::AlphaTo(&o, 1, 0.2f, Ease::OutQuad);
             Tween::ScaleTo(&o, 1, 0.2f, Ease::OutBack);
         }},
        {"PopupOut", [](GameObject& o) { Vanish(o, 0.9f, 0.15f); }},
        {"PressIn", [](GameObject& o) { Tween::ScaleTo(&o, 0.94f, 0.08f, Ease::OutQuad); }},
        {"PressOut", [](GameObject& o) { Tween::ScaleTo(&o, 1, 0.25f, Ease::OutBack); }},
    };
    return clips;
}
} // namespace

void Animation::RegisterClip(const std::string& name, Clip clip) {
    if (!clip) {
        Log::Warning("Animation clip '" + name + "' has no function; not registered");
        return;
    }
    // An existing name is overwritten, built-ins included. Map nodes do not move, so a pointer
    // from FindClip stays valid but then refers to the new function.
    SharedClips()[name] = std::move(clip);
}

const Animation::Clip* Animation::FindClip(const std::string& name) {
    auto& clips = SharedClips();
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : &it->second;
}

std::vector<TweenId> Animation::Run(const Clip& clip, GameObject& target) {
    const TweenId before = Tween::LastId();
    clip(target);
    std::vector<TweenId> started;
    // Relies on tween ids rising one by one: if the last id was 7 and the clip starts three
    // tweens, 8, 9 and 10 are collected. Tweens the clip starts on other objects are included.
    for (TweenId id = before + 1; id <= Tween::LastId(); ++id) started.push_back(id);
    return started;
}

void Animation::AddClip(const std::string& name, Clip clip) {
    // An empty function is dropped silently, so it cannot hide a shared clip of the same name.
    if (clip) clips_[name] = std::move(clip);
}

bool Animation::Play(const std::string& name) {
    auto own = clips_.find(name);
    const Clip* clip = own != clips_.end() ? &own->second : FindClip(name);
    if (!clip) {
        Log::Warning("Animation on '" + gameObject()->Path() + "': no clip named '" + name + "'");
        return false;
    }
    // Comes after the lookup, so an unknown name leaves the current clip playing, and before Run,
    // so old and new tweens do not pull at the same values.
    Stop();
    current_ = name;
    const Clip keep = *clip; // the clip may add or replace clips while it runs
    tweens_ = Run(keep, *gameObject());
    return true;
}

void Animation::Stop() {
    for (TweenId id : tweens_) Tween::Kill(id);
    tweens_.clear();
}

// Ids of finished tweens stay in the list until the next Stop; a single one still running means
// the clip is playing.
bool Animation::IsPlaying() const {
    for (TweenId id : tweens_)
        if (Tween::IsRunning(id)) return true;
    return false;
}

void Animation::OnEnable() {
    if (!playOnEnable.empty()) Play(playOnEnable);
}

} // namespace pictavo
