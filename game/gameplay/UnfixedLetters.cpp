/*
 * Turns an answer slot's index into a position in a list that shrinks as slots are locked, and
 * erases the matching entries.
 */
#include "game/gameplay/UnfixedLetters.h"

#include "game/gameplay/LetterField.h"

#include <algorithm>

namespace pictavo {

int UnfixedLetters::LockedBefore(const std::vector<LetterField*>& fields, size_t slot) {
    int locked = 0;
    for (size_t i = 0; i < slot && i < fields.size(); ++i) locked += fields[i]->isLocked ? 1 : 0;
    return locked;
}

void UnfixedLetters::FixSlot(std::vector<std::string>& list, size_t slot, int lockedBefore) {
    // With two slots locked before it, slot 4 is entry 2. The subtraction is signed so that a
    // negative position fails the range test below instead of wrapping.
    const long position = long(slot) - long(lockedBefore);
    if (position >= 0 && size_t(position) < list.size()) list.erase(list.begin() + position);
}

void UnfixedLetters::FixRange(std::vector<std::string>& list, int first, int count) {
    const size_t from = size_t(std::clamp<int>(first, 0, int(list.size())));
    const size_t n = std::min(size_t(std::max(count, 0)), list.size() - from);
    list.erase(list.begin() + long(from), list.begin() + long(from + n));
}

} // namespace pictavo
