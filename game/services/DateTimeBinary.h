#pragma once
// The 64-bit binary form in which the daily reward keeps its due time: bits 0-61 hold the moment in
// UTC as 100-nanosecond ticks since 0001-01-01 00:00:00, bit 63 marks a local time, bit 62 is clear.
// A negative tick count is kept as 2^62 plus the count. A local time's value is therefore negative
// and its decimal text begins with "-".
#include "engine/Time.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pictavo {

class DateTimeBinary {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000; // 1970-01-01 in ticks since 0001
    static constexpr int64_t kTicksMask = (int64_t(1) << 62) - 1;

    // A local time (our clock's moments are shown in the device's time zone).
    static int64_t ToBinary(Clock::TimePoint time);
    // The moment back, to the tick; nothing when it lies outside what the clock can hold
    // (years 1678 to 2261), which only a value we did not write can do.
    static std::optional<Clock::TimePoint> FromBinary(int64_t value);
    // The decimal text of the preferences store; nothing for text that is not a signed 64-bit number.
    static std::optional<int64_t> Parse(const std::string& text);
};

} // namespace pictavo
