#include "game/services/DateTimeBinary.h"

#include <gtest/gtest.h>

namespace pictavo {
namespace {
using namespace std::chrono;

TEST(DateTimeBinary, KnownMomentsHaveTheirTickCountAndTheLocalBit) {
    // 1970-01-01 00:00:00 UTC is tick 621355968000000000 since 0001-01-01.
    const int64_t epoch = DateTimeBinary::ToBinary(Clock::TimePoint{});
    EXPECT_EQ(uint64_t(epoch) & ~(uint64_t(1) << 63), 621355968000000000ull);
    EXPECT_LT(epoch, 0) << "bit 63 marks a local time";
    EXPECT_EQ(uint64_t(epoch) & (uint64_t(1) << 62), 0u) << "bit 62 stays clear";
    // 2024-03-01 12:00:00 UTC: 1709294400 s after 1970.
    const int64_t march = DateTimeBinary::ToBinary(Clock::TimePoint{seconds(1709294400)});
    EXPECT_EQ(int64_t(uint64_t(march) & DateTimeBinary::kTicksMask), 621355968000000000 + 1709294400LL * 10000000);
}

TEST(DateTimeBinary, RoundTripKeepsTheMomentToTheTickAndTheTextBeginsWithMinus) {
    const Clock::TimePoint moments[] = {
        Clock::TimePoint{seconds(1709294400) + nanoseconds(123456700)},
        Clock::TimePoint{seconds(0)},
        Clock::TimePoint{seconds(-86400LL * 365 * 100)}, // 1870
        Clock::TimePoint{seconds(4102444800)},            // 2100
    };
    for (const auto t : moments) {
        const int64_t binary = DateTimeBinary::ToBinary(t);
        const std::string text = std::to_string(binary);
        ASSERT_EQ(text.front(), '-') << text;
        const auto parsed = DateTimeBinary::Parse(text);
        ASSERT_TRUE(parsed);
        const auto back = DateTimeBinary::FromBinary(*parsed);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->time_since_epoch().count(), t.time_since_epoch().count());
    }
}

TEST(DateTimeBinary, SubTickPartIsDroppedTowardsThePast) {
    const Clock::TimePoint t{seconds(100) + nanoseconds(99)};
    EXPECT_EQ(*DateTimeBinary::FromBinary(DateTimeBinary::ToBinary(t)), Clock::TimePoint{seconds(100)});
}

TEST(DateTimeBinary, ANegativeTickCountIsStoredAsTwoToThe62PlusTheCount) {
    // A tick count of -1 (just before 0001-01-01) reads back as -1 because it lies within a day of 2^62.
    const int64_t stored = int64_t((uint64_t(1) << 63) | ((uint64_t(1) << 62) - 1));
    const int64_t ticks = stored & DateTimeBinary::kTicksMask;
    EXPECT_EQ(ticks, (int64_t(1) << 62) - 1);
    // That moment is far outside what our clock holds, so it reads as nothing rather than overflowing.
    EXPECT_FALSE(DateTimeBinary::FromBinary(stored));
}

TEST(DateTimeBinary, TextThatIsNotASigned64BitNumberIsRefused) {
    for (const char* bad : {"", "abc", "-", "12x", "99999999999999999999", " 5"}) EXPECT_FALSE(DateTimeBinary::Parse(bad)) << bad;
    EXPECT_EQ(*DateTimeBinary::Parse("-8586457000000000000"), -8586457000000000000LL);
}

} // namespace
} // namespace pictavo
