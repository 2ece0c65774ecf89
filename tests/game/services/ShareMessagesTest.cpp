#include "game/services/ShareMessages.h"
#include "game/services/ShareSettings.h"
#include "engine/TextUtil.h"

#include <gtest/gtest.h>

namespace pictavo {
namespace {

TEST(ShareMessages, ChallengeStringBlanksEveryLetterButTheOpenRange) {
    struct Case {
        const char* word;
        std::optional<std::vector<int>> range;
        const char* expected;
    };
    const Case cases[] = {
        {"ice cream", std::vector<int>{4, 1}, "____c____"}, // the space is blanked too
        {"ice cream", std::nullopt, "_________"},
        {"rocket", std::vector<int>{2, 3}, "__cke_"},
        {"rocket", std::vector<int>{0, 6}, "rocket"},
        {"köpek", std::vector<int>{1, 1}, "_ö___"},        // one blank per letter
        {"ko\u0308pek", std::vector<int>{1, 1}, "_o\u0308___"}, // a letter with its combining mark is one
        {"cafe\u0301", std::nullopt, "____"},
        {"rocket", std::vector<int>{4, 9}, "____et"},      // a range past the end shows what is inside
        {"rocket", std::vector<int>{-3, 4}, "r_____"},
        {"rocket", std::vector<int>{3}, "______"},         // not a range: nothing shown
        {"", std::vector<int>{0, 1}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ShareMessages::ChallengeString(c.word, c.range), c.expected) << c.word;
}

TEST(ShareMessages, MessagesCarryTheirPictographsAndTheStorePageLink) {
    EXPECT_EQ(ShareMessages::InGame(), "Can you solve this tricky puzzle?");
    const std::string link = GameConfig::Get().share.storeHost + GameConfig::Get().share.appId;
    EXPECT_EQ(ShareMessages::LevelComplete(), "Just solved this tricky puzzle!" + text::ToUtf8(U'\U0001F60E') + "\n" + link);
    EXPECT_EQ(ShareMessages::Challenge(),
              "Can you crack this puzzle!" + text::ToUtf8(U"\U0001F61B\U0001F92F") + "\n" + link);
}

} // namespace
} // namespace pictavo
