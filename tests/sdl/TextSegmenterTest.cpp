#include "platform/sdl/TextSegmenter.h"

#include "engine/TextUtil.h"

#include <gtest/gtest.h>

using pictavo::TextRun;
using pictavo::TextSegmenter;
using pictavo::text::ToU32;

namespace {
const std::string kBusinessman = "\U0001F468\u200D\U0001F4BC"; // man + ZWJ + briefcase
const std::string kDog = "\U0001F436";
const std::string kTurkishFlag = "\U0001F1F9\U0001F1F7";
const std::string kKeycapOne = "1\uFE0F\u20E3";
const std::string kWaveDark = "\U0001F44B\U0001F3FF"; // waving hand, dark skin tone
const std::string kHeart = "\u2764\uFE0F";
} // namespace

TEST(TextSegmenterTest, ClassifiesPictographs) {
    struct Case {
        std::string cluster;
        bool emoji;
    };
    const std::vector<Case> cases = {
        {kDog, true},          {kBusinessman, true}, {kTurkishFlag, true}, {kKeycapOne, true}, {kWaveDark, true},
        {kHeart, true},        {"\u2764", true},      // no UI glyph (the check below says none): emoji
        {"\u263A\uFE0E", false},                      // text presentation asked for
        {"A", false},          {"1", false},          {"#", false},         {"ş", false},      {"Ж", false},
        {" ", false},          {"e\u0301", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextSegmenter::IsEmojiCluster(ToU32(c.cluster)), c.emoji) << c.cluster;
    // A text-default pictograph the UI font can draw stays text; forced emoji style does not.
    auto uiHasAll = [](char32_t) { return true; };
    EXPECT_FALSE(TextSegmenter::IsEmojiCluster(ToU32("\u00A9"), uiHasAll)); // ©
    EXPECT_FALSE(TextSegmenter::IsEmojiCluster(ToU32("\u2764"), uiHasAll));
    EXPECT_TRUE(TextSegmenter::IsEmojiCluster(ToU32(kHeart), uiHasAll));
    EXPECT_TRUE(TextSegmenter::IsEmojiCluster(ToU32(kDog), uiHasAll));
}

TEST(TextSegmenterTest, TextRunsStayWholeBetweenPictographs) {
    const auto runs = TextSegmenter::Split("İstanbul ışık " + kBusinessman + kDog + " Привет ğ" + kTurkishFlag);
    const std::vector<TextRun> expected = {
        {"İstanbul ışık ", false}, {kBusinessman, true}, {kDog, true}, {" Привет ğ", false}, {kTurkishFlag, true}};
    EXPECT_EQ(runs, expected);
    EXPECT_EQ(TextSegmenter::Split("plain"), (std::vector<TextRun>{{"plain", false}}));
    EXPECT_TRUE(TextSegmenter::Split("").empty());
}

TEST(TextSegmenterTest, BrokenUtf8DoesNotLoseTheRest) {
    const auto runs = TextSegmenter::Split(std::string("ab\xFF") + "c" + kDog);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FALSE(runs[0].emoji);
    EXPECT_NE(runs[0].utf8.find("ab"), std::string::npos);
    EXPECT_NE(runs[0].utf8.find('c'), std::string::npos);
    EXPECT_EQ(runs[1], (TextRun{kDog, true}));
}
