#pragma once
// Tweens: values that change over game time with an easing curve, updated once a frame by an engine
// system (after the routines, before layout). Each tween belongs to a scene object and dies silently
// with it (and with the widget it colours). A tween reads its start value when it starts (after its
// delay), lands exactly on its end value, then calls onComplete. Tweens started from a callback begin
// on the next frame. Two tweens on the same value do not cancel each other: Kill the object's
// tweens first. An object placed by a layout group is put back by it each frame; give it a
// LayoutElement with ignoreLayout to move it.
//
//   Tween::MoveTo(tile, slot->transform().position(), 0.25f, Ease::OutQuad, [=] { Arrived(); });
//   Tween::ShakePosition(row, {0.3f, 0}, 0.5f);
#include "engine/Math.h"
#include "engine/ui/Ease.h"

#include <cstdint>
#include <functional>

namespace pictavo {

class GameObject;
class Image;
class Text;

using TweenId = uint64_t; // 0 is never a tween

class Tween {
public:
    using Callback = std::function<void()>;

    // Moves the object's pivot to a world position (canvas units / 100 from the canvas centre).
    static TweenId MoveTo(GameObject* object, Vector3 target, float duration, Ease ease = Ease::OutQuad, Callback onComplete = {});
    // Moves the object's anchoredPosition (canvas units).
    static TweenId MoveAnchoredTo(GameObject* object, Vector2 target, float duration, Ease ease = Ease::OutQuad, Callback onComplete = {});
    // Shakes the object about where it stands by up to `amount` world units per axis, dying away,
    // and puts it back exactly where it started, when done or killed. With reduced motion it takes
    // the same time without moving.
    static TweenId ShakePosition(GameObject* object, Vector2 amount, float duration, Callback onComplete = {});
    // The object's group alpha (kept within 0..1) and its scale about its pivot.
    static TweenId AlphaTo(GameObject* object, float target, float duration, Ease ease = Ease::Linear, Callback onComplete = {});
    static TweenId ScaleTo(GameObject* object, float target, float duration, Ease ease = Ease::OutQuad, Callback onComplete = {});
    // The colour of a widget.
    static TweenId ColorTo(Image* image, Color target, float duration, Ease ease = Ease::Linear, Callback onComplete = {});
    static TweenId ColorTo(Text* text, Color target, float duration, Ease ease = Ease::Linear, Callback onComplete = {});
    // Any float, handed to onUpdate once a frame, `to` last (a counting coin label); lives as long
    // as `owner`.
    static TweenId Value(GameObject* owner, float from, float to, float duration, Ease ease,
                         std::function<void(float)> onUpdate, Callback onComplete = {});

    // Starts a tween later; its start value is read when it starts.
    static void SetDelay(TweenId id, float seconds);
    // Stops a tween where it is, or (complete) jumps it to its end and calls its onComplete.
    static bool Kill(TweenId id, bool complete = false);
    static int KillAll(const GameObject* object, bool complete = false);

    static bool IsRunning(TweenId id);
    static bool IsTweening(const GameObject* object);
    static bool Busy(); // any tween running: the frame loop keeps going
    static int Count();
    // The id the most recent tween got (clips use it to collect the tweens they started).
    static TweenId LastId();
};

} // namespace pictavo
