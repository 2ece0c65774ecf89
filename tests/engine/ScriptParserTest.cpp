// The script grammar from a table of lines, without an engine: what each line becomes, or why it
// is refused.
#include "engine/ScriptParser.h"

#include <gtest/gtest.h>

using namespace pictavo;

namespace {
// Puts the verb and its arguments into one string, so that the table can compare whole commands.
// The brackets show where an argument begins and ends: "type [red fox]" is one argument, while
// "type [red] [fox]" would be two.
std::string Describe(const ScriptCommand& c) {
    std::string out = c.verb;
    for (const std::string& a : c.args) out += " [" + a + "]";
    return out;
}
} // namespace

TEST(ScriptParser, EachLineBecomesItsCommandOrNothing) {
    struct Case {
        const char* line;
        const char* command; // verb and [args]; "" for a line that holds no command
    };
    const Case cases[] = {
        {"tap Play", "tap [Play]"},
        {"  tap\t\"Canvas/Play Button\"  ", "tap [Canvas/Play Button]"},
        {"tapxy 10 20.5", "tapxy [10] [20.5]"},
        {"drag List 0 -300", "drag [List] [0] [-300]"},
        {"drag List 0 -300 1.5", "drag [List] [0] [-300] [1.5]"},
        {"type red  fox", "type [red fox]"},          // unquoted words: single spaces
        {"type \"red  fox\"", "type [red  fox]"},     // quoted: kept as written
        {"expect text Board/Slot1 \"A\"", "expect text [Board/Slot1] [A]"},
        {"expect log \"say \\\"hi\\\" \\\\ bye\"", "expect log [say \"hi\" \\ bye]"},
        {"wait_until scene GameScene 5", "wait_until scene [GameScene] [5]"},
        {"wait_until active Popup", "wait_until active [Popup]"},
        {"wait 0", "wait [0]"},
        {"frames 3 # a comment", "frames [3]"},
        {"screenshot board", "screenshot [board]"},
        {"quit", "quit"},
        {"", ""},
        {"   ", ""},
        {"# only a comment", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        // The 7 is an arbitrary line number that ParseLine has to carry into the command. A blank
        // or comment line gives no command and leaves error empty, which is how it differs from a
        // refused line.
        const auto command = ScriptParser::ParseLine(c.line, 7, error);
        EXPECT_EQ(error, "") << c.line;
        EXPECT_EQ(command ? Describe(*command) : "", c.command) << c.line;
        // A line without a command leaves nothing to dereference, so the number is checked only
        // when there is one.
        if (command) {
            EXPECT_EQ(command->line, 7);
        }
    }
}

TEST(ScriptParser, ABrokenLineSaysWhy) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // The word after expect is part of the verb, so a bare expect is an unknown command and not a
    // wrong argument count. A number must be readable to its last character and within range: 2px
    // and 1e999 both fail.
    const Case cases[] = {
        {"jump Play", "unknown command 'jump'"},
        {"expect", "unknown command 'expect'"},
        {"expect colour Board", "unknown command 'expect colour'"},
        {"tap", "'tap' takes 1 arguments"},
        {"tapxy 1", "'tapxy' takes 2 arguments"},
        {"drag List 1", "'drag' takes 3 to 4 arguments"},
        {"quit now", "'quit' takes 0 arguments"},
        {"wait soon", "'soon' is not a number"},
        {"wait 1e999", "'1e999' is not a number"},
        {"tapxy 1 2px", "'2px' is not a number"},
        {"wait_until scene GameScene later", "'later' is not a number"},
        {"wait -1", "'wait' needs a value of zero or more"},
        {"frames -2", "'frames' needs a value of zero or more"},
        {"screenshot ../escape", "'../escape' is not a plain file name"},
        {"type \"unclosed", "a quote is not closed"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ScriptParser::ParseLine(c.line, 1, error)) << c.line;
        EXPECT_EQ(error, c.reason) << c.line;
    }
}

TEST(ScriptParser, AScriptKeepsItsGoodLinesAndNamesEveryBadOneByLine) {
    const auto result = ScriptParser::Parse("tap Play\r\n\njump\nwait 1\nwait x\n# end");
    ASSERT_EQ(result.commands.size(), 2u);
    EXPECT_EQ(result.commands[0].line, 1);
    EXPECT_EQ(Describe(result.commands[0]), "tap [Play]"); // the \r of a Windows line ending is gone
    EXPECT_EQ(result.commands[1].line, 4);
    ASSERT_EQ(result.errors.size(), 2u);
    EXPECT_EQ(result.errors[0].line, 3);
    EXPECT_EQ(result.errors[1].line, 5);
    EXPECT_EQ(result.errors[1].reason, "'x' is not a number");
}
