#pragma once
// Named animation clips played on an object. A clip is a function that sets any start values and
// starts tweens on the object; Animation keeps the tweens it started so it knows while the clip
// plays, and playing another clip stops them. The built-in clips are the game's look:
//   "FadeIn"       alpha 0 → 1 and scale 0.6 → 1 over 0.2 s, out-back (tiles pop in)
//   "FadeOut"      alpha → 0 and scale → 0.6 over 0.15 s, ease in
//   "FieldFadeIn"  a slot letter pops: scale 1.3 → 1 and alpha → 1 over 0.15 s
//   "FieldFadeOut" alpha → 0 over 0.1 s
//   "PopupIn"      alpha 0 → 1 and scale 0.9 → 1 over 0.2 s (every popup's card, through PopIn);
//                  "PopupOut" the reverse over 0.15 s
//   "PressIn"      scale → 0.94 over 0.08 s;  "PressOut" springs back to 1 over 0.25 s
// Game code adds clips by name, for every object (RegisterClip) or for one (AddClip).
#include "engine/Component.h"
#include "engine/ui/Tween.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pictavo {

class Animation : public Component {
public:
    using Clip = std::function<void(GameObject& target)>;

    static void RegisterClip(const std::string& name, Clip clip);
    static const Clip* FindClip(const std::string& name);
    // Runs a clip on `target`; returns the tweens it started.
    static std::vector<TweenId> Run(const Clip& clip, GameObject& target);

    void AddClip(const std::string& name, Clip clip); // this object's own, before the shared ones
    std::string playOnEnable;                         // played each time the object turns active

    bool Play(const std::string& name); // false (and logged) for an unknown clip
    void Stop();                        // the clip's tweens stop where they are
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const { return IsPlaying() && current_ == name; }
    const std::string& clipName() const { return current_; }

    void OnEnable() override;

private:
    std::map<std::string, Clip> clips_;
    std::vector<TweenId> tweens_;
    std::string current_;
};

} // namespace pictavo
