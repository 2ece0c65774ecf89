#pragma once
// The progress code: a player's progress as a short text to copy, send to themselves or read aloud,
// and back. Pure: no files, no clock, no preferences (game/services/ProgressTransfer does those).
//
//   PV3B-QX7K-...   "PV", the version, the length (two characters), the progress, three check characters
//
// Characters are 2-9 and the letters without I, L and O (31 of them, so no 0/O or 1/I/l to mix up),
// read in either case, in groups of four for reading; spaces, line breaks and dashes are ignored.
// The progress is one number in mixed radix (each field takes exactly the values it can hold, so a
// small number costs a few bits), written in base 31. The check is two sums over the characters
// after "PV": plain (mod 31) and weighted by place (mod 953); one mistyped character has a single
// explanation, so the reader names its group and place, and two neighbours typed the wrong way round
// are named too. The length lets a code cut short be told from a mistyped one.
//
// Version 1 holds: coins; every category's level, paid solves, removed letters and revealed slots;
// the daily bonus's streak day, due time and the clock jump it remembers; the language, sound, music,
// vibration, text size and reduced motion preferences (each may be absent). Times are whole minutes
// since 2026-01-01 00:00 UTC, rounded up (a due time never moves earlier).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pictavo {

struct ProgressCategory {
    std::string name;
    int32_t currentLevel = 1;
    int32_t lettersOppened = 0;
    bool isLettersRemoved = false;
    std::vector<int32_t> revealedLettersIndex;
    bool operator==(const ProgressCategory&) const = default;
};

struct ProgressDaily {
    int32_t day = 1;       // the streak day of the next bonus
    int64_t dueMinute = 0; // when it falls due
    // The last bonus paid late (a clock perhaps far ahead): its moment and the due times for a clock
    // before it and since (DailyRewardManager).
    struct Jump {
        int64_t atMinute = 0, dueBeforeMinute = 0, dueSinceMinute = 0;
        bool operator==(const Jump&) const = default;
    };
    std::optional<Jump> jump;
    bool operator==(const ProgressDaily&) const = default;
};

struct ProgressSettings {
    std::optional<std::string> language;
    std::optional<bool> sounds, music, vibrate, reducedMotion;
    std::optional<int32_t> textSize; // 100, 125 or 150
    bool operator==(const ProgressSettings&) const = default;
};

struct Progress {
    int32_t coins = 0;
    std::vector<ProgressCategory> categories;
    std::optional<ProgressDaily> daily;
    ProgressSettings settings;
    bool operator==(const Progress&) const = default;
};

enum class CodeProblem {
    None,
    Empty,           // nothing but spaces
    TooLong,         // far longer than any code (a whole file, a 10 MB paste)
    NotOurs,         // does not begin with "PV": another game's code, a file that is not ours
    BadCharacter,    // a character no code uses (0, O, 1, I, L, punctuation...): at `at`
    NewerVersion,    // made by a newer version of the game (`version`)
    Truncated,       // shorter than its length says (`expected`, `got`)
    ExtraCharacters, // longer than its length says
    Typo,            // one character mistyped: at `at`
    Swapped,         // two neighbours the wrong way round: at `at` and the one after
    Typos,           // the check fails and no single mistake explains it
    Damaged,         // the check passes but the progress does not read (not written by the game)
};

// A place in the code as the player reads it: group (from 1) and character within it (from 1).
struct CodePlace {
    int group = 0, character = 0;
    bool operator==(const CodePlace&) const = default;
};

struct CodeError {
    CodeProblem problem = CodeProblem::None;
    CodePlace at;
    std::string character; // the character at `at` (BadCharacter, Typo)
    int version = 0;       // NewerVersion
    int expected = 0, got = 0; // Truncated, ExtraCharacters: characters without dashes
};

struct DecodedProgress {
    std::optional<Progress> progress;
    CodeError error;
};

class ProgressCode {
public:
    static constexpr int kVersion = 1;
    static constexpr std::string_view kAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
    static constexpr int kGroup = 4;
    // Text past this many bytes is refused before it is read (a paste of a whole file).
    static constexpr size_t kLongestText = 64 * 1024;
    // The most characters a code may have (the check's places are told apart up to 953).
    static constexpr int kLongestCode = 940;
    // The first line of a progress file; a file's text may carry it above the code.
    static constexpr std::string_view kFileHeading = "Pictavo progress code";

    // The categories and languages a code names by number (a new one is added at the end, never in
    // between: older codes keep their numbers); any other name is spelled out.
    static const std::vector<std::string_view>& KnownCategories();
    static const std::vector<std::string_view>& KnownLanguages();

    // The grouped code, or nothing when the progress holds more than a code can (a save with
    // thousands of categories) or a name that cannot be spelled (not lower-case ASCII letters,
    // digits, '_' or '-', or longer than 64): `why` then says which.
    static std::optional<std::string> Encode(const Progress& progress, std::string* why = nullptr);
    static DecodedProgress Decode(std::string_view text);
    // The text of a progress file: the heading line, then the code.
    static std::string FileText(const std::string& code);
    // The code's characters in groups ("PV3B-QX7K-..."), from ungrouped ones.
    static std::string Grouped(std::string_view characters);
};

} // namespace pictavo
