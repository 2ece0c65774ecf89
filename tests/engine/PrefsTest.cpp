// The preferences store: what a value of the file reads as when it is not an int the game wrote, and
// what a file that is almost right, or hostile, costs.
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

TEST_F(Prefs, AFileNestedTooDeepIsMovedAsideAndTheGameGoesOnWithTheDefaults) {
    for (const size_t depth : {65u, 100'000u}) {
        SCOPED_TRACE(depth);
        const std::string path = PlayerPrefs::FilePath();
        const std::string text = R"({"PRIVACYPPSKEY": 0, "deep": )" + std::string(depth, '[') + std::string(depth, ']') + "}";
        ASSERT_TRUE(Files::WriteAtomic(path, text));
        Files::Delete(path + ".corrupt");
        PlayerPrefs::Reload();
        Log::ClearTail();
        EXPECT_EQ(PlayerPrefs::GetInt("PRIVACYPPSKEY", 1), 1);
        EXPECT_TRUE(Log::Contains("The preferences file could not be read (it nests deeper than 64 levels); it was "
                                  "moved to " + path + ".corrupt",
                                  LogLevel::Error));
        EXPECT_EQ(Files::ReadAll(path + ".corrupt"), text);
        PlayerPrefs::SetInt("Music", 0); // written at once
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("Music", 1), 0);
    }
}

TEST_F(Prefs, AByteThatIsNotUtf8CostsOneCharacterAndTheOriginalIsKeptAside) {
    const std::string path = PlayerPrefs::FilePath();
    const std::string text = "{\"PRIVACYPPSKEY\": 0, \"Music\": 0, \"LastCategory\": \"caf\xE9\"}"; // a Latin-1 é
    ASSERT_TRUE(Files::WriteAtomic(path, text));
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("PRIVACYPPSKEY", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Music", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("LastCategory"), "caf\uFFFD");
    EXPECT_TRUE(Log::Contains("The preferences file " + path + ": 1 byte sequence that is not UTF-8 reads as U+FFFD; "
                              "the original is kept as " + path + ".corrupt",
                              LogLevel::Warning));
    EXPECT_EQ(Files::ReadAll(path), text); // until the next change is written
    EXPECT_EQ(Files::ReadAll(path + ".corrupt"), text);

    PlayerPrefs::SetInt("Sounds", 0);
    PlayerPrefs::Reload();
    Log::ClearTail();
    EXPECT_EQ(PlayerPrefs::GetString("LastCategory"), "caf\uFFFD");
    EXPECT_EQ(PlayerPrefs::GetInt("PRIVACYPPSKEY", 1), 0);
    EXPECT_FALSE(Log::Contains("The preferences file")); // written back whole: nothing more to repair
    EXPECT_FALSE(Files::Exists(path + ".corrupt.1"));
}

} // namespace
} // namespace pictavo
