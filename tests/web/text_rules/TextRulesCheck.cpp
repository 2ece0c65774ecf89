// The shared table of text cases, answered by the browser's text rules (platform/web/WebTextRules).
// run.mjs opens this program's page in headless Chromium and fails on any line it prints as a
// mismatch; the same table runs natively against ICU (tests/engine/TextRulesTableTest.cpp).
#include "support/TextRulesCases.h"

#include <cstdio>

int main() {
    using namespace pictavo::texttable;
    const std::string table = ReadWholeFile("/text_rules.json"); // packed in at link time
    if (table.empty()) {
        std::printf("ERROR the table /text_rules.json is missing from the program\n");
        return 2;
    }
    const TextRulesReport report = RunTextRulesCases(table);
    if (!report.error.empty()) {
        std::printf("ERROR %s\n", report.error.c_str());
        return 2;
    }
    for (const auto& m : report.mismatches)
        std::printf("MISMATCH case %zu: %s\n  expected %s\n  got      %s\n", m.index, m.what.c_str(),
                    m.expected.c_str(), m.got.c_str());
    std::printf("%zu cases, %zu mismatches\n", report.cases, report.mismatches.size());
    return report.mismatches.empty() ? 0 : 1;
}
