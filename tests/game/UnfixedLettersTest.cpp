// The answer characters no slot has fixed yet: what a locked slot and the pre-filled range take out
// of the list, on answers with spaces (the list keeps them, the slots do not).
#include "game/gameplay/UnfixedLetters.h"

#include <gtest/gtest.h>

using namespace pictavo;

namespace {
std::vector<std::string> Letters(const std::string& word) {
    std::vector<std::string> letters;
    for (char c : word) letters.emplace_back(1, c);
    return letters;
}
std::string Joined(const std::vector<std::string>& letters) {
    std::string out;
    for (const auto& l : letters) out += l;
    return out;
}
} // namespace

TEST(UnfixedLetters, ALockedSlotTakesOutTheEntryAtItsIndexLessTheLockedOnesBeforeIt) {
    struct Case {
        const char* answer;
        size_t slot;
        int lockedBefore;
        const char* left;
    };
    const Case cases[] = {
        {"dog", 0, 0, "og"},
        {"dog", 2, 0, "do"},
        {"og", 2, 1, "o"},            // "dog" with slot 0 locked: slot 2 is entry 1
        // The list keeps the space the slots skip: entry 5 goes ("r"), though slot 5 shows "e".
        {"ice cream", 5, 0, "ice ceam"},
        {"dog", 3, 0, "dog"},         // past the end: nothing
        {"dog", 0, 1, "dog"},         // more locked than the index: nothing
        {"", 0, 0, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> list = Letters(c.answer);
        UnfixedLetters::FixSlot(list, c.slot, c.lockedBefore);
        EXPECT_EQ(Joined(list), c.left) << c.answer << " slot " << c.slot << " after " << c.lockedBefore;
    }
}

TEST(UnfixedLetters, ThePrefilledRangeTakesOutItsEntriesClampedToTheList) {
    struct Case {
        const char* answer;
        int first, count;
        const char* left;
    };
    const Case cases[] = {
        {"gold medal", 0, 2, "ld medal"},
        {"gold medal", 5, 5, "gold "},
        {"gold medal", 8, 9, "gold med"},  // a count past the end stops at it
        {"dog", -2, 1, "og"},             // a first before the start starts at it
        {"dog", 5, 1, "dog"},
        {"dog", 1, 0, "dog"},
        {"dog", 1, -3, "dog"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> list = Letters(c.answer);
        UnfixedLetters::FixRange(list, c.first, c.count);
        EXPECT_EQ(Joined(list), c.left) << c.answer << " [" << c.first << ", " << c.count << "]";
    }
}
