#pragma once
// Game time (advanced by the frame loop, so tests step it exactly) and the wall clock (for day-based
// rules; a test clock or an offset can move it). Game code never reads the system clock directly.
#include <chrono>
#include <cstdint>

namespace pictavo {

class Time {
public:
    static float deltaTime() { return delta_; }
    static double time() { return time_; }
    static int64_t frameCount() { return frame_; }

    // Called by the frame loop only.
    static void Advance(float dt);
    static void Reset();

private:
    static inline float delta_ = 0.f;
    static inline double time_ = 0.0;
    static inline int64_t frame_ = 0;
};

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint Now();
    // Moves the wall clock by a fixed amount (the --clock-offset flag).
    static void SetOffset(std::chrono::seconds offset);
    // Freezes the wall clock at a given moment (tests); Unfreeze returns to the system clock.
    static void Freeze(TimePoint at);
    static void Unfreeze();
    // Local time zone offset from UTC at a given moment, in seconds.
    static int64_t LocalOffsetSeconds(TimePoint at);
};

} // namespace pictavo
