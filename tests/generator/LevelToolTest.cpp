/*
 * Drives the level tool through its command-line entry point inside the test process and judges it
 * by exit code, captured output and the files it leaves behind. A fixture gives each test an empty
 * folder and runs commands against string streams; later fixtures derive from it to repeat one
 * check over a table of cases. Most tests first generate or write a level file, then hand it to a
 * reading command or load it with the game's own loader and measure the levels afresh. Exit codes
 * separate a request that cannot work (USAGE) from an input or output that fails (PROBLEMS).
 * Output is cleared before each command, so checks on it have to come before the next run.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "generator/DailyPuzzle.h"
#include "generator/LevelDifficulty.h"
#include "generator/LevelTool.h"
#include "generator/PuzzleConversion.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "puzzle/Levels.h"
#include "reasoning/TechniqueSolver.h"
#include "support/TestFolder.h"

namespace {

namespace fs = std::filesystem;
using Game::LevelTool;

// Commands run in this process, so whatever the tool keeps in globals lasts from one Run to the
// next; the folder and the two streams are fresh for each test.
class LevelToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = testing_support::TestFolder("sumweave-levels-test");
        // The folder is emptied before use as well as after: a run that was killed never reaches
        // TearDown, and its leftovers would upset the tests that count files or expect one to be
        // absent.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // Both streams are emptied first, so _out and _err hold the text of the latest command alone.
    // A test that needs earlier text has to copy it before calling Run again.
    int Run(std::vector<std::string> args) {
        _out.str("");
        _err.str("");
        return LevelTool::Run(args, _out, _err);
    }
    std::string Path(const std::string& name) const { return (_dir / name).string(); }
    // A file that cannot be opened reads as an empty string, so two missing files would compare
    // equal. The tests that compare two outputs therefore assert that both runs ended in OK first.
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the tool opens the file.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }
    // An ASSERT returns from the function it stands in, which must return void: a failed write is
    // recorded here, but the calling test carries on.
    void WriteLevels(const std::string& name, const std::vector<Game::Level>& levels) const {
        ASSERT_TRUE(Game::Levels(levels).WriteToFile(Path(name)));
    }
    // Builds a small recipe that works by itself and puts the extra options after it. An option
    // given twice takes its last value, so {"--count", "40"} in `extra` overrides the 5 set here.
    std::vector<std::string> Generate(const std::string& out, std::vector<std::string> extra = {}) const {
        std::vector<std::string> args{"generate", "--size",  "7x7",     "--equations", "4",  "--blanks",
                                      "4",        "--max-value", "40", "--weights",   "+:0.5,-:0.5,x:0.5,/:0.5",
                                      "--count",  "5",       "--seed",  "3",           "--out", Path(out)};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    fs::path _dir;
    std::ostringstream _out, _err;
};

// A one-row board reading a + b = c, with the last field of each holder false for a blank. `b` is
// a blank in either case; with `twoBlanks`, `a` is one too, and 3 and 4 can then be swapped: 3 + 4
// and 4 + 3 both make 7. No sum is checked here, so a wrong one can be built on purpose.
Game::PuzzleInfo Row(const std::string& a, const std::string& b, const std::string& c, bool twoBlanks) {
    Game::PuzzleInfo info;
    info.gridSize = {5, 1};
    info.holders = {{{0, 0}, a, !twoBlanks}, {{1, 0}, "+", true}, {{2, 0}, b, false}, {{3, 0}, "=", true},
                    {{4, 0}, c, true}};
    info.equations = {::Equation::Create({0, 0}, Game::Direction::Right, 5)};
    return info;
}

TEST_F(LevelToolTest, HelpListsTheCommands) {
    EXPECT_EQ(Run({"--help"}), LevelTool::OK);
    for (const char* command : {"generate", "validate", "solve", "stats", "merge"})
        EXPECT_NE(_out.str().find(command), std::string::npos) << command;
    // Running with no arguments is a usage error, unlike asking for help. It comes last because
    // this run clears the help text searched above.
    EXPECT_EQ(Run({}), LevelTool::USAGE);
}

// The same seed must give the same bytes whether one worker or three make the levels, so the files
// are compared as text. One of them then goes through the reading commands, which must confirm
// what the generate options promised.
TEST_F(LevelToolTest, GeneratedCatalogueIsValidUniqueAndTheSameForAnyNumberOfJobs) {
    ASSERT_EQ(Run(Generate("one.json", {"--jobs", "1", "--unique", "--cover", "--no-trivial"})), LevelTool::OK)
        << _err.str();
    ASSERT_EQ(Run(Generate("three.json", {"--jobs", "3", "--unique", "--cover", "--no-trivial"})), LevelTool::OK)
        << _err.str();
    EXPECT_EQ(Read("one.json"), Read("three.json"));
    // The closing count of generate goes to the error stream, and this is the one from the run
    // with three jobs.
    EXPECT_NE(_err.str().find("generate: 5 levels"), std::string::npos) << _err.str();

    // The limit repeats the recipe's --max-value of 40, so a larger number in any level would be
    // reported as a problem.
    EXPECT_EQ(Run({"validate", Path("one.json"), "--strict", "--max-value", "40"}), LevelTool::OK) << _out.str();
    EXPECT_NE(_out.str().find("5 levels, 0 problems"), std::string::npos);
    EXPECT_EQ(Run({"solve", Path("one.json")}), LevelTool::OK) << _out.str();
    EXPECT_NE(_out.str().find("5 with exactly one solution"), std::string::npos);
    EXPECT_EQ(Run({"stats", Path("one.json")}), LevelTool::OK);
    EXPECT_NE(_out.str().find("level 5: 7x7, 4 equations, 4 blanks"), std::string::npos) << _out.str();
    EXPECT_NE(_out.str().find("summary: 5 levels"), std::string::npos);
}

// Levels reach the file as they are made, in level order, whichever worker
// made them; the file replaces the earlier one only when every level is in it.
TEST_F(LevelToolTest, ALongRunStreamsItsLevelsInOrderAndAFailedOneLeavesTheEarlierFile) {
    ASSERT_EQ(Run(Generate("one.json", {"--count", "40", "--jobs", "1", "--unique"})), LevelTool::OK) << _err.str();
    ASSERT_EQ(Run(Generate("four.json", {"--count", "40", "--jobs", "4", "--unique"})), LevelTool::OK) << _err.str();
    EXPECT_EQ(Read("one.json"), Read("four.json"));
    auto levels = Game::Levels::Load(Path("four.json"));
    ASSERT_EQ(levels->size(), 40u);
    // insert().second is false for a key already in the set, so filling it also proves that no two
    // of the 40 levels share a layout.
    std::set<std::string> layouts;
    int expected = 1;
    for (const auto& level : *levels) {
        EXPECT_EQ(level.level, expected++);
        EXPECT_TRUE(layouts.insert(Game::Algorithm::LayoutKey(level.info)).second) << "level " << level.level;
    }

    // The failure is tried with one worker and with several, since both have to leave the target
    // file alone. A score of 900 or more is out of reach for this small recipe, so the run gives
    // up with a usage error.
    for (const char* jobs : {"1", "3"}) {
        SCOPED_TRACE(std::string("--jobs ") + jobs);
        Write("kept.json", "earlier");
        EXPECT_EQ(Run(Generate("kept.json", {"--count", "6", "--jobs", jobs, "--difficulty", "900:1000"})),
                  LevelTool::USAGE);
        EXPECT_NE(_err.str().find("--difficulty: no level within the range came out"), std::string::npos) << _err.str();
        EXPECT_EQ(Read("kept.json"), "earlier");
        // Counting the whole folder finds a leftover temporary whatever its name. The second round
        // writes kept.json again, so the count stays at 3 for both rounds.
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(_dir)) ++files;
        EXPECT_EQ(files, 3u) << "one.json, four.json and kept.json, no temporary";
    }
}

TEST_F(LevelToolTest, GenerateKeepsTheDifficultyTheOperatorsTheBoardAndNewLayoutsAskedFor) {
    ASSERT_EQ(Run(Generate("first.json", {"--unique", "--cover", "--no-trivial", "--span", "--count", "6"})),
              LevelTool::OK)
        << _err.str();
    // Both runs start from seed 3, so keeping clear of the first file's layouts is up to --avoid
    // and not to a different random sequence.
    ASSERT_EQ(Run(Generate("next.json", {"--unique", "--cover", "--no-trivial", "--span", "--count", "6", "--difficulty",
                                         "8:12", "--use", "x", "--avoid", Path("first.json")})),
              LevelTool::OK)
        << _err.str();
    auto first = Game::Levels::Load(Path("first.json"));
    auto next = Game::Levels::Load(Path("next.json"));
    // The set starts with the layouts of the first file and then takes in those of the second, so
    // one check catches a repeat of the avoided file and a repeat within the new one.
    std::set<std::string> layouts;
    for (const auto& level : *first) layouts.insert(Game::Algorithm::LayoutKey(level.info));
    ASSERT_EQ(next->size(), 6u);
    for (const auto& level : *next) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        auto d = Game::MeasureDifficulty(level.info);
        EXPECT_GE(d.score, 8.0);
        EXPECT_LE(d.score, 12.0);
        // Index 2 counts the "x" operators, the one --use asked for.
        EXPECT_GT(d.operators[2], 0) << "every level shows x";
        // With --span the measured width and height have to reach the full 7x7 asked for, not a
        // smaller area inside it.
        EXPECT_EQ(d.width, 7);
        EXPECT_EQ(d.height, 7);
        EXPECT_TRUE(layouts.insert(Game::Algorithm::LayoutKey(level.info)).second) << "a layout used before";
        // A single blank can be listed in one order only, so the strict bound applies from two
        // blanks on: with 4 blanks, at most 3 may count as being in reading order.
        if (d.blanks >= 2) {
            EXPECT_LT(Game::Algorithm::SlotsInReadingOrder(level.info), d.blanks);
        }
    }

    EXPECT_EQ(Run({"stats", Path("next.json")}), LevelTool::OK);
    EXPECT_NE(_out.str().find(", played 7x7, numbers "), std::string::npos) << _out.str();
    EXPECT_NE(_out.str().find(", difficulty "), std::string::npos) << _out.str();
    EXPECT_EQ(Run({"stats", Path("next.json"), "--bands", "4"}), LevelTool::OK);
    EXPECT_EQ(_out.str().find("level 1:"), std::string::npos) << "bands leave the level lines out";
    // Bands of 4 over 6 levels give 1-4 and a shorter last band, which ends at the last level
    // (5-6) and not at 8.
    EXPECT_NE(_out.str().find("| 1-4 | "), std::string::npos) << _out.str();
    EXPECT_NE(_out.str().find("| 5-6 | "), std::string::npos) << _out.str();
}

TEST_F(LevelToolTest, GenerateAimsAtATierAndStatsNameIt) {
    // The equations and blanks given here override the helper's 4 and 4. The tier and the number
    // of harder steps are then graded again from the stored levels, with both ends of 2:3 allowed.
    ASSERT_EQ(Run(Generate("tier.json", {"--equations", "6", "--blanks", "8", "--unique", "--cover", "--no-trivial",
                                         "--tier", "medium", "--harder", "2:3"})),
              LevelTool::OK)
        << _err.str();
    auto made = Game::Levels::Load(Path("tier.json"));
    ASSERT_EQ(made->size(), 5u);
    for (const auto& level : *made) {
        auto grade = Game::Reasoning::GradePuzzle(level.info);
        EXPECT_EQ(Game::Reasoning::TierOf(grade), Game::Reasoning::Tier::Medium) << level.level;
        EXPECT_GE(grade.harderSteps, 2) << level.level;
        EXPECT_LE(grade.harderSteps, 3) << level.level;
    }
    EXPECT_EQ(Run({"stats", Path("tier.json")}), LevelTool::OK);
    EXPECT_NE(_out.str().find(", tier Medium, "), std::string::npos) << _out.str();
    EXPECT_NE(_out.str().find("| Medium | 5 | 1 |"), std::string::npos) << _out.str();
    // A tier without levels still has its row, with dashes where there is nothing to report.
    EXPECT_NE(_out.str().find("| Easy | 0 | - | - |"), std::string::npos) << _out.str();
    EXPECT_EQ(Run({"stats", Path("tier.json"), "--bands", "5"}), LevelTool::OK);
    // The band's row holds one count for each of the five tiers, and all 5 levels fall under the
    // second, Medium.
    EXPECT_NE(_out.str().find("| 1-5 | 0 | 5 | 0 | 0 | 0 | "), std::string::npos) << _out.str();
}

TEST_F(LevelToolTest, TierOptionsThatCannotWorkAreUsageErrors) {
    const std::vector<std::vector<std::string>> cases{
        {"--tier", "Hard"},                                   // no --unique
        {"--unique", "--tier", "Hardest"},                    // no such tier
        {"--unique", "--harder", "1:2"},                      // no tier
        {"--unique", "--tier", "Hard", "--harder", "3:1"},    // low above high
        {"--unique", "--tier", "Hard", "--harder", "3"},      // no range
    };
    // Each set is added to a recipe that generates without trouble, so the refusal comes from the
    // tier options. The message has to start with the name of an option.
    for (const auto& extra : cases) {
        EXPECT_EQ(Run(Generate("bad.json", extra)), LevelTool::USAGE) << extra.back();
        EXPECT_NE(_err.str().find("error: --"), std::string::npos) << _err.str();
    }
}

// Compares the written boards with those the game makes for the same dates, so the command cannot
// drift away from what is played.
TEST_F(LevelToolTest, DailyWritesTheDaysBoardsWithTheirDates) {
    const std::string data = std::string(SUMWEAVE_SOURCE_DIR) + "/data";
    ASSERT_EQ(Run({"daily", "--from", "2027-02-26", "--days", "4", "--out", Path("days.json"), "--data", data}),
              LevelTool::OK)
        << _err.str();
    EXPECT_NE(_out.str().find("wrote 4 daily puzzles"), std::string::npos) << _out.str();
    auto json = nlohmann::json::parse(Read("days.json"));
    const auto& list = json.at("_levels");
    ASSERT_EQ(list.size(), 4u);
    // Across the end of February.
    const char* dates[] = {"2027-02-26", "2027-02-27", "2027-02-28", "2027-03-01"};
    // Make takes just a date, so the data folder is set to the one the command was given;
    // otherwise the two boards could come from different data.
    platform::Assets::SetDataDir(data);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(dates[k]);
        EXPECT_EQ(list[k].at("level"), k + 1);
        EXPECT_EQ(list[k].at("date"), dates[k]);
        auto made = Game::DailyPuzzle::Make(*platform::Clock::Parse(dates[k]));
        ASSERT_TRUE(made);
        EXPECT_EQ(list[k].at("info"), nlohmann::json(*made)) << "the board the game plays that day";
    }
    EXPECT_EQ(Run({"validate", Path("days.json"), "--strict"}), LevelTool::OK) << _out.str();

    // 30 February and a count of zero days are bad arguments and give USAGE. A data folder that is
    // not there is a failure while working and gives PROBLEMS.
    EXPECT_EQ(Run({"daily", "--from", "2027-02-30", "--days", "4", "--out", Path("x.json")}), LevelTool::USAGE);
    EXPECT_EQ(Run({"daily", "--from", "2027-02-26", "--days", "0", "--out", Path("x.json")}), LevelTool::USAGE);
    EXPECT_EQ(Run({"daily", "--from", "2027-02-26", "--days", "2", "--out", Path("x.json"), "--data", Path("none")}),
              LevelTool::PROBLEMS);
}

// Each equation of a level as its solved board reads, straight from the holders.
std::set<std::string> SolvedEquations(const Game::PuzzleInfo& info) {
    // Being a set, it holds equal equations once, so a caller finds a repeat within a level by
    // comparing its size with the number of equations.
    std::set<std::string> texts;
    for (const auto& e : info.equations) {
        std::string text;
        // Walks the cells in the equation's own order and joins their values with spaces, giving
        // texts such as "3 + 4 = 7". Blanks are included, since a holder keeps its answer as its
        // value.
        for (auto c : e->Coordinates())
            for (const auto& h : info.holders)
                if (h.coordinate == c) text += (text.empty() ? "" : " ") + h.value;
        texts.insert(text);
    }
    return texts;
}

TEST_F(LevelToolTest, FreshLevelsRepeatFewEquations) {
    // Small numbers and only "+" and "-": without --fresh these repeat equations
    // (4 levels share one, 7 of the 24 have half of theirs seen before).
    const std::vector<std::string> recipe{"--equations", "4",          "--blanks",  "4",        "--max-value", "12",
                                          "--weights",   "+:0.5,-:0.5", "--unique", "--cover", "--no-trivial"};
    // Puts the shared recipe before the test's own options. Generate then places both after its
    // defaults, so the recipe overrides those and the options passed here override the recipe.
    auto with = [&](std::vector<std::string> extra) {
        extra.insert(extra.begin(), recipe.begin(), recipe.end());
        return extra;
    };
    ASSERT_EQ(Run(Generate("early.json", with({"--count", "12", "--fresh", "1"}))), LevelTool::OK) << _err.str();
    ASSERT_EQ(Run(Generate("late.json", with({"--count", "12", "--seed", "8", "--fresh", "1", "--avoid",
                                                Path("early.json")}))),
              LevelTool::OK)
        << _err.str();
    // One map serves both files, so an equation of early.json that returns in late.json counts as
    // a repeat just like one within a file. That is what --avoid has to prevent here.
    std::map<std::string, int> levelsWith;
    for (const auto* name : {"early.json", "late.json"}) {
        auto made = Game::Levels::Load(Path(name));
        ASSERT_EQ(made->size(), 12u);
        for (const auto& level : *made) {
            SCOPED_TRACE(std::string(name) + " level " + std::to_string(level.level));
            auto texts = SolvedEquations(level.info);
            ASSERT_EQ(texts.size(), level.info.equations.size()) << "no equation twice in a level";
            int before = 0;
            for (const auto& text : texts) {
                // Read before the increment on the next line, or every equation would count as
                // seen before. A text that is new to the map starts at 0.
                before += levelsWith[text] > 0 ? 1 : 0;
                EXPECT_LE(++levelsWith[text], 1) << text << " in a second level";
            }
            // Doubling the count avoids rounding: of 4 equations, 1 seen before passes (2 < 4) and
            // 2 fail (4 < 4).
            EXPECT_LT(2 * before, static_cast<int>(texts.size())) << "half of its equations seen before";
        }
    }
    EXPECT_EQ(Run(Generate("bad.json", with({"--fresh", "0"}))), LevelTool::USAGE);
}

// Both inputs number their levels from 1, so the merged file passes validate only if its levels
// are renumbered 1 to 5: joined as they are, the numbers would be 1, 2, 1, 2, 3.
TEST_F(LevelToolTest, MergeNumbersTheLevelsOfAllInputsInOrder) {
    ASSERT_EQ(Run(Generate("a.json", {"--count", "2"})), LevelTool::OK) << _err.str();
    ASSERT_EQ(Run(Generate("b.json", {"--count", "3", "--seed", "4"})), LevelTool::OK) << _err.str();
    ASSERT_EQ(Run({"merge", "--out", Path("all.json"), Path("a.json"), Path("b.json")}), LevelTool::OK) << _err.str();
    EXPECT_EQ(Run({"validate", Path("all.json")}), LevelTool::OK) << _out.str();
    EXPECT_NE(_out.str().find("5 levels, 0 problems"), std::string::npos);
}

struct UsageCase {
    const char* name;
    std::vector<std::string> replace; // pairs of option and new value
    // Text the error must contain, usually the option to blame. Where a case sets two options,
    // this tells which one: "useWithoutWeight" changes --weights too, but the message has to name
    // --use.
    std::string named;
};
// GoogleTest finds this by argument type and prints the case by name in its messages instead of as
// raw bytes.
void PrintTo(const UsageCase& c, std::ostream* out) { *out << c.name; }

// The base fixture is already a ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class LevelToolUsageTest : public LevelToolTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(LevelToolUsageTest, BadSettingsFailAtOnceNamingTheArgument) {
    auto args = Generate("never.json");
    const auto& r = GetParam().replace;
    // Each pair edits the working recipe in one of three ways: an option not yet there is added
    // with its value, the value "-" removes the option together with its value, and anything else
    // replaces the value in place. So {"--out", "-"} leaves no --out at all. Erasing two entries
    // relies on every option in Generate having a value after it.
    for (std::size_t i = 0; i + 1 < r.size(); i += 2) {
        auto it = std::find(args.begin(), args.end(), r[i]);
        if (it == args.end())
            args.insert(args.end(), {r[i], r[i + 1]});
        else if (r[i + 1] == "-")
            args.erase(it, it + 2);
        else
            *(it + 1) = r[i + 1];
    }
    EXPECT_EQ(Run(args), LevelTool::USAGE);
    EXPECT_NE(_err.str().find(GetParam().named), std::string::npos) << _err.str();
    // Even the cases that are refused after trying to make a level must leave no file under the
    // target name.
    EXPECT_FALSE(fs::exists(Path("never.json")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelToolUsageTest,
    ::testing::Values(UsageCase{"tinyBoard", {"--size", "4x4"}, "--size"},
                      UsageCase{"notASize", {"--size", "seven"}, "--size"},
                      UsageCase{"tooManyEquations", {"--size", "5x5", "--equations", "30"}, "--equations"},
                      UsageCase{"tooManyBlanks", {"--blanks", "10"}, "--blanks"},
                      UsageCase{"layoutNeverComesOut", {"--size", "9x9", "--equations", "19"}, "--equations"},
                      UsageCase{"negativeWeight", {"--weights", "+:0.5,-:-1"}, "--weights"},
                      UsageCase{"noWeight", {"--weights", "+:0,-:0,x:0,/:0"}, "--weights"},
                      UsageCase{"unknownOperator", {"--weights", "%:0.5"}, "--weights"},
                      UsageCase{"notANumber", {"--count", "many"}, "--count"},
                      UsageCase{"missingOut", {"--out", "-"}, "--out"},
                      UsageCase{"unknownOption", {"--colour", "red"}, "--colour"},
                      UsageCase{"notARange", {"--difficulty", "hard"}, "--difficulty"},
                      UsageCase{"backwardsRange", {"--difficulty", "9:3"}, "--difficulty"},
                      UsageCase{"unknownUse", {"--use", "%"}, "--use"},
                      UsageCase{"useWithoutWeight", {"--weights", "+:0.5,-:0.5", "--use", "x"}, "--use"},
                      // With "+" and "-" alone no equation of numbers at most 1 is right.
                      UsageCase{"impossibleMaximum", {"--max-value", "1", "--weights", "+:0.5,-:0.5"}, "--max-value"},
                      // Only 1 + 1 = 2 can be drawn, and the crossings where a 2 meets a 1
                      // leave no filling of the big layout: each is given up within its bound.
                      UsageCase{"noFillingOfABigLayout",
                                {"--size", "30x30", "--equations", "100", "--blanks", "100", "--max-value", "2",
                                 "--weights", "+:1", "--count", "1"},
                                "--max-value: no filling kept every number within 1 … 2"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadFileCase {
    const char* name;
    std::string text;
    // Part of the loader's message, which every reading command has to pass on.
    std::string error;
};
void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

class LevelToolBadFileTest : public LevelToolTest, public ::testing::WithParamInterface<BadFileCase> {};

// The arguments are fine and the content is not, so the result is PROBLEMS and not USAGE, the same
// for each command that reads levels.
TEST_P(LevelToolBadFileTest, ReadersReportTheLoaderErrorsAndFail) {
    Write("bad.json", GetParam().text);
    for (const char* command : {"validate", "solve", "stats"}) {
        EXPECT_EQ(Run({command, Path("bad.json")}), LevelTool::PROBLEMS) << command;
        EXPECT_NE(_err.str().find(GetParam().error), std::string::npos) << command << ": " << _err.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelToolBadFileTest,
                         ::testing::Values(BadFileCase{"notJson", "{\"_levels\": [", "not valid JSON"},
                                           BadFileCase{"missingField", "{\"_levels\": [{\"level\": 1, \"info\": {}}]}",
                                                       "level 1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelToolTest, MissingFileFails) {
    EXPECT_EQ(Run({"validate", Path("nothing.json")}), LevelTool::PROBLEMS);
    EXPECT_NE(_err.str().find("cannot be read"), std::string::npos);
}

// Inputs that are there but are no file: refused before a byte is read, so
// none of them can hold the tool (a FIFO without a writer) or fill its memory.
struct SpecialInputCase {
    const char* name;
    // Makes the input in `dir` and gives its path.
    std::string (*make)(const fs::path& dir);
    // The words for this kind of input as they stand in the error message.
    const char* kind;
};

void PrintTo(const SpecialInputCase& c, std::ostream* out) { *out << c.name; }

class LevelToolSpecialInputTest : public LevelToolTest, public ::testing::WithParamInterface<SpecialInputCase> {};

TEST_P(LevelToolSpecialInputTest, EveryReaderRefusesItWithOneLine) {
    const std::string input = GetParam().make(_dir);
    WriteLevels("good.json", {{Row("3", "4", "7", false), 1}});
    const std::vector<std::vector<std::string>> commands = {
        {"validate", input}, {"solve", input}, {"stats", input}, {"merge", "--out", Path("merged.json"), input}};
    for (const auto& command : commands) {
        EXPECT_EQ(Run(command), LevelTool::PROBLEMS) << command[0];
        const std::string err = _err.str();
        EXPECT_NE(err.find(input + ": cannot be read (it is " + GetParam().kind + ", not a regular file)"),
                  std::string::npos)
            << command[0] << ": " << err;
        // Exactly one line break means exactly one line: no second complaint follows from later
        // steps that found no levels.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << command[0] << ": " << err;
    }
    EXPECT_FALSE(fs::exists(Path("merged.json")));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LevelToolSpecialInputTest,
    ::testing::Values(SpecialInputCase{"fifo",
                                       [](const fs::path& dir) {
                                           const auto fifo = dir / "levels.fifo";
                                           // EXPECT and not ASSERT, because an ASSERT cannot be
                                           // used in a function that returns a value.
                                           EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
                                           return fifo.string();
                                       },
                                       "a FIFO"},
                      SpecialInputCase{"folder",
                                       [](const fs::path& dir) {
                                           fs::create_directories(dir / "levels");
                                           return (dir / "levels").string();
                                       },
                                       "a folder"},
                      SpecialInputCase{"endlessDevice", [](const fs::path&) { return std::string("/dev/zero"); },
                                       "a device"}),
    [](const auto& info) { return std::string(info.param.name); });

// The highest number is the largest 32-bit int, so a report for each missing number would run to
// over two billion lines, and a counter stepping past the last level would overflow. Levels 1, 5
// and 2147483647 leave two gaps, 2-4 and 6-2147483646, each counted as one problem.
TEST_F(LevelToolTest, GapsAreReportedOnceARunHoweverHighTheNumbers) {
    const auto row = Row("3", "4", "7", false);
    WriteLevels("levels.json", {{row, 1}, {row, 5}, {row, 2147483647}});
    EXPECT_EQ(Run({"validate", Path("levels.json")}), LevelTool::PROBLEMS);
    const std::string out = _out.str();
    EXPECT_NE(out.find("levels 2-4: missing (levels must run 1 … 2147483647 without gaps)"), std::string::npos) << out;
    EXPECT_NE(out.find("levels 6-2147483646: missing"), std::string::npos) << out;
    // Two lines for the gaps and one for the summary.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3) << out;
    EXPECT_NE(out.find("3 levels, 2 problems"), std::string::npos) << out;
    EXPECT_NE(_err.str().find("levels 6-2147483646 are missing"), std::string::npos) << _err.str();
}

TEST_F(LevelToolTest, ValidateNamesEveryProblem) {
    // 3 + 4 = 8 is wrong, yet it can be written; it is reading that checks the sum. The level also
    // skips number 2, so a single file shows both complaints.
    auto wrong = Row("3", "4", "8", false);
    WriteLevels("levels.json", {{Row("3", "4", "7", false), 1}, {wrong, 3}});
    EXPECT_EQ(Run({"validate", Path("levels.json")}), LevelTool::PROBLEMS);
    EXPECT_NE(_err.str().find("level 2 is missing; level numbers must run from 1 without gaps"), std::string::npos)
        << _err.str();
    // The game's loader leaves a level with a wrong answer out, and says where.
    EXPECT_NE(_err.str().find("levels.json: level 3 (_levels[1]): info.equations[0]: 3 + 4 = 8 is wrong with the "
                              "stored answers; level left out"),
              std::string::npos)
        << _err.str();
    // Only level 1 is left after loading and it has no problems of its own, so the PROBLEMS result
    // above comes from what the loader reported.
    EXPECT_NE(_out.str().find("1 levels, 0 problems"), std::string::npos) << _out.str();
}

// Level 1 has one blank and one solution; level 2 has two blanks whose numbers can change places.
TEST_F(LevelToolTest, SolveReportsLevelsWithMoreThanOneWay) {
    WriteLevels("levels.json", {{Row("3", "4", "7", false), 1}, {Row("3", "4", "7", true), 2}});
    EXPECT_EQ(Run({"solve", Path("levels.json")}), LevelTool::PROBLEMS);
    EXPECT_EQ(_out.str().find("level 1:"), std::string::npos) << _out.str();
    EXPECT_NE(_out.str().find("level 2: more than one way"), std::string::npos) << _out.str();
    // With --level the other levels do not affect the result, so the ambiguous level 2 no longer
    // matters. A number that is not in the file is a failure, not a pass over nothing.
    EXPECT_EQ(Run({"solve", Path("levels.json"), "--level", "1"}), LevelTool::OK) << _out.str();
    EXPECT_EQ(Run({"solve", Path("levels.json"), "--level", "9"}), LevelTool::PROBLEMS);
}

TEST_F(LevelToolTest, AnOutputThatCannotBeWrittenIsAnErrorAndLeavesTheOldFile) {
    // A folder already holding the target name blocks the write for every user, while a
    // write-protected file would not stop a test run as root.
    fs::create_directories(Path("taken.json"));
    EXPECT_EQ(Run(Generate("taken.json", {"--count", "1"})), LevelTool::PROBLEMS);
    EXPECT_NE(_err.str().find("taken.json"), std::string::npos) << _err.str();
    EXPECT_TRUE(fs::is_directory(Path("taken.json")));
}

} // namespace
