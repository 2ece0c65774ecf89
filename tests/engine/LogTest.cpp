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

namespace {
std::vector<LogLine> gSunk;
void Sink(LogLevel level, std::string_view text) { gSunk.push_back({level, std::string(text)}); }
} // namespace

TEST_F(Logs, ASinkGetsTheEchoedLinesWithTheirLevelAndTheTailKeepsThemAll) {
    gSunk.clear();
    Log::SetSink(Sink);
    Log::SetEchoLevel(LogLevel::Warning);
    Log::Info("rightanserlist  dog");
    Log::Warning("a warning");
    Log::Error("an error");
    Log::SetEchoLevel(LogLevel::Info);
    Log::Info("asked for");
    Log::SetSink(nullptr);
    Log::SetEchoLevel(LogLevel::Error);
    ASSERT_EQ(gSunk.size(), 3u);
    EXPECT_EQ(gSunk[0].level, LogLevel::Warning);
    EXPECT_EQ(gSunk[0].text, "a warning");
    EXPECT_EQ(gSunk[1].level, LogLevel::Error);
    EXPECT_EQ(gSunk[2].level, LogLevel::Info);
    EXPECT_EQ(gSunk[2].text, "asked for");
    EXPECT_TRUE(Log::Contains("rightanserlist  dog")) << "a line below the echo level is still in the tail";
}
