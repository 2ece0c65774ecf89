// The one parse of outside JSON text: bytes that are not UTF-8 read as U+FFFD, nesting is bounded, and
// a whole number may be written as text.
#include "engine/JsonText.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace pictavo {
namespace {
const std::string kBad = "\uFFFD";

std::string Nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

TEST(JsonText, EachIllFormedUtf8SequenceReadsAsOneReplacementCharacter) {
    struct Case { const char* what; std::string text; std::string repaired; size_t replaced; };
    const Case cases[] = {
        {"ASCII", "abc", "abc", 0},
        {"two, three and four bytes", "\u00E9\u20AC\U0001F600", "\u00E9\u20AC\U0001F600", 0},
        {"the last character of each length", "\u007F\u07FF\uFFFF\U0010FFFF", "\u007F\u07FF\uFFFF\U0010FFFF", 0},
        {"a Latin-1 byte", "caf\xE9!", "caf" + kBad + "!", 1},
        {"a lone continuation byte", "a\x80z", "a" + kBad + "z", 1},
        {"a character cut at the end", "a\xF0\x9F\x98", "a" + kBad, 1},
        {"a character cut before ASCII", "\xE2\x82z", kBad + "z", 1},
        {"an overlong form", "\xC0\xAF", kBad + kBad, 2},
        {"an overlong three-byte form", "\xE0\x80\xAF", kBad + kBad + kBad, 3},
        {"a surrogate", "\xED\xA0\x80", kBad + kBad + kBad, 3},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", kBad + kBad + kBad + kBad, 4},
        {"bytes never in UTF-8", "\xFE\xFF", kBad + kBad, 2},
        {"a good character after a bad one", "\xC3\xC3\xA9", kBad + "\u00E9", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        size_t replaced = 99;
        EXPECT_EQ(RepairUtf8(c.text, replaced), c.repaired);
        EXPECT_EQ(replaced, c.replaced);
    }
}

TEST(JsonText, AValueWithABadByteReadsAndSaysHowManyWereReplaced) {
    const JsonText parsed = ParseJsonText("{\"name\": \"caf\xE9\", \"city\": \"M\xFCnchen\xC3\"}");
    ASSERT_TRUE(parsed.value.is_object()) << parsed.problem;
    EXPECT_EQ(parsed.value["name"], "caf" + kBad);
    EXPECT_EQ(parsed.value["city"], "M" + kBad + "nchen" + kBad);
    EXPECT_EQ(parsed.replaced, 3u);
    EXPECT_EQ(parsed.ReplacedNote(), "3 byte sequences that are not UTF-8 read as U+FFFD");
    EXPECT_TRUE(parsed.problem.empty());
}

TEST(JsonText, NestingBeyondTheBoundIsRefusedAndBracketsInTextsDoNotCount) {
    struct Case { const char* what; std::string text; bool reads; };
    const Case cases[] = {
        {"at the bound", Nested(kMaxJsonDepth), true},
        {"one level more", Nested(kMaxJsonDepth + 1), false},
        {"objects and arrays mixed", "{\"a\": " + std::string(40, '[') + "{\"b\": " + Nested(30) + "}" + std::string(40, ']') + "}", false},
        {"deep, but inside a text", "[\"" + std::string(100'000, '[') + "\"]", true},
        {"an escaped quote does not end the text", "[\"\\\"" + std::string(100, '{') + "\"]", true},
        {"100 000 levels", Nested(100'000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const JsonText parsed = ParseJsonText(c.text);
        EXPECT_EQ(!parsed.value.is_discarded(), c.reads) << parsed.problem;
        EXPECT_EQ(parsed.problem == "it nests deeper than 64 levels", !c.reads) << parsed.problem;
    }
}

TEST(JsonText, TextThatIsNotJsonIsDiscardedWithTheParsersReason) {
    for (const char* text : {"", "{", "saved on Tuesday", "[1, 2", "1e400"}) {
        SCOPED_TRACE(text);
        const JsonText parsed = ParseJsonText(text);
        EXPECT_TRUE(parsed.value.is_discarded());
        EXPECT_FALSE(parsed.problem.empty());
    }
}

TEST(JsonText, AWholeNumberIsReadFromANumberOrFromATextThatIsOne) {
    using nlohmann::json;
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    struct Case { const char* what; json value; std::optional<int64_t> number; };
    const Case cases[] = {
        {"an integer", 7, 7},
        {"a whole float", 3.0, 3},
        {"a fraction", 2.5, std::nullopt},
        {"beyond 64 bits", 18446744073709551615u, kMost},
        {"a float beyond 64 bits", 1e300, kMost},
        {"a text", "500", 500},
        {"a negative text", "-3", -3},
        {"a text with an exponent", "1e3", 1000},
        {"a text beyond 64 bits", "99999999999999999999", kMost},
        {"a fraction as text", "2.5", std::nullopt},
        {"a word", "seven", std::nullopt},
        {"spaces around", " 7 ", std::nullopt},
        {"a plus sign", "+7", std::nullopt},
        {"two numbers", "1 2", std::nullopt},
        {"a leading zero", "07", std::nullopt},
        {"an empty text", "", std::nullopt},
        {"a flag", true, std::nullopt},
        {"a list", json::array({1}), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WholeNumber(c.value), c.number);
    }
}

} // namespace
} // namespace pictavo
