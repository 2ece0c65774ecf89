/*
 * Steps game time from the frame loop and derives the wall clock from a base, frozen or system,
 * plus an offset that moves a frozen clock too.
 */
#include "engine/Time.h"

#include <ctime>
#include <optional>

namespace pictavo {
namespace {
std::chrono::seconds gOffset{0};
std::optional<Clock::TimePoint> gFrozen;
} // namespace

void Time::Advance(float dt) {
    delta_ = dt;
    time_ += dt;
    ++frame_;
}

void Time::Reset() {
    delta_ = 0.f;
    time_ = 0.0;
    frame_ = 0;
}

Clock::TimePoint Clock::Now() {
    const TimePoint base = gFrozen ? *gFrozen : std::chrono::system_clock::now();
    return base + gOffset;
}

void Clock::SetOffset(std::chrono::seconds offset) { gOffset = offset; }
void Clock::Freeze(TimePoint at) { gFrozen = at; }
void Clock::Unfreeze() { gFrozen.reset(); }

int64_t Clock::LocalOffsetSeconds(TimePoint at) {
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    std::tm utc{};
    localtime_r(&t, &local);
    gmtime_r(&t, &utc);
    // mktime reads both as local time, so their difference is the zone offset: 14:00 against 12:00
    // gives 7200. Sharing the daylight flag keeps the summer hour in the result.
    utc.tm_isdst = local.tm_isdst;
    return int64_t(std::difftime(std::mktime(&local), std::mktime(&utc)));
}

} // namespace pictavo
