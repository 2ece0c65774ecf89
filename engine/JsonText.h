#pragma once
// The one parse of JSON text that comes from outside the program (the player's files, language
// files, the tuning, the art's tables), guarding against two faults a plain parse lets through:
//  - Nesting: a text nested deeper than kMaxJsonDepth is refused, as if it did not parse. The parse
//    does not recurse, but writing, copying and comparing a value do, and 100 KB of "[" nests deep
//    enough to overflow the stack. The game's deepest file, a language file, nests 6 levels.
//  - Bytes that are not UTF-8: each ill-formed sequence is replaced by U+FFFD before the parse, so
//    one bad byte costs a character, not the whole file. The caller says so and keeps the original.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace pictavo {

inline constexpr int kMaxJsonDepth = 64;

struct JsonText {
    nlohmann::json value;  // discarded (is_discarded()) when the text does not read as JSON
    std::string problem;   // why not, for the log; empty when it reads
    size_t replaced = 0;   // ill-formed UTF-8 sequences read as U+FFFD

    // For a log line: "2 byte sequences that are not UTF-8 read as U+FFFD".
    std::string ReplacedNote() const;
};

JsonText ParseJsonText(std::string_view text);

// `text` with each ill-formed UTF-8 sequence (the longest start of a sequence that cannot go on, or
// else one byte) replaced by U+FFFD; `replaced` counts them.
std::string RepairUtf8(std::string_view text, size_t& replaced);

// A whole number (3.0 counts), saturated to 64 bits, or a text that is one from its first character
// to its last ("500", "-3", "1e3": a hand edit or another writer's habit); nothing for a fraction or
// anything else.
std::optional<int64_t> WholeNumber(const nlohmann::json& v);

} // namespace pictavo
