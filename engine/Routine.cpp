/*
 * Records what a coroutine is waiting for and tells when it may go on. Each await_transform stores
 * its wait in the promise and suspends; the caller then polls ReadyInUpdate() or
 * ReadyAtEndOfFrame() and calls Resume(), which itself checks only that the routine is not done.
 */
#include "engine/Routine.h"

#include "engine/Log.h"
#include "engine/Time.h"

#include <exception>

namespace pictavo {

void Routine::promise_type::unhandled_exception() {
    // Rethrowing gives access to the message. Once it is logged the coroutine goes to its final
    // suspension, so Done() becomes true.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A staged routine failed: ") + e.what());
    } catch (...) {
        Log::Error("A staged routine failed");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait::Seconds;
    resumeAt = Time::time() + double(w.seconds);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait::Frame;
    frame = Time::frameCount();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    wait = Wait::EndOfFrame;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = Wait::Condition;
    condition = std::move(w.condition);
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::ReadyInUpdate() const {
    if (Done()) return false;
    const auto& p = handle_.promise();
    switch (p.wait) {
    case Wait::Nothing: return true;
    // The small tolerance lets a wait end on a frame whose time falls just short through rounding.
    case Wait::Seconds: return Time::time() + 1e-4 >= p.resumeAt;
    case Wait::Frame: return Time::frameCount() > p.frame;
    case Wait::Condition: return !p.condition || p.condition();
    case Wait::EndOfFrame: return false;
    }
    return false;
}

void Routine::Resume() {
    if (Done()) return;
    // Cleared before resuming, because the body sets its next wait while it runs.
    handle_.promise().wait = Wait::Nothing;
    handle_.resume();
}

} // namespace pictavo
