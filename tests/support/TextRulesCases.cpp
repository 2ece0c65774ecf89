/*
 * Runs a JSON table of text cases and collects the ones answered differently. For each case the
 * input is decoded, the check named by "what" is run, and both the answer and the expectation are
 * turned into strings by the same formatting helpers. Judging a case is then a plain string
 * comparison, and the compared strings go straight into the report. A malformed case becomes a
 * mismatch of its own and the run goes on; only an unreadable table ends it early.
 */
#include "support/TextRulesCases.h"

#include "engine/TextUtil.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace pictavo::texttable {
namespace {
using nlohmann::json;

// Text of a case: "text" as written, or "bytes" as hex pairs for text that is not valid UTF-8 (JSON
// cannot hold such bytes).
std::string Input(const json& c, const char* key, const char* bytesKey) {
    // The bytes win when both keys are there, and a case with neither gives an empty string. "C3
    // 28" is split at the space and becomes the two bytes 0xC3 and 0x28.
    if (c.contains(bytesKey)) {
        std::string out;
        std::istringstream hex(c.at(bytesKey).get<std::string>());
        for (std::string pair; hex >> pair;) out += char(std::stoi(pair, nullptr, 16));
        return out;
    }
    return c.value(key, std::string());
}

std::string Quote(const std::string& s) {
    // Broken UTF-8 does not survive the round trip through code points, so it is shown as bytes
    // alone, as is text with control characters. The cast matters: where char is signed, bytes
    // from 0x80 up would be negative and count as below 0x20. The bytes are part of the result so
    // that strings that look alike still differ, such as é as C3 A9 and as 65 CC 81.
    const bool printable = text::ToUtf8(text::ToU32(s)) == s &&
                           std::none_of(s.begin(), s.end(), [](char c) { return (unsigned char)c < 0x20; });
    return printable ? "\"" + s + "\" [" + ShowBytes(s) + "]" : "bytes [" + ShowBytes(s) + "]";
}

std::string Show(const std::vector<std::string>& parts) {
    std::string out = "[";
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? ", " : "") + Quote(parts[i]);
    return out + "]";
}

char32_t OneCodePoint(const std::string& s) {
    const std::u32string cps = text::ToU32(s);
    // Empty input or several code points become U+FFFD instead of silently using the first one.
    return cps.size() == 1 ? cps.front() : 0xFFFD;
}

// The answer of the text helpers to one case, written as the table writes its expectation.
std::string Answer(const json& c, const std::string& what, const std::string& in) {
    const std::string locale = c.value("locale", std::string("en"));
    if (what == "upper") return Quote(text::ToUpper(in, locale));
    if (what == "lower") return Quote(text::ToLower(in, locale));
    if (what == "upper_letter") return Quote(text::ToUtf8(text::ToUpper(OneCodePoint(in), locale)));
    if (what == "lower_letter") return Quote(text::ToUtf8(text::ToLower(OneCodePoint(in), locale)));
    if (what == "graphemes") return Show(text::Graphemes(in));
    if (what == "one_grapheme") return text::IsOneGrapheme(in) ? "true" : "false";
    if (what == "equivalent") return text::Equivalent(in, Input(c, "other", "other_bytes")) ? "true" : "false";
    if (what == "is_upper") return text::IsUpper(OneCodePoint(in)) ? "true" : "false";
    if (what == "is_lower") return text::IsLower(OneCodePoint(in)) ? "true" : "false";
    // No expectation is ever written in this form, so a misspelled check shows up as a mismatch.
    return "(no such check: " + what + ")";
}

std::string Expected(const json& expect) {
    // Booleans stay bare while strings are quoted, so true never equals the text "true". A number,
    // null or object throws in the last line and is caught by the runner.
    if (expect.is_boolean()) return expect.get<bool>() ? "true" : "false";
    if (expect.is_array()) return Show(expect.get<std::vector<std::string>>());
    return Quote(expect.get<std::string>());
}
} // namespace

std::string ShowBytes(const std::string& bytes) {
    std::string out;
    char pair[4];
    // Taken as unsigned so that 0xC3 prints as C3 and is not sign-extended to more digits.
    for (unsigned char b : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", b);
        out += (out.empty() ? "" : " ") + std::string(pair);
    }
    return out;
}

std::string ReadWholeFile(const std::string& path) {
    // Binary mode keeps line endings as they are. A missing file and an empty one both give an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

TextRulesReport RunTextRulesCases(const std::string& source) {
    TextRulesReport report;
    // Parsing without exceptions gives a discarded value for bad JSON, which is reported as the
    // table's error.
    const json table = json::parse(source, nullptr, false);
    if (table.is_discarded() || !table.contains("cases") || !table["cases"].is_array()) {
        report.error = "the table is not JSON with a list of \"cases\"";
        return report;
    }
    for (const json& c : table["cases"]) {
        // Counted before any check, so malformed cases are included; the index is zero-based.
        const size_t index = report.cases++;
        // Must come before the lookups below: reading a missing key of a const object with [] is
        // undefined.
        if (!c.is_object() || !c.contains("what") || !c.contains("expect")) {
            report.mismatches.push_back({index, "(a case without \"what\" or \"expect\")", "", ""});
            continue;
        }
        try {
            const std::string what = c["what"].get<std::string>();
            const std::string in = Input(c, "text", "bytes");
            const std::string expected = Expected(c["expect"]);
            const std::string got = Answer(c, what, in);
            // "or": a second answer the table accepts, where Unicode versions differ ("why" says how).
            const bool accepted = got == expected || (c.contains("or") && got == Expected(c["or"]));
            if (!accepted)
                report.mismatches.push_back({index, what + " " + c.value("locale", std::string()) + " " + Quote(in), expected, got});
        } catch (const json::exception& e) {
            report.mismatches.push_back({index, "(a case of the wrong shape)", "", e.what()});
        }
    }
    return report;
}

} // namespace pictavo::texttable
