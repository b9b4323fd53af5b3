// What the built game writes to a player's terminal: warnings and errors,
// and the plain diagnostic lines ("Drag Ended") only with --verbose or in
// development mode.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "GameRun.h"

using namespace scenes_test;

namespace {

struct TerminalCase {
    const char* name;
    std::vector<std::string> args;
    bool plainLines;
};
void PrintTo(const TerminalCase& c, std::ostream* out) { *out << c.name; }

class TerminalLogTest : public testing::TestWithParam<TerminalCase> {};

TEST_P(TerminalLogTest, ShowsWarningsAlwaysAndPlainLinesOnlyWhenAskedFor) {
    const TerminalCase& c = GetParam();
    TempDir save("terminal");
    // An unreadable entry in the save file: one warning as the game starts.
    std::ofstream(save.Path() / "preferences.json") << R"({"Hints": {"int": "many"}})";
    Script script;
    script.ReachGame().Line("drag @pool(0) @holder(0,0) 0.3").Wait(0.8).Dump("dragged");
    const RunResult run = RunGame(script, save.Path(), c.args);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.count("dragged"), 1u) << run.log;
    EXPECT_NE(run.log.find("warning: "), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("\"Hints\" could not be read"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("Drag Ended") != std::string::npos, c.plainLines) << run.log;
}

INSTANTIATE_TEST_SUITE_P(Modes, TerminalLogTest,
                         testing::Values(TerminalCase{"Player", {}, false}, TerminalCase{"Verbose", {"--verbose"}, true},
                                         TerminalCase{"Development", {"--dev"}, true}),
                         [](const testing::TestParamInfo<TerminalCase>& info) { return std::string(info.param.name); });

TEST(TerminalHelpTest, TheHelpNamesVerbose) {
    const std::string command = std::string("'") + SUMWEAVE_GAME_BINARY + "' --help";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_NE(text.find("  --verbose "), std::string::npos) << text;
}

} // namespace
