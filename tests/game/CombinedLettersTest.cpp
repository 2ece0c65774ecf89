// Answers whose letters take more than one code point: a letter with combining marks (decomposed
// Spanish or Turkish text) or joined by a zero-width joiner is one tile and one slot, is compared as
// that letter whichever form it comes in, and is what a saved reveal index counts.
#include "game/support/GameSceneFixture.h"

#include "engine/TextUtil.h"
#include "engine/ui/Text.h"

#include <algorithm>

using namespace pictavo;

namespace {
// Decomposed answers. The fillers are precomposed, é and ñ among them, share no other letter with
// the answers, and are as many as café needs, so all of them are on its board.
const char* kSpanish = R"({
  "tasksData": [ { "name": "words", "localizedName": "Palabras", "gameType": 0, "orderNumber": 1, "Levels": [
    { "number": 1, "rightAnswer": "cafe\u0301", "cost": 0 },
    { "number": 2, "rightAnswer": "pin\u0303a dulce", "cost": 0, "openRange": [3, 1] },
    { "number": 3, "rightAnswer": "\u0DC1\u0DCA\u200D\u0DBB\u0DD3", "cost": 0 },
    { "number": 4, "rightAnswer": "cafe \u0301con", "cost": 0 }
  ] } ],
  "gameItems": [],
  "randomLetters": ["q", "w", "é", "k", "j", "v", "x", "y", "ñ", "h"]
})";

const char* kTurkish = R"({
  "tasksData": [ { "name": "words", "localizedName": "Kelimeler", "gameType": 0, "orderNumber": 1, "Levels": [
    { "number": 1, "rightAnswer": "I\u0307ZMI\u0307R", "cost": 0 },
    { "number": 2, "rightAnswer": "ko\u0308pek", "cost": 0 }
  ] } ],
  "gameItems": [],
  "randomLetters": ["a", "b", "c", "ç", "d", "f", "ö", "s", "ş"]
})";

class CombinedLetters : public pictavo::testing::GameSceneFixture {
protected:
    // The free tiles that show `letter`, in either form.
    std::vector<Letter*> FreeTilesOf(const std::string& letter) const {
        std::vector<Letter*> found;
        for (Letter* t : tiles())
            if (t->IsFree() && text::Equivalent(t->letter(), letter)) found.push_back(t);
        return found;
    }
    // Every tile shows a whole letter: a mark or a joiner on its own would join the letter before it.
    bool EveryTileIsAWholeLetter() const {
        return std::all_of(tiles().begin(), tiles().end(),
                           [](const Letter* t) { return text::Graphemes("x" + t->letter()).size() == 2; });
    }
};
} // namespace

TEST_F(CombinedLetters, ALetterWithItsMarksIsOneTileAndOneSlot) {
    UseLanguageFile("spanish", kSpanish);
    struct Case { int level; std::vector<std::string> rows; size_t slots; };
    const std::vector<Case> cases = {
        {1, {"____"}, 4},                  // café
        {2, {"___A", "_____"}, 9},         // piña dulce, A pre-filled
        {3, {"__"}, 2},                    // Sinhala: a letter with virama and ZWJ, then a letter with its sign
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Open("words", c.level);
        EXPECT_EQ(RowTexts(), c.rows);
        EXPECT_EQ(slots().size(), c.slots);
        EXPECT_TRUE(EveryTileIsAWholeLetter());
        EXPECT_EQ(tiles().size(), 14u);
    }
    Open("words", 1);
    EXPECT_EQ(FreeTilesOf("É").size(), 2u); // the answer's own E + U+0301 and the precomposed filler
    EXPECT_EQ(LevelManager::rightAnswerList, (std::vector<std::string>{"c", "a", "f", "e\u0301"}));
    Open("words", 2);
    EXPECT_EQ(LevelManager::rightAnswerList.size(), 9u); // "piña dulce" less the pre-filled a, its space kept
}

TEST_F(CombinedLetters, EitherFormOfALetterSolvesTappedOrTyped) {
    UseLanguageFile("spanish", kSpanish);
    Open("words", 1);
    Type("CAF");
    TapTile("É"); // the precomposed filler, not the answer's own E + U+0301
    backend.Seconds(1);
    EXPECT_TRUE(screen()->IsCompleting());

    Open("words", 2);
    Engine::Get().TextInput("piñ"); // the keyboard sends a precomposed ñ; the a is pre-filled
    backend.Frame();
    Engine::Get().TextInput("dulce");
    backend.Frame();
    EXPECT_TRUE(text::Equivalent(SlotText(), "PIÑADULCE"));
    backend.Seconds(1);
    EXPECT_TRUE(screen()->IsCompleting());
}

// Turkish decomposed: I + U+0307 is the dotted capital, lower-cased to i, shown as İ.
TEST_F(CombinedLetters, DecomposedTurkishKeepsItsDottedAndDotlessI) {
    UseLanguageFile("turkish", kTurkish);
    Open("words", 1);
    EXPECT_EQ(LevelManager::rightAnswer, "izmir");
    EXPECT_EQ(slots().size(), 5u);
    Type("İZMİR");
    backend.Seconds(1);
    EXPECT_TRUE(screen()->IsCompleting());

    Open("words", 2); // köpek with a combining diaeresis; a precomposed ö among the fillers
    EXPECT_EQ(slots().size(), 5u);
    EXPECT_EQ(FreeTilesOf("Ö").size(), 2u);
    Type("KÖPEK"); // the precomposed Ö of the fillers
    backend.Seconds(1);
    EXPECT_TRUE(screen()->IsCompleting());
}

// A saved reveal names a slot, and a slot is a letter: index 3 of café is the É, with its accent.
TEST_F(CombinedLetters, SavedRevealsCountSlots) {
    UseLanguageFile("spanish", kSpanish);
    Open("words", 1);
    data()->saveInstance()->GetDirectoryState("words")->revealedLettersIndex = std::vector<int32_t>{3};
    Reopen();
    ASSERT_EQ(slots().size(), 4u);
    EXPECT_TRUE(slots()[3]->isLocked);
    EXPECT_TRUE(text::Equivalent(slots()[3]->text->text, "É"));
    EXPECT_EQ(LevelManager::rightAnswerList, (std::vector<std::string>{"c", "a", "f"}));
}

TEST_F(CombinedLetters, HintsFindTheLettersInEitherForm) {
    UseLanguageFile("spanish", kSpanish);
    Open("words", 2); // piña dulce
    screen()->UseHint(1); // remove letters: a letter still needed keeps a tile, in one form or the other
    for (const char* letter : {"P", "I", "Ñ", "D", "U", "L", "C", "E"})
        EXPECT_FALSE(FreeTilesOf(letter).empty()) << letter;
    screen()->UseHint(0); // solve
    backend.Seconds(2);
    EXPECT_TRUE(text::Equivalent(SlotText(), "PIÑADULCE"));
    EXPECT_TRUE(screen()->IsCompleting());
}

// A mark after a space has no letter to sit on: it is dropped, so the letters with and without the
// spaces stay the same and the puzzle can be solved.
TEST_F(CombinedLetters, AMarkHangingOnASpaceIsLeftOutAndSaidSo) {
    UseLanguageFile("spanish", kSpanish);
    Open("words", 4);
    EXPECT_TRUE(Log::Contains("has marks after a space"));
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"____", "___"}));
    Type("CAFECON");
    backend.Seconds(1);
    EXPECT_TRUE(screen()->IsCompleting());
}

// A tap while the solve hint fills the slots: the precomposed É is the answer's letter too, so the
// solve takes it as right wherever it landed, or clears it from a slot where it is wrong.
TEST_F(CombinedLetters, ATapWhileTheSolveRunsStillEndsInTheAnswer) {
    UseLanguageFile("spanish", kSpanish);
    Open("words", 1); // café
    screen()->UseHint(0);
    TapTile("É");
    backend.Seconds(2);
    EXPECT_TRUE(text::Equivalent(SlotText(), "CAFÉ"));
    EXPECT_TRUE(screen()->IsCompleting());
}
