/*
 * Builds the text sent along with a shared picture, taking the wording from DataManager and the
 * store link from ShareSettings, and blanks out an answer for a challenge.
 */
#include "game/services/ShareMessages.h"

#include "engine/TextUtil.h"
#include "game/data/DataManager.h"
#include "game/services/ShareSettings.h"

#include <algorithm>

namespace pictavo {

std::string ShareMessages::InGame() {
    return DataManager::LocalizedOr(ElementType::share_in_game, "Can you solve this tricky puzzle?");
}

std::string ShareMessages::LevelComplete() {
    return DataManager::LocalizedOr(ElementType::share_solved, "Just solved this tricky puzzle!\U0001F60E") + "\n" +
           ShareSettings::Current().StorePageUrl();
}

std::string ShareMessages::Challenge() {
    return DataManager::LocalizedOr(ElementType::share_challenge, "Can you crack this puzzle!\U0001F61B\U0001F92F") + "\n" +
           ShareSettings::Current().StorePageUrl();
}

// The result has one entry per grapheme, joined without separators: "CAT" with {0, 1} gives "C__".
// No range, or one with fewer than two numbers, leaves blanks throughout.
std::string ShareMessages::ChallengeString(const std::string& word, const std::optional<std::vector<int>>& openRange) {
    // One blank per letter, as the answer slots count them (a letter with its combining marks is one).
    const std::vector<std::string> letters = text::Graphemes(word);
    std::vector<std::string> blanks(letters.size(), "_");
    if (openRange && openRange->size() >= 2) {
        const long size = long(letters.size());
        const long first = std::clamp<long>((*openRange)[0], 0, size);
        // The end is counted from the unclamped start, so {-2, 4} shows two letters, not four.
        // Clamping to first as the lower bound turns a negative count into an empty copy.
        const long last = std::clamp<long>(long((*openRange)[0]) + (*openRange)[1], first, size);
        std::copy(letters.begin() + first, letters.begin() + last, blanks.begin() + first);
    }
    return text::Concat(blanks);
}

} // namespace pictavo
