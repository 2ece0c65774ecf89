#pragma once
// The world and its frame loop. One frame (Tick) runs, in order: layout (so input lands on what was
// drawn), pointer input, Start of newly enabled components, the focus keys (KeyboardFocus), Update,
// staged routines, per-frame systems (tweens, animations), layout again, end-of-frame routines,
// pending destruction, and a pending scene load (whose objects start and are laid out at once).
// Drawing (Render) is separate so a backend can draw only when something changed.
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Services.h"
#include "engine/ui/KeyboardFocus.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pictavo {

class Component;
class GameObject;
class Renderer;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;      // output pixels, y down
    Vector2 pressPosition; // where the press began
    Vector2 delta;         // since the last move
    Vector2 scrollDelta;   // wheel
    GameObject* pressTarget = nullptr;
    bool dragging = false;
};

// Helpers for drawing: canvas units to output pixels, and the alpha of the subtree being drawn.
class DrawContext {
public:
    Renderer& renderer;
    float scale = 1;        // output pixels per canvas unit
    float canvasHeight = 0; // canvas units
    float alpha = 1;
    Rect visible;           // output pixels: the screen within the clips of the objects above
    Rect ToPixels(const Rect& canvasRect) const {
        return {canvasRect.x * scale, (canvasHeight - canvasRect.y - canvasRect.height) * scale,
                canvasRect.width * scale, canvasRect.height * scale};
    }
};

class Engine {
public:
    static Engine& Get();

    // Scene registry: a scene is a function that builds its objects under the scene root.
    using SceneBuilder = std::function<void()>;
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool HasScene(const std::string& name);
    // Replaces the scene: the screen fades to black, the scene is replaced at the end of the frame
    // that completes the fade, and the new one fades in. Taps and keys are dropped while the screen
    // darkens, so nothing acts on the scene being left, nor twice (a second tap of the button that
    // left it); the new scene takes input as soon as it shows. With no fade (reduced motion, or a
    // fade time of 0), or during the launch's first frame, the scene is replaced at the end of the
    // current frame.
    static void LoadScene(const std::string& name);
    // Each half of the fade, in game seconds (out, then in).
    void SetSceneFade(float halfSeconds) { sceneFadeHalf_ = halfSeconds > 0 ? halfSeconds : 0; }
    float SceneFade() const { return sceneFadeHalf_; }
    static constexpr float kDefaultSceneFade = 0.1f;
    bool IsFading() const { return fade_ != Fade::None; }
    float FadeAlpha() const; // of the black drawn over the screen
    // Replaces the scene immediately (boot, tests between frames).
    static void LoadSceneNow(const std::string& name);
    static const std::string& ActiveSceneName();
    static std::vector<std::string> SceneNames();

    GameObject* SceneRoot() { return sceneRoot_.get(); }
    GameObject* PersistentRoot() { return persistentRoot_.get(); }

    // Screen size in pixels: the canvas is 600 units wide, as tall as the aspect ratio makes it.
    void SetScreenSize(Vector2 pixels);
    Vector2 ScreenSize() const { return screen_; }
    float CanvasScale() const { return screen_.x / kReferenceWidth; }
    Vector2 CanvasSize() const { return {kReferenceWidth, screen_.y / CanvasScale()}; }
    Vector2 ScreenToCanvas(Vector2 px) const { return {px.x / CanvasScale(), (screen_.y - px.y) / CanvasScale()}; }
    static constexpr float kReferenceWidth = 600;
    static constexpr float kReferenceHeight = 1067;

    void Tick(float dt);
    void Render(Renderer& renderer);
    void Layout();

    // True when nothing is pending: the loop may sleep until input or NextDeadline.
    bool IsIdle() const;
    double NextDeadline() const; // game time of the earliest timed wait; large when none

    // Input from the backend (pixels, y down). Queued and handled at the start of the next frame.
    void PointerDown(Vector2 px, int id = 0);
    void PointerMove(Vector2 px, int id = 0);
    void PointerUp(Vector2 px, int id = 0);
    void Scroll(Vector2 px, Vector2 delta);
    void KeyDown(const std::string& key); // "escape", "backspace", "return", "a".."z", ...
    void TextInput(const std::string& utf8);
    // A whole text handed over at once (a paste, a file opened, a field of the page): the field that
    // has the focus takes it in place of its text. The last one of a frame is kept.
    void Paste(std::string utf8);
    void SetApplicationPaused(bool paused);
    void Quit(); // OnApplicationQuit, then the whole world is torn down

    bool GetKeyDown(const std::string& key) const;
    // Presses are counted in rounds: each frame's tick is one, and so is the time between two ticks
    // (code that presses buttons from outside the loop, as tests do). A button clicks once a round.
    uint64_t PressRound() const { return pressRound_; }
    const std::string& TypedText() const { return typedThisFrame_; }
    const std::optional<std::string>& PastedText() const { return pastedThisFrame_; }
    // The topmost raycast target under a pixel position.
    GameObject* Raycast(Vector2 px) const;
    // True when a tap at the centre of what `object` draws would reach it or something inside it:
    // nothing drawn over it there takes the tap. A key that stands for a tap on a widget asks this
    // first, so whatever covers the widget for a finger (a popup, an ad, an alert) covers it for the
    // keyboard too.
    bool TapReaches(const GameObject* object) const;

    // Per-frame systems (tweens, animation clips, particles) run after the routines.
    using SystemId = int;
    SystemId AddSystem(std::function<void(float)> update, std::function<bool()> busy = {});
    void RemoveSystem(SystemId id);

    Services& services() { return services_; }
    // The keyboard's focus ring, Enter and Escape over the buttons of the topmost popup.
    KeyboardFocus& focus() { return focus_; }

    // Object bookkeeping (used by GameObject/Component).
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();
    bool UnderConstruction() const { return constructionDepth_ > 0; }
    void QueueActivation(GameObject* root);
    void QueueStart(Component* component); // once until it has run
    void NoteConstructed(GameObject* object);
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);

    // Something was added, removed, switched on or off or moved in the tree: the list of components
    // with per-frame work is made again before it is next used.
    void NoteTreeChanged() { frameListStale_ = true; }

    // Every active object of the world, scene first, then the persistent root, in tree order.
    void ForEachActive(const std::function<void(GameObject*)>& fn) const;
    void ForEachActiveComponent(const std::function<void(Component*)>& fn) const;

    // Tears everything down (tests start from a clean world).
    void Reset();

private:
    Engine();
    void DispatchInput();
    void RunStarts();
    static constexpr int kMaxStartRounds = 8; // components enabled by a Start start in the same frame
    void FlushDestroy();
    void SwitchScene(const std::string& sceneName);
    // The walks down the tree carry the parent's rectangle and mapping (canvas units), so a subtree
    // that holds within an out-of-view rectangle is skipped for the price of one rectangle.
    struct Placement {
        Rect rect;
        VisualTransform visual;
        Placement Of(const GameObject* child) const;
    };
    Placement RootPlacement(const GameObject* root) const;
    void DrawTree(GameObject* object, DrawContext& ctx, const Placement& parent);
    void RaycastTree(GameObject* object, Vector2 canvasPoint, const Placement& parent, GameObject*& hit) const;
    // The components of active objects that have a per-frame hook or routines, in tree order (each
    // pass calls those that are still active and enabled when their turn comes).
    const std::vector<Weak<Component>>& FrameComponents() const;
    void CollectFrameComponents(GameObject* object) const;
    template <class Fn>
    void ForEachFrameComponent(uint8_t hooks, Fn&& fn) const;
    static bool InView(const Component& component, DrawContext& ctx);

    struct PointerState {
        bool down = false;
        PointerEventData data;
        // Weak: the pressed object may be destroyed before the pointer is released.
        Weak<GameObject> target;
        Weak<GameObject> dragTarget;
    };
    struct InputEvent {
        enum Kind { Down, Move, Up, Wheel } kind;
        Vector2 position;
        Vector2 delta;
        int id;
    };
    struct System {
        SystemId id;
        std::function<void(float)> update;
        std::function<bool()> busy;
    };

    std::unique_ptr<GameObject> sceneRoot_;
    std::unique_ptr<GameObject> persistentRoot_;
    std::map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    std::string pendingScene_;
    Vector2 screen_{600, 1067};
    Services services_;
    KeyboardFocus focus_;

    int constructionDepth_ = 0;
    // The objects made (or switched on, or given a component) since construction began: only they and
    // what they hold are activated at its end, so building a list entry by entry stays linear.
    std::vector<Weak<GameObject>> constructed_;
    std::vector<GameObject*> pendingActivation_;
    // Weak: a component waiting for its Start may be destroyed first (its scene replaced that frame).
    std::vector<Weak<Component>> pendingStart_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;

    std::vector<InputEvent> inputQueue_;
    std::map<int, PointerState> pointers_;
    std::vector<std::string> keysQueued_, keysThisFrame_;
    std::string typedQueued_, typedThisFrame_;
    std::optional<std::string> pastedQueued_, pastedThisFrame_;
    bool inputThisFrame_ = false;
    uint64_t pressRound_ = 1; // never reset: a button made after a reset never matches a stale round

    enum class Fade { None, Out, In };
    void StartFadeOut();
    bool AdvanceFade(float dt); // true when the scene may be replaced this frame
    Fade fade_ = Fade::None;
    float fadeTime_ = 0;
    float sceneFadeHalf_ = kDefaultSceneFade;
    bool ticked_ = false; // a frame of this launch has been run

    std::vector<System> systems_;
    mutable std::vector<Weak<Component>> frameList_;
    mutable bool frameListStale_ = true;
    SystemId nextSystem_ = 0;
};

// Lookups over the loaded scenes (active objects only).
template <class T>
T* FindObjectOfType();
GameObject* FindWithTag(const std::string& tag);

} // namespace pictavo

#include "engine/GameObject.h"

namespace pictavo {
template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    Engine::Get().ForEachActive([&](GameObject* go) {
        if (!found)
            if (auto* t = go->GetComponent<T>(); t && t->enabled()) found = t;
    });
    return found;
}
} // namespace pictavo
