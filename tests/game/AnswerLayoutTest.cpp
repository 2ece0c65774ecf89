// Rows of answer slots for one-, two- and three-word answers, wrapping, gaps and pre-filled ranges.
#include "game/gameplay/AnswerLayout.h"

#include "engine/Log.h"
#include "engine/TextUtil.h"

#include <gtest/gtest.h>

#include <limits>

using namespace pictavo;

namespace {
// One string per row: letters as themselves, a gap cell as '_', a pre-filled slot upper-cased.
std::vector<std::string> Draw(const AnswerRows& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows.rows) {
        std::string s;
        // Upper case marks a pre-filled slot, so the answers under test are written in lower case;
        // otherwise a locked letter would look like a free one.
        for (const auto& cell : row) s += cell.gap ? "_" : (cell.prefilled ? text::ToUpper(cell.letter, "en") : cell.letter);
        out.push_back(s);
    }
    return out;
}

// The range is a start position and a count, not a start and an end. Leaving it out pre-fills
// nothing.
AnswerRows Layout(const std::string& answer, std::optional<std::vector<int>> range = std::nullopt) {
    return LayoutAnswer(text::Graphemes(answer), range);
}
} // namespace

TEST(AnswerLayout, RowsFollowTheWordsAndWrapAfterNineSlots) {
    // The slots number leaves out gaps: big_red has seven cells, yet the whole answer has nine
    // slots. The two-word ice cream gets two rows although it would fit in nine cells with its
    // gap, while three-word answers may put two words in one row.
    struct Case { std::string answer; std::vector<std::string> rows; int slots; };
    const std::vector<Case> cases = {
        {"dog", {"dog"}, 3},
        {"abcdefghijkl", {"abcdefghi", "jkl"}, 12},
        // A row begun by a wrap may hold ten slots: the wrapped one plus nine.
        {"abcdefghijklmnopqrstu", {"abcdefghi", "jklmnopqrs", "tu"}, 21},
        {"ice cream", {"ice", "cream"}, 8},
        {"chocolate cake", {"chocolate", "cake"}, 13},
        {"big red dog", {"big_red", "dog"}, 9},
        {"elephant in room", {"elephant", "in_room"}, 14},
    };
    for (const auto& c : cases) {
        const AnswerRows rows = Layout(c.answer);
        EXPECT_EQ(Draw(rows), c.rows) << c.answer;
        EXPECT_EQ(rows.SlotCount(), c.slots) << c.answer;
    }
}

TEST(AnswerLayout, PrefilledRangeLocksItsSlots) {
    // Start 2 and count 3 lock positions 2, 3 and 4, counted from 0: c, k and e.
    const AnswerRows rows = Layout("rocket", std::vector<int>{2, 3});
    EXPECT_EQ(Draw(rows), (std::vector<std::string>{"roCKEt"}));
    EXPECT_EQ(rows.prefilledCount, 3);
    // Positions of a two-word answer count the space, as in the answer text.
    EXPECT_EQ(Draw(Layout("ice cream", std::vector<int>{4, 1})), (std::vector<std::string>{"ice", "Cream"}));
}

TEST(AnswerLayout, FourWordsGoOneWordPerRowAndBadRangesAreClampedWithALogLine) {
    Log::ClearTail();
    EXPECT_EQ(Draw(Layout("a big red dog")), (std::vector<std::string>{"a", "big", "red", "dog"}));
    EXPECT_TRUE(Log::Contains("more than three words"));
    Log::ClearTail();
    // From position 2 only one slot is left of the five asked for, so t alone is locked. The
    // single number 7 further down locks nothing.
    EXPECT_EQ(Draw(Layout("cat", std::vector<int>{2, 5})), (std::vector<std::string>{"caT"}));
    EXPECT_TRUE(Log::Contains("outside the answer"));
    EXPECT_EQ(Draw(Layout("cat", std::vector<int>{7})), (std::vector<std::string>{"cat"}));
}

TEST(AnswerLayout, ARangeWhoseEndPassesTheLargestNumberIsClampedLikeAnyOther) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case { std::vector<int> range; std::vector<std::string> rows; int prefilled; };
    // The end of the first range would be 1 + kMax, which overflows a signed int, so the clamp has
    // to work from the slots left: 3 - 1 = 2. A start past the last letter leaves none.
    const std::vector<Case> cases = {
        {{1, kMax}, {"sUN"}, 2},
        {{0, kMax}, {"SUN"}, 3},
        {{kMax, 1}, {"sun"}, 0},
        {{kMax, kMax}, {"sun"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.range[0]) + ", " + std::to_string(c.range[1]));
        Log::ClearTail();
        const AnswerRows rows = Layout("sun", c.range);
        EXPECT_EQ(Draw(rows), c.rows);
        EXPECT_EQ(rows.prefilledCount, c.prefilled);
        EXPECT_TRUE(Log::Contains("outside the answer"));
    }
}
