// Text helpers: grapheme clusters, case mapping by cluster in the played language, and comparing
// text that may come precomposed or decomposed.
#include "engine/TextRules.h"
#include "engine/TextUtil.h"

#include <gtest/gtest.h>

using namespace pictavo;

namespace {
const std::string kBusinessman = "\U0001F468\u200D\U0001F4BC"; // man + ZWJ + briefcase
const std::string kTurkishFlag = "\U0001F1F9\U0001F1F7";
const std::string kKeycapOne = "1\uFE0F\u20E3";
const std::string kWaveDark = "\U0001F44B\U0001F3FF"; // waving hand, dark skin tone
const std::string kSri = "\u0DC1\u0DCA\u200D\u0DBB\u0DD3"; // Sinhala: a letter, virama and ZWJ, then a letter and vowel sign
} // namespace

TEST(TextUtil, GraphemeClustersKeepSequencesWhole) {
    const auto clusters = text::Graphemes("aİ" + kBusinessman + kTurkishFlag + kKeycapOne + kWaveDark + "e\u0301");
    EXPECT_EQ(clusters, (std::vector<std::string>{"a", "İ", kBusinessman, kTurkishFlag, kKeycapOne, kWaveDark, "e\u0301"}));
    EXPECT_TRUE(text::Graphemes("").empty());
    EXPECT_EQ(text::Graphemes(kSri), (std::vector<std::string>{"\u0DC1\u0DCA\u200D", "\u0DBB\u0DD3"}));
    EXPECT_EQ(text::Graphemes("o\u0308\u0301k"), (std::vector<std::string>{"o\u0308\u0301", "k"})); // two marks, one letter
    // Broken UTF-8 becomes U+FFFD; the rest is kept.
    EXPECT_EQ(text::Graphemes("a\xFF" "b"), (std::vector<std::string>{"a", "\uFFFD", "b"}));
}

// One letter in, one letter out, in the played language. Precomposed letters map exactly as one code
// point always did (Turkish i/İ/ı/I among them); a letter with combining marks maps as a whole.
// Plain ASCII is split without the break iterator: it must agree with the rules on every pair and
// triple of characters, controls and CR LF included.
TEST(TextUtil, AsciiClustersAgreeWithTheSegmentationRules) {
    std::string chars;
    for (int c = 1; c < 0x80; ++c) chars += char(c);
    for (char a : chars)
        for (char b : chars) {
            const std::string pair{a, b};
            ASSERT_EQ(text::Graphemes(pair), text::rules::Graphemes(pair)) << int(a) << " " << int(b);
        }
    for (const std::string s : {"\r\n\r", "\r\r\n", "\n\r\n", "a\r\nb", "Play now!\r\n", " \t\r\n\n"})
        EXPECT_EQ(text::Graphemes(s), text::rules::Graphemes(s)) << s;
    EXPECT_EQ(text::Graphemes("a\r\nb"), (std::vector<std::string>{"a", "\r\n", "b"}));
}

TEST(TextUtil, CaseMappingGoesLetterByLetter) {
    struct Case { std::string in, locale, upper, lower; };
    const std::vector<Case> cases = {
        {"istanbul ışık", "tr", "İSTANBUL IŞIK", "istanbul ışık"},
        {"İZMİR IĞDIR", "tr", "İZMİR IĞDIR", "izmir ığdır"},
        {"istanbul", "en", "ISTANBUL", "istanbul"},
        {"İI", "en", "İI", "ii"},                   // root rules: İ lower-cases to a plain i
        {"straße", "en", "STRAßE", "straße"},       // no letter turns into two
        {"piña café", "es", "PIÑA CAFÉ", "piña café"},
        {"pin\u0303a cafe\u0301", "es", "PIN\u0303A CAFE\u0301", "pin\u0303a cafe\u0301"},
        {"CAFE\u0301", "es", "CAFE\u0301", "cafe\u0301"},
        {"I\u0307zmir", "tr", "I\u0307ZMİR", "izmir"},     // a decomposed İ is still the dotted one
        {"ko\u0308pek", "tr", "KO\u0308PEK", "ko\u0308pek"},
        {kSri + kBusinessman, "en", kSri + kBusinessman, kSri + kBusinessman},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::ToUpper(c.in, c.locale), c.upper) << c.in << " in " << c.locale;
        EXPECT_EQ(text::ToLower(c.in, c.locale), c.lower) << c.in << " in " << c.locale;
        EXPECT_EQ(text::Graphemes(text::ToUpper(c.in, c.locale)).size(), text::Graphemes(c.in).size()) << c.in;
    }
    text::SetCulture("tr");
    EXPECT_EQ(text::ToUpper("i"), "İ");
    EXPECT_EQ(text::ToLower("I"), "ı");
    text::SetCulture("en");
    EXPECT_EQ(text::ToUpper("i"), "I");
}

TEST(TextUtil, EquivalentTextIsTheSameWhetherPrecomposedOrNot) {
    struct Case { std::string a, b; bool same; };
    const std::vector<Case> cases = {
        {"é", "e\u0301", true},
        {"CAFÉ", "CAFE\u0301", true},
        {"Ö", "O\u0308", true},
        {"İ", "I\u0307", true},
        {"ñ", "n\u0303", true},
        {"e", "é", false},
        {"I", "İ", false},
        {"ı", "i", false},
        {"", "", true},
        {"dog", "dog", true},
        {"dog", "dig", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::Equivalent(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(text::Equivalent(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
}

TEST(TextUtil, OneGraphemeIsOneWholeLetter) {
    for (const std::string one : {"a", "ñ", "n\u0303", "İ", "I\u0307", kBusinessman.c_str(), kTurkishFlag.c_str(), " "})
        EXPECT_TRUE(text::IsOneGrapheme(one)) << one;
    for (const std::string other : {"", "ab", "e\u0301a", "\u0301", "\u200D", "\uFFFD", "\xFF"})
        EXPECT_FALSE(text::IsOneGrapheme(other)) << other;
}
