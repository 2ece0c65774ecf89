#pragma once
// The three hints, by hint index: 0 solve the puzzle, 1 remove wrong letters, 2 reveal a letter. The
// same index numbers the hint bar's buttons (UIManager::buttons), the popup, the price tables
// (DataManager::hintsCost, "hintsCost" in assets/config/game.json, read through
// LevelManager::hintsCost), the hint-used event and the first three AdCallType values.
//
// Everything the screens show of a hint is here. What it does is the hint's own code, by index:
// UIManager::UseHint (the board) and LevelManager::SetLevelState (the progress record). A new
// hint is a row here, a case in those two, and its price in game.json.
#include "game/data/Records.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pictavo {

struct HintInfo {
    const char* button;         // the hint bar's button object (recorded scripts tap it by this name)
    const char* picture;        // the picture of the bar's button and of the popup, under Resources/Hints
    ElementType titleKey;       // the popup's title, in capitals
    const char* title;          // the title when the language file has no text for titleKey
    ElementType captionKey;     // what it does, in a word, under the bar's button
    // The language files' longer name of the hint ("Reveal a letter"); no screen shows it, the
    // files keep it for content authors.
    ElementType descriptionKey;
    ElementType doesKey;        // the popup's line that says what the hint does
    const char* does;           // that line when the language file has no text for doesKey
    int32_t defaultPrice;       // coins, while game.json gives no price
};

// The hint indexes by name, for the hint's own code.
inline constexpr int kSolvePuzzle = 0;
inline constexpr int kRemoveLetters = 1;
inline constexpr int kRevealLetter = 2;

inline constexpr std::array<HintInfo, 3> kHints{{
    {"SolvePuzzle", "solve_puzzle", ElementType::solve_puzzle_title, "SOLVE PUZZLE", ElementType::hint_solve_label,
     ElementType::get_an_answer, ElementType::hint_solve_does, "Fills in the whole answer", 60},
    {"RemoveLetters", "remove_letters", ElementType::remove_letters_title, "REMOVE LETTERS",
     ElementType::hint_remove_label, ElementType::remove_letters, ElementType::hint_remove_does,
     "Takes away letters that aren't in the answer", 30},
    {"RevealLetter", "reveal_letter", ElementType::reveal_letter_title, "REVEAL LETTER", ElementType::hint_reveal_label,
     ElementType::reveal_a_letter, ElementType::hint_reveal_does, "Puts one right letter in its place", 20},
}};
inline constexpr int kHintCount = int(kHints.size());

constexpr bool IsHint(int hint) { return hint >= 0 && hint < kHintCount; }

// One field of every hint, in index order ({"solve_puzzle", "remove_letters", "reveal_letter"}).
inline std::array<std::string, kHints.size()> HintColumn(const char* HintInfo::*field) {
    std::array<std::string, kHints.size()> column;
    for (size_t i = 0; i < kHints.size(); ++i) column[i] = kHints[i].*field;
    return column;
}

// The built-in price table: each hint's default price, by index.
inline std::vector<int32_t> DefaultHintPrices() {
    std::vector<int32_t> prices;
    for (const HintInfo& hint : kHints) prices.push_back(hint.defaultPrice);
    return prices;
}

} // namespace pictavo
