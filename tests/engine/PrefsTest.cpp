// The preferences store: what a value of the file reads as when it is not an int the game wrote, and
// what a file that is almost right, or hostile, costs.
#include "engine/Prefs.h"

#include "support/EngineFixture.h"

#include <limits>

namespace pictavo {
namespace {
using Prefs = testing::EngineFixture;

TEST_F(Prefs, ANumberWrittenAsTextIsReadAsItsNumberAndANumberBeyondAnIntIsClamped) {
    ASSERT_TRUE(Files::WriteAtomic(PlayerPrefs::FilePath(), R"({"DailyReward_Key": 4294967297, "low": -2147483649,
        "huge": 18446744073709551615, "max": 2147483647, "min": -2147483648, "half": 3.5, "whole": 3.0,
        "text": "7", "PRIVACYPPSKEY": "0", "negative": "-12", "big text": "99999999999", "word": "seven",
        "spaced": " 7", "empty": "", "flag": true})"));
    PlayerPrefs::Reload();
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case { const char* key; int expected; bool logged; };
    const std::vector<Case> cases = {
        {"DailyReward_Key", kMax, true}, // never cut to 32 bits, where it would read as 1
        {"low", kMin, true},
        {"huge", kMax, true},
        {"max", kMax, false},
        {"min", kMin, false},
        {"half", -1, false},
        {"whole", 3, false},
        {"text", 7, false},
        {"PRIVACYPPSKEY", 0, false}, // the privacy notice stays accepted
        {"negative", -12, false},
        {"big text", kMax, true},
        {"word", -1, false},
        {"spaced", -1, false},
        {"empty", -1, false},
        {"flag", -1, false},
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
