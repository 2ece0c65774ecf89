#pragma once
// The grammar of a recorded session (the commands are listed in ScriptPlayer.h): one command per line,
// "#" starts a comment, quoted words keep their spaces (\" and \\ inside quotes), "expect" and
// "wait_until" take their kind as part of the verb. Pure text work: no engine, no objects, no clock.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pictavo {

struct ScriptCommand {
    int line = 0;
    std::string verb;             // "tap", "expect text", "wait_until scene"...
    std::vector<std::string> args;
};

class ScriptParser {
public:
    struct Error {
        int line = 0;
        std::string reason;
    };
    struct Result {
        std::vector<ScriptCommand> commands; // the well-formed lines, in order
        std::vector<Error> errors;           // one per broken line, in order
    };

    ScriptParser() = delete;
    static Result Parse(std::string_view script);
    // One line: a command, nothing for a blank or comment line, or the reason it is broken.
    static std::optional<ScriptCommand> ParseLine(std::string_view text, int line, std::string& error);
    // What is wrong with a command, or nothing.
    static std::string Problem(const ScriptCommand& c);

    // A whole finite number, or nothing.
    static std::optional<float> Number(const std::string& s);
    // Argument i as a number, or `fallback` when it is missing.
    static float NumberOr(const std::vector<std::string>& args, size_t i, float fallback);
    // Splits a line into words; quoted words keep their spaces. Nothing when a quote is left open.
    static std::optional<std::vector<std::string>> Tokenize(std::string_view line);
    // 'name', as the messages quote a word.
    static std::string Quoted(const std::string& s);
};

} // namespace pictavo
