#pragma once
// The texts that go with a shared screenshot, in the language played (English where its file lacks
// them), and the blanked answer of a challenge.
#include <optional>
#include <string>
#include <vector>

namespace pictavo {

class ShareMessages {
public:
    static constexpr const char* kGameplayScreenshot = "gamplay";
    static constexpr const char* kPuzzleScreenshot = "puzzleScreen";

    static std::string InGame();        // the in-game share button
    static std::string LevelComplete(); // the level-complete panel, with the store link
    static std::string Challenge();     // the share panel's challenge, with the store link

    // One "_" for every character of the answer (spaces too), with the characters of the open range
    // [first, first + count) shown. A range outside the answer shows what lies inside it.
    static std::string ChallengeString(const std::string& word, const std::optional<std::vector<int>>& openRange);
};

} // namespace pictavo
