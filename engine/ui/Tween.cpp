#include "engine/ui/Tween.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Motion.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace pictavo {
namespace {
constexpr double kTimeTolerance = 1e-5; // seconds: float frame times add up a hair short
constexpr float kShakesPerSecond = 16;

struct Entry {
    TweenId id = 0;
    Weak<GameObject> owner;
    Weak<Component> widget; // also required alive when set
    bool needsWidget = false;
    float duration = 0;
    float delay = 0;
    double time = 0;
    Ease ease = Ease::Linear;
    std::function<void()> begin;       // reads the start value
    std::function<void(float)> apply;  // eased progress
    std::function<void()> finish;      // the exact end value
    std::function<void()> onKill;      // when stopped before its end
    Tween::Callback onComplete;
    bool started = false;
    bool dead = false;

    bool Alive() const {
        const GameObject* o = owner.get();
        return !dead && o && !o->IsDestroyed() && (!needsWidget || widget.get());
    }
};

struct Registry {
    std::vector<std::unique_ptr<Entry>> entries;
    TweenId lastId = 0;
    bool systemAdded = false;
};

// Never destroyed: objects torn down at exit may still ask for their tweens.
Registry& R() {
    static Registry* registry = new Registry;
    return *registry;
}

Entry* Find(TweenId id) {
    for (auto& e : R().entries)
        if (e->id == id && e->Alive()) return e.get();
    return nullptr;
}

void Finish(Entry& e) {
    if (!e.started && e.begin) e.begin();
    e.started = true;
    if (e.finish) e.finish();
    else if (e.apply) e.apply(1);
    e.dead = true;
    if (e.onComplete) e.onComplete();
}

void Step(Entry& e, float dt) {
    e.time += dt;
    const double active = e.time - e.delay;
    if (active < 0) return;
    if (!e.started) {
        e.started = true;
        if (e.begin) e.begin();
    }
    if (active + kTimeTolerance >= e.duration) {
        Finish(e);
        return;
    }
    e.apply(Evaluate(e.ease, float(active / e.duration)));
}

void UpdateAll(float dt) {
    auto& entries = R().entries;
    const size_t count = entries.size(); // tweens started by callbacks begin next frame
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries[i];
        if (!e.Alive()) {
            e.dead = true; // its object went: silently
            continue;
        }
        Step(e, dt);
    }
    std::erase_if(entries, [](const auto& e) { return !e->Alive(); });
}

TweenId Add(std::unique_ptr<Entry> e, GameObject* owner, float duration, const char* what) {
    if (!owner) {
        Log::Warning(std::string("Tween ") + what + ": no object to tween");
        return 0;
    }
    if (!(duration >= 0)) {
        Log::Warning(std::string("Tween ") + what + " on '" + owner->Path() + "': the duration must not be negative; it ends at once");
        duration = 0;
    }
    Registry& r = R();
    if (!r.systemAdded) {
        Engine::Get().AddSystem(UpdateAll, [] { return Tween::Busy(); });
        r.systemAdded = true;
    }
    e->id = ++r.lastId;
    e->owner.Reset(owner);
    e->duration = duration;
    r.entries.push_back(std::move(e));
    return r.lastId;
}

std::unique_ptr<Entry> Make(Ease ease, Tween::Callback onComplete) {
    auto e = std::make_unique<Entry>();
    e->ease = ease;
    e->onComplete = std::move(onComplete);
    return e;
}

template <class T>
T Lerp(T a, T b, float k) { return a + (b - a) * k; }
template <>
Color Lerp(Color a, Color b, float k) { return a + (b - a) * Color{k, k, k, k}; }

// A colour tween also ends when its widget is removed from a living object.
TweenId BindWidget(TweenId id, Component* widget) {
    if (Entry* e = Find(id)) {
        e->widget.Reset(widget);
        e->needsWidget = true;
    }
    return id;
}

// A tween of one value: read it at the start, write the eased mix, land on the target.
template <class T, class Get, class Set>
TweenId ValueTween(GameObject* owner, T target, float duration, Ease ease, Tween::Callback done, const char* what, Get get, Set set) {
    auto e = Make(ease, std::move(done));
    auto start = std::make_shared<T>();
    e->begin = [start, get] { *start = get(); };
    e->apply = [start, target, set](float k) { set(Lerp(*start, target, k)); };
    e->finish = [target, set] { set(target); };
    return Add(std::move(e), owner, duration, what);
}
} // namespace

TweenId Tween::MoveTo(GameObject* o, Vector3 target, float duration, Ease ease, Callback done) {
    return ValueTween<Vector3>(o, target, duration, ease, std::move(done), "MoveTo",
                               [o] { return o->transform().position(); }, [o](Vector3 p) { o->transform().SetPosition(p); });
}

TweenId Tween::MoveAnchoredTo(GameObject* o, Vector2 target, float duration, Ease ease, Callback done) {
    return ValueTween<Vector2>(o, target, duration, ease, std::move(done), "MoveAnchoredTo",
                               [o] { return o->transform().anchoredPosition; }, [o](Vector2 p) { o->transform().anchoredPosition = p; });
}

TweenId Tween::AlphaTo(GameObject* o, float target, float duration, Ease ease, Callback done) {
    return ValueTween<float>(o, target, duration, ease, std::move(done), "AlphaTo", [o] { return o->transform().alpha; },
                             [o](float a) { o->transform().alpha = std::clamp(a, 0.f, 1.f); });
}

TweenId Tween::ScaleTo(GameObject* o, float target, float duration, Ease ease, Callback done) {
    return ValueTween<float>(o, target, duration, ease, std::move(done), "ScaleTo", [o] { return o->transform().localScale; },
                             [o](float s) { o->transform().localScale = s; });
}

TweenId Tween::ColorTo(Image* image, Color target, float duration, Ease ease, Callback done) {
    GameObject* owner = image ? image->gameObject() : nullptr;
    return BindWidget(ValueTween<Color>(owner, target, duration, ease, std::move(done), "ColorTo",
                                        [image] { return image->color; }, [image](Color c) { image->color = c; }),
                      image);
}

TweenId Tween::ColorTo(Text* text, Color target, float duration, Ease ease, Callback done) {
    GameObject* owner = text ? text->gameObject() : nullptr;
    return BindWidget(ValueTween<Color>(owner, target, duration, ease, std::move(done), "ColorTo",
                                        [text] { return text->color; }, [text](Color c) { text->color = c; }),
                      text);
}

TweenId Tween::Value(GameObject* owner, float from, float to, float duration, Ease ease, std::function<void(float)> onUpdate, Callback done) {
    if (!onUpdate) onUpdate = [](float) {};
    auto e = Make(ease, std::move(done));
    e->apply = [onUpdate, from, to](float k) { onUpdate(Lerp(from, to, k)); };
    e->finish = [onUpdate, to] { onUpdate(to); };
    return Add(std::move(e), owner, duration, "Value");
}

TweenId Tween::ShakePosition(GameObject* o, Vector2 amount, float duration, Callback done) {
    // Reduced motion: the shake keeps its time (what waits for it still waits) but stands still.
    if (Motion::Reduced()) amount = {0, 0};
    auto e = Make(Ease::Linear, std::move(done));
    auto start = std::make_shared<Vector2>();
    const float shakes = std::max(1.f, std::round(duration * kShakesPerSecond));
    e->begin = [o, start] { *start = o->transform().anchoredPosition; };
    e->apply = [o, start, amount, shakes](float t) {
        // World units to the parent's canvas units, through any scale above.
        const GameObject* parent = o->parent();
        const float unitsPerWorld = 100.f / (parent ? parent->transform().Visual().scale : 1.f);
        const float wave = std::sin(t * shakes * 2 * std::numbers::pi_v<float>) * (1 - t);
        o->transform().anchoredPosition = *start + amount * (wave * unitsPerWorld);
    };
    e->finish = [o, start] { o->transform().anchoredPosition = *start; };
    e->onKill = e->finish;
    return Add(std::move(e), o, duration, "ShakePosition");
}

void Tween::SetDelay(TweenId id, float seconds) {
    if (Entry* e = Find(id); e && !e->started) e->delay = std::max(0.f, seconds);
}

bool Tween::Kill(TweenId id, bool complete) {
    Entry* e = Find(id);
    if (!e) return false;
    if (complete) {
        Finish(*e);
    } else {
        e->dead = true;
        if (e->started && e->onKill) e->onKill();
    }
    return true;
}

int Tween::KillAll(const GameObject* object, bool complete) {
    std::vector<TweenId> ids;
    for (auto& e : R().entries)
        if (e->Alive() && e->owner.get() == object) ids.push_back(e->id);
    int killed = 0;
    for (TweenId id : ids) killed += Kill(id, complete) ? 1 : 0;
    return killed;
}

bool Tween::IsRunning(TweenId id) { return Find(id) != nullptr; }

bool Tween::IsTweening(const GameObject* object) {
    for (auto& e : R().entries)
        if (e->Alive() && e->owner.get() == object) return true;
    return false;
}

bool Tween::Busy() { return Count() > 0; }

int Tween::Count() {
    int n = 0;
    for (auto& e : R().entries) n += e->Alive() ? 1 : 0;
    return n;
}

TweenId Tween::LastId() { return R().lastId; }

} // namespace pictavo
