// The preferences store: what a value of the file reads as when it is not an int the game wrote.
#include "engine/Prefs.h"

#include "support/EngineFixture.h"

#include <limits>

namespace pictavo {
namespace {
using Prefs = testing::EngineFixture;

TEST_F(Prefs, AValueThatIsNoIntReadsAsTheDefaultAndAWholeNumberBeyondAnIntSaysSo) {
    ASSERT_TRUE(Files::WriteAtomic(PlayerPrefs::FilePath(), R"({"DailyReward_Key": 4294967297, "low": -2147483649,
        "huge": 18446744073709551615, "max": 2147483647, "min": -2147483648, "half": 3.5, "text": "7"})"));
    PlayerPrefs::Reload();
    struct Case { const char* key; int expected; bool logged; };
    const std::vector<Case> cases = {
        {"DailyReward_Key", -1, true}, // would read as 1 once cut to 32 bits
        {"low", -1, true},
        {"huge", -1, true},
        {"max", std::numeric_limits<int>::max(), false},
        {"min", std::numeric_limits<int>::min(), false},
        {"half", -1, false},
        {"text", -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Log::ClearTail();
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.expected);
        EXPECT_EQ(Log::Contains("does not fit", LogLevel::Warning), c.logged);
    }
}

} // namespace
} // namespace pictavo
