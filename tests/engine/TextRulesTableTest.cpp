// The shared table of text cases (tests/fixtures/text_rules.json), answered by ICU. The browser build
// runs the same table (tests/web/text_rules), so the two builds cannot drift apart unseen.
#include "support/TextRulesCases.h"

#include <gtest/gtest.h>

using namespace pictavo;

TEST(TextRulesTable, IcuAnswersEveryCaseOfTheSharedTable) {
    const std::string table = texttable::ReadWholeFile(PICTAVO_TEST_DIR "/fixtures/text_rules.json");
    ASSERT_FALSE(table.empty()) << "tests/fixtures/text_rules.json could not be read";
    const texttable::TextRulesReport report = texttable::RunTextRulesCases(table);
    ASSERT_EQ(report.error, "");
    EXPECT_GT(report.cases, 50u); // the whole table was read, not a piece of it
    for (const auto& m : report.mismatches)
        ADD_FAILURE() << "case " << m.index << ": " << m.what << "\n  expected " << m.expected << "\n  got      " << m.got;
}

TEST(TextRulesTable, AWrongExpectationOrABrokenTableIsReported) {
    const auto wrong = texttable::RunTextRulesCases(R"({"cases": [{"what": "upper", "locale": "tr", "text": "i", "expect": "I"},
                                                                  {"what": "upper", "text": "a"}]})");
    ASSERT_EQ(wrong.mismatches.size(), 2u);
    EXPECT_EQ(wrong.mismatches[0].got, "\"İ\" [C4 B0]");
    EXPECT_NE(texttable::RunTextRulesCases("{\"cases\": 3").error, "");
}
