#pragma once
// A behaviour attached to a scene object. The engine calls the lifecycle hooks in the usual order:
// Awake and OnEnable when the object first becomes active (at scene load or instantiation), Start
// before its first Update, OnDisable/OnDestroy when it is deactivated or destroyed (destruction takes
// effect at the end of the frame), and the application hooks on pause and quit.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <type_traits>

namespace pictavo {

class GameObject;
class RectTransform;
class DrawContext;
struct PointerEventData;

namespace PointerMask {
constexpr uint32_t Down = 1, Up = 2, Click = 4, BeginDrag = 8, Drag = 16, EndDrag = 32, Scroll = 64;
// Sent on press to the first object above the pressed one that may take a drag (a scroll view
// stops its coasting when touched, even through a button).
constexpr uint32_t PotentialDrag = 128;
}

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    RectTransform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // UI hooks: arrange children after this object's rectangle is known, draw, clip children.
    virtual void LayoutChildren() {}
    virtual void Draw(DrawContext& ctx) {}
    // The output pixels Draw may touch, so the render pass can skip what is out of view; nothing
    // when it cannot tell (then it is always drawn).
    virtual std::optional<Rect> DrawBounds(const DrawContext& ctx) { return std::nullopt; }
    virtual bool ClipsChildren() const { return false; }
    // Raycast target: pointer events hit the topmost object that has one.
    virtual bool IsRaycastTarget() const { return false; }
    // Which pointer events this component handles (PointerMask bits); events bubble up to the first
    // object with a handler of that kind.
    virtual uint32_t PointerEvents() const { return 0; }
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnInitializePotentialDrag(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}
    // True while the component animates on its own (keeps the frame loop from sleeping).
    virtual bool IsAnimating() const { return false; }

    // Staged routines owned by this component.
    using RoutineId = uint64_t;
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();
    bool HasRoutines() const;
    // True while routine `id` has neither ended nor been stopped (false for 0, "none started").
    bool HasRoutine(RoutineId id) const;
    // Engine side: resume routines whose wait is over (update phase) or that wait for the frame's end.
    void StepRoutines(bool endOfFrame);
    double NextRoutineDeadline() const; // earliest WaitForSeconds, or a large number
    bool HasFrameBoundRoutines() const; // waiting for a frame, a condition or the end of the frame

    template <class T>
    T* GetComponent() const;

    // The per-frame hooks a class overrides: the frame loop visits only the components that have one
    // (or a running routine), so a screen of many idle entries costs no more than its busy parts.
    enum FrameHook : uint8_t { kUpdateHook = 1, kLayoutHook = 2, kAnimatingHook = 4, kAllHooks = 7 };
    template <class T>
    static constexpr uint8_t FrameHooksOf() {
        // A class that does not declare the hook (nor any class between it and Component) names
        // Component's own, which does nothing.
        uint8_t hooks = 0;
        if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= kUpdateHook;
        if (!std::is_same_v<decltype(&T::LayoutChildren), void (Component::*)()>) hooks |= kLayoutHook;
        if (!std::is_same_v<decltype(&T::IsAnimating), bool (Component::*)() const>) hooks |= kAnimatingHook;
        return hooks;
    }
    uint8_t frameHooks() const { return frameHooks_; }

private:
    friend class GameObject;
    friend class Engine;
    struct RoutineSlot {
        RoutineId id;
        Routine routine;
        bool stopped = false;
        bool running = false;
    };
    void Prune();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false; // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
    uint8_t frameHooks_ = kAllHooks; // narrowed by AddComponent to what the class overrides
    std::list<RoutineSlot> routines_;
    RoutineId nextRoutine_ = 0;
};

} // namespace pictavo
