#pragma once
// Staged routines as C++20 coroutines. A routine is started by a component, runs at once up to its
// first suspension, and resumes after a time in game seconds, on the next frame, at the end of the
// frame, or once a condition holds. It stops when its component is disabled or destroyed.
//
//   Routine Blink() { co_await WaitForSeconds{0.5f}; ...; co_await NextFrame{}; }
#include "engine/Coroutine.h"
#include <cstdint>
#include <functional>

namespace pictavo {

struct WaitForSeconds { float seconds; };
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil { std::function<bool()> condition; };

class Routine {
public:
    enum class Wait { Nothing, Seconds, Frame, EndOfFrame, Condition };

    struct promise_type {
        Wait wait = Wait::Nothing;
        double resumeAt = 0;
        int64_t frame = 0;
        std::function<bool()> condition;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(WaitUntil w);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return bool(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Wait Waiting() const { return handle_ ? handle_.promise().wait : Wait::Nothing; }
    double ResumeAt() const { return handle_ ? handle_.promise().resumeAt : 0; }
    // True when the routine may continue in the update phase of this frame.
    bool ReadyInUpdate() const;
    bool ReadyAtEndOfFrame() const { return Waiting() == Wait::EndOfFrame; }
    void Resume();

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

} // namespace pictavo
