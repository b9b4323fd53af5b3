/*
 * Checks the script parser on its own: text goes in, and either a list of commands or one error
 * message comes out, with nothing executed. Bad scripts are a table whose messages are compared
 * whole, line number included, so rewording a message means changing the table too. The other
 * tests go through the command forms, the limits on waiting, and the short forms that turn into
 * button taps.
 */
#include <gtest/gtest.h>

#include "platform/automation/Script.h"

using platform::automation::ParseScript;

namespace {

struct BadLine {
    const char* script;
    const char* error;
};
// Prints a script on one line: "frames 1\nwait 5" is shown as "frames 1 / wait 5".
void PrintTo(const BadLine& c, std::ostream* out) {
    for (const char* s = c.script; *s; ++s) *out << (*s == '\n' ? std::string(" / ") : std::string(1, *s));
}

class BadScriptTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScriptTest, NamesTheLineAndTheProblem) {
    auto parsed = ParseScript(GetParam().script);
    EXPECT_FALSE(parsed.Ok());
    EXPECT_EQ(parsed.error, GetParam().error);
    // One bad line voids the whole script. In "frames 2\nfly 1 2\n" the first line is good, yet
    // its command is not handed out either.
    EXPECT_TRUE(parsed.commands.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BadScriptTest, ::testing::Values(
    BadLine{"frames 2\nfly 1 2\n", "line 2: unknown command 'fly'"},
    BadLine{"frames two", "line 1: frames needs a whole number of frames"},
    BadLine{"# comment\n\ntap 10", "line 3: bad point '10 ' (expected X Y or a target)"},
    BadLine{"tap @holder(1)", "line 1: @holder takes 2 numbers"},
    BadLine{"tap @pool(x)", "line 1: bad number 'x' in @pool"},
    BadLine{"tap @cell(1,2)", "line 1: unknown target kind '@cell'"},
    BadLine{"tap @button(Ok", "line 1: malformed target '@button(Ok' (expected @kind(arguments))"},
    BadLine{"drag @pool(0) @holder(1,2)", "line 1: drag needs its duration in seconds"},
    BadLine{"wait -1", "line 1: wait needs a number of seconds"},
    BadLine{"wait nan", "line 1: wait needs a number of seconds"},
    BadLine{"drag 1 2 3 4 inf", "line 1: drag needs its duration in seconds"},
    BadLine{"wait 1e308", "line 1: wait takes at most 1000000 seconds"},
    BadLine{"frames 1\nwait 1000000.5", "line 2: wait takes at most 1000000 seconds"},
    BadLine{"drag @pool(0) @holder(1,2) 2e6", "line 1: drag takes at most 1000000 seconds"},
    BadLine{"frames 60000001", "line 1: frames takes at most 60000000 frames"},
    BadLine{"tap nan 5", "line 1: bad point 'nan 5' (expected X Y or a target)"},
    BadLine{"press 1e39 5", "line 1: bad point '1e39 5' (expected X Y or a target)"},
    BadLine{"move 5 -3e9", "line 1: bad point '5 -3e9' (expected X Y or a target)"},
    BadLine{"release now", "line 1: unexpected 'now' after release"},
    BadLine{"dump", "line 1: dump needs a file name"},
    BadLine{"redo twice", "line 1: unexpected 'twice' after redo"}));

TEST(ScriptTest, ParsesEveryCommandForm) {
    auto parsed = ParseScript(
        "frames 5\n"
        "wait 0.5\n"
        "tap 100 200\n"
        "tap? @button(Ok)\n"
        "drag @pool(3) @holder(2,-1) 0.4\n"
        "press 1 2\nmove 3 4\nrelease\n"
        "key LeftControl\n"
        "text 12 34\n"
        "screenshot out.png\n"
        "dump state.json\n"
        "quit\n");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    // The indexes below rely on this count. One string holds press, move and release, so key is
    // c[8] and text is c[9].
    ASSERT_EQ(parsed.commands.size(), 13u);
    const auto& c = parsed.commands;
    EXPECT_EQ(c[0].count, 5);
    EXPECT_DOUBLE_EQ(c[1].seconds, 0.5);
    EXPECT_EQ(c[2].points[0].pixel->y, 200);
    EXPECT_TRUE(c[3].optional);
    EXPECT_EQ(c[3].points[0].targetKind, "button");
    EXPECT_EQ(c[3].points[0].targetArgs, std::vector<std::string>{"Ok"});
    // Target arguments stay text, split at the comma; the minus sign is kept as written.
    EXPECT_EQ(c[4].points[1].targetArgs, (std::vector<std::string>{"2", "-1"}));
    EXPECT_DOUBLE_EQ(c[4].seconds, 0.4);
    // Lines count from 1 and commands from 0, so the fifth line is c[4].
    EXPECT_EQ(c[4].line, 5);
    // The text command keeps the rest of its line as one string, inner space included.
    EXPECT_EQ(c[9].text, "12 34");
    EXPECT_EQ(c[11].text, "state.json");
    EXPECT_EQ(c[12].verb, "quit");
}

TEST(ScriptTest, WaitsUpToTheLimitsAreAccepted) {
    // The limits themselves are allowed; the table above has values just beyond them. Comparing
    // with the constants below ties the numbers in the messages to the ones the parser exports.
    auto parsed = ParseScript("wait 1000000\nframes 60000000\ndrag 1 2 3 4 1000000\n");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    ASSERT_EQ(parsed.commands.size(), 3u);
    EXPECT_DOUBLE_EQ(parsed.commands[0].seconds, platform::automation::MAX_SCRIPT_SECONDS);
    EXPECT_EQ(parsed.commands[1].count, platform::automation::MAX_SCRIPT_FRAMES);
    EXPECT_DOUBLE_EQ(parsed.commands[2].seconds, platform::automation::MAX_SCRIPT_SECONDS);
}

// The game's own buttons for taking a move back and bringing it again.
TEST(ScriptTest, UndoAndRedoAreTapsOnTheirButtons) {
    // Each pair is a script line and the button it must tap. "undo" parses to the same verb and
    // target as "tap @button(Undo)", and a trailing "?" makes the tap optional, as in "tap?".
    const std::vector<std::pair<std::string, std::string>> cases{{"undo", "Undo"}, {"redo", "Redo"}, {"redo?", "Redo"}};
    for (const auto& [line, button] : cases) {
        auto parsed = ParseScript(line + "\n");
        ASSERT_TRUE(parsed.Ok()) << line << ": " << parsed.error;
        ASSERT_EQ(parsed.commands.size(), 1u) << line;
        const auto& c = parsed.commands[0];
        EXPECT_EQ(c.verb, "tap") << line;
        EXPECT_EQ(c.optional, line.back() == '?') << line;
        ASSERT_EQ(c.points.size(), 1u) << line;
        EXPECT_EQ(c.points[0].targetKind, "button") << line;
        EXPECT_EQ(c.points[0].targetArgs, std::vector<std::string>{button}) << line;
    }
}

} // namespace
