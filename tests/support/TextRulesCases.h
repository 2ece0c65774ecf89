#pragma once
// One table of text cases (tests/fixtures/text_rules.json) that every build of the text rules must
// answer alike: ICU natively, the browser's Intl and String functions in the web build. Both the unit
// test and the browser's check program run it through here, so they read and judge it the same way.
#include <string>
#include <vector>

namespace pictavo::texttable {

struct TextRulesMismatch {
    size_t index = 0;      // the case's place in the table
    std::string what;      // its check ("upper", "graphemes"...) and input, for the log
    std::string expected;
    std::string got;
};

struct TextRulesReport {
    size_t cases = 0;
    std::string error; // the table could not be read
    std::vector<TextRulesMismatch> mismatches;
};

// Reads the table from JSON text and runs every case through the text helpers.
TextRulesReport RunTextRulesCases(const std::string& json);

// Reads a file whole; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// "\xC3(" as "C3 28" (the bytes of broken text, readable in a log).
std::string ShowBytes(const std::string& bytes);

} // namespace pictavo::texttable
