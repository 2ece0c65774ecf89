#pragma once
// The bookkeeping of LevelManager::rightAnswerList, the answer characters that no slot has fixed yet:
// the answer's letters with its spaces, less one entry for each slot the pre-filled range, a reveal
// or a solve locked. A slot locked at index `slot` takes out the entry at `slot` less the slots
// locked before it; the pre-filled range takes out [first, first + count). The hint that removes
// wrong letters reads how many are left.
#include <cstddef>
#include <string>
#include <vector>

namespace pictavo {

class LetterField;

class UnfixedLetters {
public:
    UnfixedLetters() = delete;
    // The slots before `slot` that are locked.
    static int LockedBefore(const std::vector<LetterField*>& fields, size_t slot);
    // Slot `slot` is being locked while `lockedBefore` slots before it are: its entry leaves the list
    // (nothing when that position lies outside it).
    static void FixSlot(std::vector<std::string>& list, size_t slot, int lockedBefore);
    // The pre-filled range of the answer starts fixed: `count` entries from `first`, both clamped to
    // the list.
    static void FixRange(std::vector<std::string>& list, int first, int count);
};

} // namespace pictavo
