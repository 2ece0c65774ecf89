#include "game/services/DateTimeBinary.h"

#include <algorithm>
#include <charconv>

namespace pictavo {
namespace {
using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTimeBinary::kTicksPerSecond>>;
constexpr uint64_t kLocalKind = uint64_t(1) << 63;
constexpr int64_t kTwo62 = int64_t(1) << 62;
} // namespace

int64_t DateTimeBinary::ToBinary(Clock::TimePoint time) {
    int64_t ticks = std::chrono::floor<Ticks>(time.time_since_epoch()).count() + kUnixEpochTicks;
    if (ticks < 0) ticks += kTwo62;
    return int64_t(uint64_t(ticks & kTicksMask) | kLocalKind);
}

std::optional<Clock::TimePoint> DateTimeBinary::FromBinary(int64_t value) {
    int64_t ticks = value & kTicksMask;
    if (ticks > kTwo62 - kTicksPerDay) ticks -= kTwo62;
    const auto sinceEpoch = Ticks(ticks - kUnixEpochTicks);
    using Duration = Clock::TimePoint::duration;
    using std::chrono::seconds;
    // The clock's range, taken in whole seconds: a clock of microseconds (libc++'s, in the browser
    // and on Apple's phones) holds more than an int64 of ticks, and its maximum cast to ticks would
    // overflow into a negative limit that refuses every moment.
    const Ticks limit = std::min(std::chrono::duration_cast<seconds>(Duration::max()),
                                 std::chrono::duration_cast<seconds>(Ticks::max())) - seconds(1);
    if (sinceEpoch > limit || sinceEpoch < -limit) return std::nullopt;
    return Clock::TimePoint(std::chrono::duration_cast<Duration>(sinceEpoch));
}

std::optional<int64_t> DateTimeBinary::Parse(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

} // namespace pictavo
