/*
 * Turns script text into checked commands without running them. Parse() cuts the text into lines,
 * ParseLine() splits each into words and builds the command, and Problem() holds it against the
 * grammar table. A broken line adds an error and parsing goes on, so one pass reports errors from
 * the whole script. Code that runs the commands relies on the argument counts and numbers having
 * been checked here.
 */
#include "engine/ScriptParser.h"

#include "engine/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace pictavo {
namespace {
// Counts and positions apply after the kind has moved into the verb: in "wait_until scene Menu 5",
// Menu is argument 0 and 5 is argument 1. A numeric position may lie past the arguments given;
// that argument is optional and is then not checked.
struct Syntax {
    size_t minArgs, maxArgs;
    std::vector<size_t> numbers; // argument positions that must be numbers
};

const std::map<std::string, Syntax>& Grammar() {
    static const std::map<std::string, Syntax> grammar{
        {"tap", {1, 1, {}}},
        {"tapxy", {2, 2, {0, 1}}},
        {"drag", {3, 4, {1, 2, 3}}},
        {"key", {1, 1, {}}},
        {"type", {1, 1000, {}}},
        {"wait", {1, 1, {0}}},
        {"frames", {1, 1, {0}}},
        {"expect scene", {1, 1, {}}},
        {"expect text", {2, 2, {}}},
        {"expect active", {1, 1, {}}},
        {"expect inactive", {1, 1, {}}},
        {"expect absent", {1, 1, {}}},
        {"expect log", {1, 1, {}}},
        {"screenshot", {1, 1, {}}},
        {"wait_until scene", {1, 2, {1}}},
        {"wait_until active", {1, 2, {1}}},
        {"wait_until log", {1, 2, {1}}},
        {"quit", {0, 0, {}}},
    };
    return grammar;
}

// Unquoted text after `type` comes back with single spaces between its words.
std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (size_t i = 0; i < words.size(); ++i) out += (i ? " " : "") + words[i];
    return out;
}

} // namespace

std::optional<float> ScriptParser::Number(const std::string& s) {
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    // The end check rejects trailing text such as "3px"; isfinite rejects "inf", "nan" and values
    // too large for a float.
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

float ScriptParser::NumberOr(const std::vector<std::string>& args, size_t i, float fallback) {
    return i < args.size() ? Number(args[i]).value_or(fallback) : fallback;
}

// A "#" or a quote is special only at the start of a word, so a#b is one word. A closing quote
// ends the word even with no space after it, and "" gives an empty word.
std::optional<std::vector<std::string>> ScriptParser::Tokenize(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') { ++i; continue; }
        if (line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            bool closed = false;
            for (++i; i < line.size(); ++i) {
                if (line[i] == '"') { closed = true; ++i; break; }
                if (line[i] == '\\' && i + 1 < line.size()) {
                    const char n = line[++i];
                    // Inside quotes \n becomes a line break; after any other backslash the next
                    // character is taken as it is, so an escaped quote does not close the word.
                    word += n == 'n' ? '\n' : n;
                } else {
                    word += line[i];
                }
            }
            if (!closed) return std::nullopt;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

// 'name', built by appending (g++ 12 misreads "'" + string at -O2 as an overlapping copy).
std::string ScriptParser::Quoted(const std::string& s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '\'';
    out += s;
    out += '\'';
    return out;
}

ScriptParser::Result ScriptParser::Parse(std::string_view script) {
    Result result;
    int line = 0;
    while (!script.empty()) {
        ++line;
        // The last line may lack a line break; find then gives npos, which is cut to the text's
        // length.
        const size_t end = std::min(script.find('\n'), script.size());
        std::string_view text = script.substr(0, end);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        std::string error;
        if (auto command = ParseLine(text, line, error)) result.commands.push_back(std::move(*command));
        else if (!error.empty()) result.errors.push_back({line, std::move(error)});
        script = end < script.size() ? script.substr(end + 1) : std::string_view{};
    }
    return result;
}

std::optional<ScriptCommand> ScriptParser::ParseLine(std::string_view text, int line, std::string& error) {
    auto words = Tokenize(text);
    if (!words) {
        error = "a quote is not closed";
        return std::nullopt;
    }
    if (words->empty()) return std::nullopt;
    ScriptCommand c{line, (*words)[0], {words->begin() + 1, words->end()}};
    // A bare "expect" keeps its verb, which is not in the grammar, so it is reported as an unknown
    // command.
    if ((c.verb == "expect" || c.verb == "wait_until") && !c.args.empty()) {
        c.verb += " " + c.args.front();
        c.args.erase(c.args.begin());
    }
    if (std::string problem = Problem(c); !problem.empty()) {
        error = std::move(problem);
        return std::nullopt;
    }
    // Joined only after the check, since the grammar counts words; the player sends just args[0].
    if (c.verb == "type") c.args = {Join(c.args)};
    return c;
}

std::string ScriptParser::Problem(const ScriptCommand& c) {
    const auto it = Grammar().find(c.verb);
    if (it == Grammar().end()) return "unknown command " + Quoted(c.verb);
    const Syntax& s = it->second;
    if (c.args.size() < s.minArgs || c.args.size() > s.maxArgs) {
        const std::string upTo = s.maxArgs != s.minArgs ? " to " + std::to_string(std::min<size_t>(s.maxArgs, 99)) : "";
        return Quoted(c.verb) + " takes " + std::to_string(s.minArgs) + upTo + " arguments";
    }
    for (size_t i : s.numbers)
        if (i < c.args.size() && !Number(c.args[i])) return Quoted(c.args[i]) + " is not a number";
    // The number can be read without a test because the count and number checks above have passed.
    if ((c.verb == "wait" || c.verb == "frames") && *Number(c.args[0]) < 0) return Quoted(c.verb) + " needs a value of zero or more";
    if (c.verb == "screenshot" && !Files::IsPlainName(c.args[0])) return Quoted(c.args[0]) + " is not a plain file name";
    return {};
}

} // namespace pictavo
