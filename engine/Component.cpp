/*
 * Runs a component's enable and disable hooks and steps its coroutines. Routines sit in a list of
 * slots with rising ids; stopping one only marks its slot, and Prune removes it once it is not
 * running.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

#include <limits>

namespace pictavo {

Component::~Component() = default;

RectTransform& Component::transform() const { return owner_->transform(); }

// The owner is tested for null before it is asked anything.
bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ && !owner_->IsDestroyed() && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!owner_) return;
    if (Engine::Get().UnderConstruction()) {
        // During construction only the flag changes and the owner is noted; no hook runs yet.
        Engine::Get().NoteConstructed(owner_); // enabled at its end
        return;
    }
    if (value && owner_->activeInHierarchy()) {
        if (!awoken_) { awoken_ = true; Awake(); }
        // enabled_ is tested again because Awake may have switched the component off.
        if (!enabledCalled_ && enabled_) { enabledCalled_ = true; OnEnable(); }
        if (!started_) Engine::Get().QueueStart(this);
    } else if (!value && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

Component::RoutineId Component::StartCoroutine(Routine routine) {
    if (!routine.Valid()) return 0;
    const RoutineId id = ++nextRoutine_;
    routines_.push_back({id, std::move(routine)});
    auto it = std::prev(routines_.end());
    // A routine runs at once up to its first suspension.
    it->running = true;
    it->routine.Resume();
    it->running = false;
    Prune();
    // A component without per-frame hooks is visited by the frame loop only while it has routines.
    if (frameHooks_ == 0 && !routines_.empty()) Engine::Get().NoteTreeChanged();
    return id;
}

void Component::StopCoroutine(RoutineId id) {
    for (auto& slot : routines_)
        if (slot.id == id) slot.stopped = true;
    Prune();
}

void Component::StopAllCoroutines() {
    for (auto& slot : routines_) slot.stopped = true;
    Prune();
}

bool Component::HasRoutines() const {
    for (const auto& slot : routines_)
        if (!slot.stopped && !slot.routine.Done()) return true;
    return false;
}

// A stopped or finished routine counts as gone even while its slot is still listed.
bool Component::HasRoutine(RoutineId id) const {
    for (const auto& slot : routines_)
        if (slot.id == id) return !slot.stopped && !slot.routine.Done();
    return false;
}

void Component::Prune() {
    routines_.remove_if([](const RoutineSlot& s) { return !s.running && (s.stopped || s.routine.Done()); });
}

void Component::StepRoutines(bool endOfFrame) {
    if (routines_.empty()) return;
    // Routines started while stepping wait for the next pass: remember where the list ended.
    const RoutineId last = nextRoutine_;
    for (auto it = routines_.begin(); it != routines_.end(); ++it) {
        // With last at 5, a routine started during this pass gets id 6 and is skipped until the
        // next one.
        if (it->id > last || it->stopped || it->running) continue;
        const bool ready = endOfFrame ? it->routine.ReadyAtEndOfFrame() : it->routine.ReadyInUpdate();
        if (!ready) continue;
        it->running = true;
        it->routine.Resume();
        it->running = false;
        // A routine may destroy its own component, and the remaining ones must then not run.
        if (destroyed_) break;
    }
    Prune();
}

// Returns the largest double when no routine is waiting on a time.
double Component::NextRoutineDeadline() const {
    double best = std::numeric_limits<double>::max();
    for (const auto& slot : routines_)
        if (!slot.stopped && slot.routine.Waiting() == Routine::Wait::Seconds) best = std::min(best, slot.routine.ResumeAt());
    return best;
}

// Timed waits do not count here; NextRoutineDeadline covers those.
bool Component::HasFrameBoundRoutines() const {
    for (const auto& slot : routines_) {
        if (slot.stopped || slot.routine.Done()) continue;
        const auto w = slot.routine.Waiting();
        if (w == Routine::Wait::Frame || w == Routine::Wait::Condition || w == Routine::Wait::EndOfFrame ||
            w == Routine::Wait::Nothing)
            return true;
    }
    return false;
}

} // namespace pictavo
