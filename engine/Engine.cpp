#include "engine/Engine.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/ui/Motion.h"

#include <algorithm>
#include <limits>

namespace pictavo {
namespace {
constexpr float kDragThresholdUnits = 10; // canvas units a press may move and still count as a tap

GameObject* HandlerFor(GameObject* target, uint32_t mask) {
    for (GameObject* o = target; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && (c->PointerEvents() & mask)) return o;
    return nullptr;
}

template <class Fn>
void Send(GameObject* handler, uint32_t mask, Fn&& fn) {
    if (!handler || handler->IsDestroyed()) return;
    std::vector<Weak<Component>> targets;
    for (const auto& c : handler->components())
        if (c->isActiveAndEnabled() && (c->PointerEvents() & mask)) targets.emplace_back(c.get());
    for (auto& w : targets)
        if (auto* c = w.get()) fn(c);
}

bool IsDescendant(const GameObject* child, const GameObject* ancestor) {
    for (const GameObject* o = child; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}
} // namespace

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

Engine::Engine() {
    sceneRoot_ = std::make_unique<GameObject>("Scene", nullptr);
    persistentRoot_ = std::make_unique<GameObject>("DontDestroyOnLoad", nullptr);
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { Get().scenes_[name] = std::move(builder); }
bool Engine::HasScene(const std::string& name) { return Get().scenes_.count(name) > 0; }

std::vector<std::string> Engine::SceneNames() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Get().scenes_) names.push_back(name);
    return names;
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    Engine& engine = Get();
    engine.pendingScene_ = name;
    // Asked for before the launch's first frame is out (the first scene's start moving on to the
    // menu): there is nothing on the screen to fade from, so the next scene is the first frame.
    if (engine.sceneFadeHalf_ > 0 && !Motion::Reduced() && engine.ticked_) engine.StartFadeOut();
}

void Engine::StartFadeOut() {
    if (fade_ == Fade::Out) return; // a second request during the fade only changes where it goes
    // Coming back out of a fade-in that has not finished, the screen darkens from where it stands.
    fadeTime_ = fade_ == Fade::In ? FadeAlpha() * sceneFadeHalf_ : 0;
    fade_ = Fade::Out;
    // A press begun on the scene being left never becomes a click there.
    pointers_.clear();
}

bool Engine::AdvanceFade(float dt) {
    if (fade_ == Fade::None) return true;
    fadeTime_ += dt;
    if (fade_ == Fade::Out) return fadeTime_ >= sceneFadeHalf_;
    if (fadeTime_ >= sceneFadeHalf_) fade_ = Fade::None;
    return true;
}

float Engine::FadeAlpha() const {
    if (fade_ == Fade::None || sceneFadeHalf_ <= 0) return 0;
    const float t = std::clamp(fadeTime_ / sceneFadeHalf_, 0.f, 1.f);
    return fade_ == Fade::Out ? t : 1 - t;
}

void Engine::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
        return;
    }
    Get().SwitchScene(name);
}

const std::string& Engine::ActiveSceneName() { return Get().activeScene_; }

void Engine::SwitchScene(const std::string& sceneName) {
    const std::string name = sceneName; // may refer to pendingScene_
    pendingScene_.clear();
    // Everything of the old scene goes; the survive-scene-loads root stays.
    for (auto& child : sceneRoot_->children_) GameObject::Destroy(child.get());
    FlushDestroy();
    activeScene_ = name;
    focus_.SceneChanged();
    Log::Info("Scene loaded: " + name);
    BeginConstruction();
    scenes_[name]();
    EndConstruction();
}

void Engine::SetScreenSize(Vector2 pixels) {
    if (pixels.x >= 1 && pixels.y >= 1) screen_ = pixels;
}

void Engine::EndConstruction() {
    if (--constructionDepth_ > 0) return;
    constructionDepth_ = 0;
    std::vector<Weak<GameObject>> built = std::move(constructed_);
    constructed_.clear();
    // Sorted rather than hashed: one list entry is a dozen objects, made a thousand times in a row.
    std::vector<const GameObject*> made;
    made.reserve(built.size());
    for (auto& weak : built)
        if (GameObject* o = weak.get()) made.push_back(o);
    std::sort(made.begin(), made.end());
    // Each new tree from its top, once; an object made under an inactive one waits for it.
    for (auto& weak : built) {
        GameObject* o = weak.get();
        if (!o || std::binary_search(made.begin(), made.end(), o->parent())) continue;
        if (o->activeInHierarchy()) o->ActivateTree();
    }
}

void Engine::NoteConstructed(GameObject* object) { constructed_.emplace_back(object); }

void Engine::QueueActivation(GameObject* root) { pendingActivation_.push_back(root); }
void Engine::QueueStart(Component* component) {
    if (component->startQueued_) return;
    component->startQueued_ = true;
    pendingStart_.push_back(component);
}
void Engine::QueueDestroy(GameObject* object) { pendingDestroy_.push_back(object); }
void Engine::QueueDestroy(Component* component) { pendingComponentDestroy_.push_back(component); }

void Engine::ForEachActive(const std::function<void(GameObject*)>& fn) const {
    std::function<void(GameObject*)> visit = [&](GameObject* o) {
        if (!o->activeSelf() || o->IsDestroyed()) return;
        fn(o);
        for (size_t i = 0; i < o->childCount(); ++i) visit(o->GetChild(i));
    };
    for (size_t i = 0; i < sceneRoot_->childCount(); ++i) visit(sceneRoot_->GetChild(i));
    for (size_t i = 0; i < persistentRoot_->childCount(); ++i) visit(persistentRoot_->GetChild(i));
}

const std::vector<Weak<Component>>& Engine::FrameComponents() const {
    if (frameListStale_) {
        frameListStale_ = false;
        frameList_.clear();
        CollectFrameComponents(sceneRoot_.get());
        CollectFrameComponents(persistentRoot_.get());
    }
    return frameList_;
}

void Engine::CollectFrameComponents(GameObject* o) const {
    if (!o->activeSelf() || o->IsDestroyed()) return;
    for (const auto& c : o->components())
        if (c->frameHooks_ != 0 || !c->routines_.empty()) frameList_.emplace_back(c.get());
    for (const auto& child : o->children()) CollectFrameComponents(child.get());
}

// `hooks` 0: every listed component (those with routines too).
template <class Fn>
void Engine::ForEachFrameComponent(uint8_t hooks, Fn&& fn) const {
    // A snapshot: what a call builds or switches on waits for the next pass, as in a walk of the tree.
    const std::vector<Weak<Component>> listed = FrameComponents();
    for (const auto& w : listed) {
        Component* c = w.get();
        if (c && (hooks == 0 || (c->frameHooks_ & hooks) || !c->routines_.empty()) && c->isActiveAndEnabled()) fn(c);
    }
}

void Engine::ForEachActiveComponent(const std::function<void(Component*)>& fn) const {
    std::vector<Weak<Component>> all;
    ForEachActive([&](GameObject* o) {
        for (const auto& c : o->components()) all.emplace_back(c.get());
    });
    for (auto& w : all)
        if (auto* c = w.get(); c && c->isActiveAndEnabled()) fn(c);
}

GameObject* FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    Engine::Get().ForEachActive([&](GameObject* o) {
        if (!found && o->tag == tag) found = o;
    });
    return found;
}

void Engine::RunStarts() {
    // A Start that shows a panel (the privacy gate does) enables components that must start in this
    // frame too, or the frame drawn next shows that panel without its labels. Rounds are bounded: a
    // Start that builds an object whose Start builds another would otherwise never end.
    for (int round = 0; round < kMaxStartRounds && !pendingStart_.empty(); ++round) {
        std::vector<Weak<Component>> starts = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& w : starts) {
            Component* c = w.get();
            if (c) c->startQueued_ = false;
            if (!c || c->started_) continue;
            if (!c->isActiveAndEnabled()) {
                continue; // queued again when it is enabled
            }
            c->started_ = true;
            c->Start();
        }
    }
}

void Engine::Tick(float dt) {
    Time::Advance(dt);
    ++pressRound_;
    keysThisFrame_ = std::move(keysQueued_);
    keysQueued_.clear();
    typedThisFrame_ = std::move(typedQueued_);
    typedQueued_.clear();
    pastedThisFrame_ = std::move(pastedQueued_);
    pastedQueued_.reset();
    const bool mayReplace = AdvanceFade(dt);
    if (fade_ == Fade::Out) {
        // Nothing the player does while the screen goes dark reaches the scene being left, nor is it
        // kept for the next one. The next scene takes taps as soon as it shows, while it lightens.
        inputQueue_.clear();
        keysThisFrame_.clear();
        typedThisFrame_.clear();
        pastedThisFrame_.reset();
    }
    inputThisFrame_ = !inputQueue_.empty() || !keysThisFrame_.empty() || !typedThisFrame_.empty() || pastedThisFrame_;
    Layout();
    DispatchInput();
    RunStarts();
    // After the starts: a popup shown last frame has wired its buttons before Enter presses one.
    focus_.HandleKeys(keysThisFrame_);
    ForEachFrameComponent(Component::kUpdateHook, [](Component* c) {
        if (c->frameHooks_ & Component::kUpdateHook) c->Update();
    });
    ForEachFrameComponent(0, [](Component* c) { c->StepRoutines(false); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].update(dt);
    Layout();
    ForEachFrameComponent(0, [](Component* c) { c->StepRoutines(true); });
    FlushDestroy();
    if (!pendingScene_.empty() && (fade_ != Fade::Out || mayReplace)) {
        if (fade_ == Fade::Out) {
            fade_ = Fade::In;
            fadeTime_ = 0;
            pointers_.clear();
        }
        SwitchScene(pendingScene_);
        // The frame drawn after this tick is the new scene's first: its objects start now, so it
        // shows their texts and layout (their first Update is still in the next tick).
        RunStarts();
        Layout();
    }
    focus_.Refresh();
    ++pressRound_; // what presses a button after the frame is a round of its own
    ticked_ = true;
}

void Engine::Layout() {
    // Top-down: tree order puts every group before the groups inside it.
    const std::vector<Weak<Component>> listed = FrameComponents();
    for (const auto& w : listed) {
        Component* c = w.get();
        if (c && (c->frameHooks_ & Component::kLayoutHook) && c->enabled() && !c->destroyed_ &&
            c->owner_->activeInHierarchy() && !c->owner_->IsDestroyed())
            c->LayoutChildren();
    }
}

void Engine::FlushDestroy() {
    // Components first, then whole objects (children of a destroyed object go with it).
    std::vector<Weak<Component>> comps;
    for (Component* c : pendingComponentDestroy_) comps.emplace_back(c);
    pendingComponentDestroy_.clear();
    for (auto& w : comps) {
        Component* c = w.get();
        if (!c) continue;
        if (c->enabledCalled_) { c->enabledCalled_ = false; c->OnDisable(); }
        if (c->awoken_) c->OnDestroy();
        auto& list = c->owner_->components_;
        std::erase_if(list, [c](const auto& p) { return p.get() == c; });
    }
    if (!comps.empty() || !pendingDestroy_.empty()) NoteTreeChanged();
    while (!pendingDestroy_.empty()) {
        std::vector<Weak<GameObject>> batch;
        for (GameObject* o : pendingDestroy_) batch.emplace_back(o);
        pendingDestroy_.clear();
        for (auto& w : batch) {
            GameObject* o = w.get();
            if (!o || !o->parent_) continue;
            if (o->activeInHierarchy()) o->DeactivateTree();
            std::function<void(GameObject*)> notify = [&](GameObject* g) {
                for (size_t i = 0; i < g->components_.size(); ++i) {
                    Component* c = g->components_[i].get();
                    c->destroyed_ = true;
                    c->StopAllCoroutines();
                    if (c->awoken_) c->OnDestroy();
                }
                for (size_t i = 0; i < g->children_.size(); ++i) notify(g->children_[i].get());
            };
            notify(o);
            auto& sib = o->parent_->children_;
            std::erase_if(sib, [o](const auto& p) { return p.get() == o; });
        }
    }
}

void Engine::SetApplicationPaused(bool paused) {
    ForEachActiveComponent([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::Quit() {
    ForEachActiveComponent([](Component* c) { c->OnApplicationQuit(); });
    for (auto& child : sceneRoot_->children_) GameObject::Destroy(child.get());
    for (auto& child : persistentRoot_->children_) GameObject::Destroy(child.get());
    FlushDestroy();
}

void Engine::Reset() {
    for (auto& child : sceneRoot_->children_) GameObject::Destroy(child.get());
    for (auto& child : persistentRoot_->children_) GameObject::Destroy(child.get());
    FlushDestroy();
    pendingStart_.clear();
    constructed_.clear();
    pendingActivation_.clear();
    inputQueue_.clear();
    pointers_.clear();
    keysQueued_.clear();
    keysThisFrame_.clear();
    typedQueued_.clear();
    typedThisFrame_.clear();
    pastedQueued_.reset();
    pastedThisFrame_.reset();
    pendingScene_.clear();
    activeScene_.clear();
    fade_ = Fade::None;
    fadeTime_ = 0;
    ticked_ = false;
    constructionDepth_ = 0;
    NoteTreeChanged();
    focus_.Reset();
    Time::Reset();
}

// ---- input -------------------------------------------------------------------------------------

void Engine::PointerDown(Vector2 px, int id) { inputQueue_.push_back({InputEvent::Down, px, {}, id}); }
void Engine::PointerMove(Vector2 px, int id) { inputQueue_.push_back({InputEvent::Move, px, {}, id}); }
void Engine::PointerUp(Vector2 px, int id) { inputQueue_.push_back({InputEvent::Up, px, {}, id}); }
void Engine::Scroll(Vector2 px, Vector2 delta) { inputQueue_.push_back({InputEvent::Wheel, px, delta, 0}); }
void Engine::KeyDown(const std::string& key) { keysQueued_.push_back(key); }
void Engine::TextInput(const std::string& utf8) { typedQueued_ += utf8; }

void Engine::Paste(std::string utf8) { pastedQueued_ = std::move(utf8); }

bool Engine::GetKeyDown(const std::string& key) const {
    return std::find(keysThisFrame_.begin(), keysThisFrame_.end(), key) != keysThisFrame_.end();
}

Engine::Placement Engine::Placement::Of(const GameObject* child) const {
    const RectTransform& t = child->transform();
    const Rect r = t.ComputeRect(rect);
    return {r, t.VisualFrom(visual, r)};
}

Engine::Placement Engine::RootPlacement(const GameObject* root) const {
    const Vector2 canvas = CanvasSize();
    const Rect r{0, 0, canvas.x, canvas.y};
    return {r, root->transform().VisualFrom({}, r)};
}

GameObject* Engine::Raycast(Vector2 px) const {
    const Vector2 p = ScreenToCanvas(px);
    GameObject* hit = nullptr;
    RaycastTree(sceneRoot_.get(), p, RootPlacement(sceneRoot_.get()), hit);
    RaycastTree(persistentRoot_.get(), p, RootPlacement(persistentRoot_.get()), hit);
    return hit;
}

bool Engine::TapReaches(const GameObject* object) const {
    if (!object || !object->activeInHierarchy() || object->IsDestroyed()) return false;
    const Vector2 centre = object->transform().VisualRect().center();
    const Vector2 canvas = CanvasSize();
    if (!Rect{0, 0, canvas.x, canvas.y}.Contains(centre)) return false; // off the screen: no finger lands there
    const Vector2 px{centre.x * CanvasScale(), (canvas.y - centre.y) * CanvasScale()};
    const GameObject* hit = Raycast(px);
    return hit && IsDescendant(hit, object);
}

void Engine::RaycastTree(GameObject* o, Vector2 p, const Placement& placement, GameObject*& hit) const {
    if (!o->activeSelf() || o->IsDestroyed()) return;
    const Rect r = placement.visual.Apply(placement.rect);
    const bool inside = r.Contains(p);
    if (!inside && o->transform().holdsSubtree) return;
    bool clip = false;
    for (const auto& c : o->components()) {
        if (!c->enabled()) continue;
        if (c->IsRaycastTarget() && inside) hit = o;
        if (c->ClipsChildren()) clip = true;
    }
    // Nothing below a clip the point is outside of can be hit: not visited.
    if (clip && !inside) return;
    for (size_t i = 0; i < o->childCount(); ++i) {
        GameObject* child = o->GetChild(i);
        RaycastTree(child, p, placement.Of(child), hit);
    }
}

void Engine::DispatchInput() {
    auto events = std::move(inputQueue_);
    inputQueue_.clear();
    const float threshold = kDragThresholdUnits * CanvasScale();
    for (const auto& e : events) {
        PointerState& st = pointers_[e.id];
        switch (e.kind) {
        case InputEvent::Down: {
            focus_.PointerPressed();
            st = {};
            st.down = true;
            st.data.pointerId = e.id;
            st.data.position = st.data.pressPosition = e.position;
            st.target.Reset(Raycast(e.position));
            st.data.pressTarget = st.target.get();
            Weak<GameObject> down(HandlerFor(st.target.get(), PointerMask::Down));
            Send(down.get(), PointerMask::Down, [&](Component* c) { c->OnPointerDown(st.data); });
            Weak<GameObject> mayDrag(HandlerFor(st.target.get(), PointerMask::PotentialDrag));
            Send(mayDrag.get(), PointerMask::PotentialDrag, [&](Component* c) { c->OnInitializePotentialDrag(st.data); });
            break;
        }
        case InputEvent::Move: {
            if (!st.down) break;
            st.data.delta = e.position - st.data.position;
            st.data.position = e.position;
            st.data.pressTarget = st.target.get();
            if (!st.data.dragging && (e.position - st.data.pressPosition).Length() > threshold) {
                st.dragTarget.Reset(HandlerFor(st.target.get(), PointerMask::BeginDrag | PointerMask::Drag));
                if (st.dragTarget) {
                    st.data.dragging = true;
                    Send(st.dragTarget.get(), PointerMask::BeginDrag, [&](Component* c) { c->OnBeginDrag(st.data); });
                }
            }
            if (st.data.dragging)
                Send(st.dragTarget.get(), PointerMask::Drag, [&](Component* c) { c->OnDrag(st.data); });
            break;
        }
        case InputEvent::Up: {
            if (!st.down) break;
            st.data.delta = e.position - st.data.position;
            st.data.position = e.position;
            st.data.pressTarget = st.target.get();
            GameObject* up = HandlerFor(st.target.get(), PointerMask::Up);
            Send(up, PointerMask::Up, [&](Component* c) { c->OnPointerUp(st.data); });
            if (st.data.dragging) {
                Send(st.dragTarget.get(), PointerMask::EndDrag, [&](Component* c) { c->OnEndDrag(st.data); });
            } else {
                GameObject* click = HandlerFor(st.target.get(), PointerMask::Click);
                GameObject* releasedOver = Raycast(e.position);
                if (click && releasedOver && IsDescendant(releasedOver, click))
                    Send(click, PointerMask::Click, [&](Component* c) { c->OnPointerClick(st.data); });
            }
            pointers_.erase(e.id);
            break;
        }
        case InputEvent::Wheel: {
            PointerEventData data;
            data.position = e.position;
            data.scrollDelta = e.delta;
            GameObject* handler = HandlerFor(Raycast(e.position), PointerMask::Scroll);
            Send(handler, PointerMask::Scroll, [&](Component* c) { c->OnScroll(data); });
            break;
        }
        }
    }
}

// ---- drawing and pacing -------------------------------------------------------------------------

void Engine::Render(Renderer& renderer) {
    DrawContext ctx{renderer, CanvasScale(), CanvasSize().y, 1, Rect{0, 0, screen_.x, screen_.y}};
    DrawTree(sceneRoot_.get(), ctx, RootPlacement(sceneRoot_.get()));
    DrawTree(persistentRoot_.get(), ctx, RootPlacement(persistentRoot_.get()));
    focus_.Draw(ctx);
    if (const float alpha = FadeAlpha(); alpha > 0) renderer.FillRect({0, 0, screen_.x, screen_.y}, Color(0, 0, 0, alpha));
}

namespace {
bool Touches(const Rect& bounds, const Rect& v) {
    // A pixel of margin: edges are rounded to whole pixels when drawn, so something this close to
    // the visible area may still touch it.
    return bounds.x < v.x + v.width + 1 && v.x - 1 < bounds.x + bounds.width && bounds.y < v.y + v.height + 1 &&
           v.y - 1 < bounds.y + bounds.height;
}
} // namespace

bool Engine::InView(const Component& component, DrawContext& ctx) {
    const std::optional<Rect> bounds = const_cast<Component&>(component).DrawBounds(ctx);
    return !bounds || Touches(*bounds, ctx.visible);
}

void Engine::DrawTree(GameObject* o, DrawContext& ctx, const Placement& placement) {
    if (!o->activeSelf() || o->IsDestroyed()) return;
    if (o->transform().holdsSubtree && !Touches(ctx.ToPixels(placement.visual.Apply(placement.rect)), ctx.visible)) return;
    const float saved = ctx.alpha;
    ctx.alpha *= o->transform().alpha;
    if (ctx.alpha <= 0.001f) { ctx.alpha = saved; return; }
    bool clip = false;
    for (size_t i = 0; i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        if (!c->enabled()) continue;
        // Out of view (an entry scrolled away, say): drawing it would only be clipped away.
        if (InView(*c, ctx)) c->Draw(ctx);
        clip = clip || c->ClipsChildren();
    }
    const Rect savedVisible = ctx.visible;
    if (clip) {
        const Rect clipPx = ctx.ToPixels(placement.visual.Apply(placement.rect));
        ctx.visible = ctx.visible.Intersect(clipPx);
        ctx.renderer.PushClip(clipPx);
    }
    // Children clipped to nothing draw nothing at all: not visited.
    if (!clip || (ctx.visible.width > 0 && ctx.visible.height > 0))
        for (size_t i = 0; i < o->childCount(); ++i) {
            GameObject* child = o->GetChild(i);
            DrawTree(child, ctx, placement.Of(child));
        }
    if (clip) ctx.renderer.PopClip();
    ctx.visible = savedVisible;
    ctx.alpha = saved;
}

Engine::SystemId Engine::AddSystem(std::function<void(float)> update, std::function<bool()> busy) {
    systems_.push_back({++nextSystem_, std::move(update), std::move(busy)});
    return nextSystem_;
}

void Engine::RemoveSystem(SystemId id) {
    std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

bool Engine::IsIdle() const {
    if (!inputQueue_.empty() || !keysQueued_.empty() || !typedQueued_.empty() || pastedQueued_ || !pendingScene_.empty())
        return false;
    if (IsFading()) return false;
    if (!pendingStart_.empty() || !pendingDestroy_.empty()) return false;
    for (const auto& [id, p] : pointers_)
        if (p.down) return false;
    for (const auto& s : systems_)
        if (s.busy && s.busy()) return false;
    for (const auto& w : FrameComponents()) {
        const Component* c = w.get();
        if (!c || !c->enabled() || c->owner_->IsDestroyed()) continue;
        if (((c->frameHooks_ & Component::kAnimatingHook) && c->IsAnimating()) || c->HasFrameBoundRoutines()) return false;
    }
    return true;
}

double Engine::NextDeadline() const {
    double best = std::numeric_limits<double>::max();
    for (const auto& w : FrameComponents()) {
        const Component* c = w.get();
        if (c && c->enabled() && !c->owner_->IsDestroyed()) best = std::min(best, c->NextRoutineDeadline());
    }
    return best;
}

} // namespace pictavo
