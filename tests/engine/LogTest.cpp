// The log's in-memory tail: what a test or the scripted player can find in it, and what was logged
// after a given moment, also once older lines have fallen out of the tail.
#include "support/EngineFixture.h"

using namespace pictavo;

namespace {
class Logs : public pictavo::testing::EngineFixture {};
} // namespace

TEST_F(Logs, LinesAfterAMarkAreFoundAndEarlierOnesAreNot) {
    Log::Info("tiles dealt");
    const uint64_t mark = Log::Written();
    EXPECT_FALSE(Log::ContainsSince(mark, "tiles dealt"));
    Log::Info("tiles dealt again");
    EXPECT_TRUE(Log::ContainsSince(mark, "tiles dealt"));
    EXPECT_EQ(Log::Written(), mark + 1);

    // More lines than the tail keeps: the numbering goes on, the marked line is gone.
    const uint64_t later = Log::Written();
    for (size_t i = 0; i < Log::kTailSize; ++i) Log::Debug("filler");
    EXPECT_FALSE(Log::ContainsSince(mark, "tiles dealt"));
    Log::Info("tiles dealt at last");
    EXPECT_TRUE(Log::ContainsSince(later, "at last"));
    EXPECT_FALSE(Log::ContainsSince(Log::Written(), "at last"));

    Log::ClearTail();
    const uint64_t cleared = Log::Written();
    EXPECT_FALSE(Log::ContainsSince(0, "tiles dealt"));
    Log::Info("tiles dealt once more");
    EXPECT_TRUE(Log::ContainsSince(cleared, "once more"));
}
