/*
 * Feeds small hand-made puzzles to PuzzleSolver and LevelChecks and compares solution counts and
 * problem texts. Row builds a five-cell equation, and the cases either vary its numbers and blanks
 * or damage it in one respect before checking. CheckLevel judges a single level, with extra rules
 * when strict is set, while CheckCatalogue looks at how the level numbers follow each other.
 * Problem texts are compared by wording, so changing a message means changing the cases here too.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "generator/LevelChecks.h"
#include "generator/PuzzleSolver.h"
#include "puzzle/SamplePuzzleInfos.h"

namespace {

using Game::HolderInfo;
using Game::Level;
using Game::LevelChecks;
using Game::PuzzleInfo;
using Game::PuzzleSolver;
using platform::Vector2Int;

// One row equation a op b = c at y = 0; `blank` lists which of a, b, c are blanks.
PuzzleInfo Row(const std::string& a, const std::string& op, const std::string& b, const std::string& c,
               std::vector<int> blank = {}) {
    // The entries of `blank` are cell positions, so a, b and c are 0, 2 and 4: {0, 2} opens a and
    // b. Positions 1 and 3 have no effect, because the operator and the equals sign are always
    // fixed.
    auto isBlank = [&](int i) { return std::find(blank.begin(), blank.end(), i) != blank.end(); };
    PuzzleInfo info;
    info.gridSize = {5, 1};
    info.holders = {{{0, 0}, a, !isBlank(0)}, {{1, 0}, op, true}, {{2, 0}, b, !isBlank(2)}, {{3, 0}, "=", true},
                    {{4, 0}, c, !isBlank(4)}};
    info.equations = {::Equation::Create({0, 0}, Game::Direction::Right, 5)};
    return info;
}

// Since counting stops at two, `ways` is 0, 1 or 2, and 2 stands for two or more.
struct SolveCase {
    const char* name;
    PuzzleInfo info;
    int ways;
};
void PrintTo(const SolveCase& c, std::ostream* out) { *out << c.name; }

class SolverTest : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SolverTest, CountsDistinctFillingsUpToTwo) {
    auto result = PuzzleSolver::CountSolutions(GetParam().info);
    // Having no solution is a result, not a problem, so the text must be empty even in the cases
    // that expect 0 ways.
    EXPECT_TRUE(result.problem.empty()) << result.problem;
    EXPECT_EQ(result.ways, GetParam().ways);
}

// The blanks' own answers are what gets placed. For 3 + 4 = 7 with a and b open, 3, 4 and 4, 3
// both fit, giving 2; two fives swapped are the same filling, giving 1; 4 - 9 is not 5, so the
// subtraction has 1. Without blanks the equation as given counts as 1 if right and 0 if wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, SolverTest,
    ::testing::Values(SolveCase{"swappable", Row("3", "+", "4", "7", {0, 2}), 2},
                      SolveCase{"equalValuesAreOneWay", Row("5", "+", "5", "10", {0, 2}), 1},
                      SolveCase{"orderMatters", Row("9", "-", "4", "5", {0, 2}), 1},
                      SolveCase{"noBlanks", Row("9", "-", "4", "5"), 1},
                      SolveCase{"wrongAsGiven", Row("9", "-", "4", "6"), 0},
                      SolveCase{"divisionByZeroIsNoWay", Row("0", "/", "0", "0", {0}), 0},
                      SolveCase{"sampleTwo", Game::SamplePuzzleInfos::Infos()[1], 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Opens the plus sign as a blank. The count is 0 as for an unsolvable puzzle, so only the problem
// text tells the two apart.
TEST(SolverTest, ABlankThatIsNoNumberIsReported) {
    auto info = Row("3", "+", "4", "7");
    info.holders[1].isFixed = false;
    auto result = PuzzleSolver::CountSolutions(info);
    EXPECT_EQ(result.ways, 0);
    EXPECT_NE(result.problem.find("not a number"), std::string::npos) << result.problem;
}

struct CheckCase {
    const char* name;
    // Edits a fresh copy of 3 x 4 = 12, whose second number is the blank, so cases cannot affect
    // each other.
    std::function<void(PuzzleInfo&)> breakIt;
    std::string problem; // empty: no problem expected
    bool strict = false;
};
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

class CheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckTest, NamesTheLevelAndTheProblem) {
    PuzzleInfo info = Row("3", "x", "4", "12", {2});
    GetParam().breakIt(info);
    Game::LevelCheckOptions options;
    options.strict = GetParam().strict;
    // Lies above all numbers of the base equation and just below the 51 that one case puts in.
    options.maxValue = 50;
    auto problems = LevelChecks::CheckLevel(Level{info, 7}, options);
    if (GetParam().problem.empty()) {
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    ASSERT_FALSE(problems.empty());
    // rfind with position 0 matches only at the start of the line, so this tests for a prefix.
    for (const auto& line : problems) EXPECT_EQ(line.rfind("level 7: ", 0), 0u) << line;
    // One match is enough because a single edit can break several rules: an answer of 51 is above
    // the limit and also wrong for 3 x 4.
    bool named = std::any_of(problems.begin(), problems.end(),
                             [](const std::string& line) { return line.find(GetParam().problem) != std::string::npos; });
    EXPECT_TRUE(named) << problems.front();
}

// Weak and inexact equations, each named with its first cell and its sum, in
// strict checks only; a quotient with a remainder is still right in play.
struct WeakCase {
    const char* name;
    PuzzleInfo info;
    const char* text;
};
void PrintTo(const WeakCase& c, std::ostream* out) { *out << c.name; }

class WeakEquationTest : public ::testing::TestWithParam<WeakCase> {};

TEST_P(WeakEquationTest, StrictChecksNameItAndPlainOnesDoNot) {
    Game::LevelCheckOptions strict;
    strict.strict = true;
    auto problems = LevelChecks::CheckLevel(Level{GetParam().info, 4}, strict);
    // The whole line has to match, for example "level 4: equation 1 at (0, 0) (14 / 8 = 1) divides
    // inexactly". Equations are counted from 1.
    std::string expected = std::string("level 4: equation 1 at (0, 0) ") + GetParam().text;
    EXPECT_NE(std::find(problems.begin(), problems.end(), expected), problems.end())
        << (problems.empty() ? "no problem" : problems.front());
    auto plain = LevelChecks::CheckLevel(Level{GetParam().info, 4});
    // Only the weakness text must be absent. Plain checks may still report something else, such as
    // the 0 in 5 - 0 = 5, which is not a positive number.
    EXPECT_EQ(std::count_if(plain.begin(), plain.end(),
                            [&](const std::string& line) { return line.find(GetParam().text) != std::string::npos; }),
              0);
}

// In 14 / 8 = 1 the remainder 6 is dropped, so the equation is right but inexact. The case written
// with "*" expects "x" in its message.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeakEquationTest,
    ::testing::Values(WeakCase{"inexact", Row("14", "/", "8", "1", {0}), "(14 / 8 = 1) divides inexactly"},
                      WeakCase{"divideBySelf", Row("7", "/", "7", "1", {0}), "(7 / 7 = 1) divides a number by itself"},
                      WeakCase{"subtractSelf", Row("7", "-", "7", "0", {0}), "(7 - 7 = 0) subtracts a number from itself"},
                      WeakCase{"timesOne", Row("1", "x", "12", "12", {0}), "(1 x 12 = 12) multiplies by 1"},
                      WeakCase{"timesOneRight", Row("12", "*", "1", "12", {0}), "(12 x 1 = 12) multiplies by 1"},
                      WeakCase{"divideByOne", Row("12", "/", "1", "12", {0}), "(12 / 1 = 12) divides by 1"},
                      WeakCase{"plusZero", Row("0", "+", "5", "5", {2}), "(0 + 5 = 5) adds 0"},
                      WeakCase{"minusZero", Row("5", "-", "0", "5", {0}), "(5 - 0 = 5) subtracts 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WeakEquationTest, FairEquationsPass) {
    Game::LevelCheckOptions strict;
    strict.strict = true;
    // Each equation has a blank because strict checks report one without. 1 + 1 = 2 passes
    // although it adds a number to itself and contains a 1: neither counts as weak in a sum.
    for (const auto& info : {Row("15", "/", "5", "3", {0}), Row("9", "-", "4", "5", {0}), Row("2", "x", "3", "6", {0}),
                             Row("1", "+", "1", "2", {0})})
        EXPECT_TRUE(LevelChecks::CheckLevel(Level{info, 1}, strict).empty()) << LevelChecks::CheckLevel(Level{info, 1}, strict).front();
}

TEST(WeakEquationTest, TheSameEquationTwiceInALevelIsNamedAtItsSecondPlace) {
    // 3 + 4 = 7 on row 0 and again on row 2.
    PuzzleInfo info = Row("3", "+", "4", "7", {0});
    info.gridSize = {5, 3};
    // The new holders go to the end, so indexes 0 to 4 still mean the first row while it is
    // copied. The blank moves from the first number to the second, which shows that equations are
    // compared by their full values and not by what the player sees.
    for (int x = 0; x < 5; ++x) info.holders.push_back({{x, 2}, info.holders[x].value, x != 2});
    info.equations.push_back(::Equation::Create({0, 2}, Game::Direction::Right, 5));
    Game::LevelCheckOptions strict;
    strict.strict = true;
    auto problems = LevelChecks::CheckLevel(Level{info, 9}, strict);
    // Exactly one problem: the repeat is reported at the second equation and not once more at the
    // first.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "level 9: equation 2 at (0, 2) (3 + 4 = 7) repeats equation 1 at (0, 0)");
}

// Holders 0, 2 and 4 are the numbers, 1 the operator and 3 the equals sign. A width of 4 leaves
// the answer at x = 4 off the board. The "fine" case runs strict, so the unbroken equation is
// known to pass both kinds of check.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckTest,
    ::testing::Values(
        CheckCase{"fine", [](PuzzleInfo&) {}, "", true},
        CheckCase{"wrongAnswer", [](PuzzleInfo& i) { i.holders[4].value = "13"; }, "not right"},
        CheckCase{"outside", [](PuzzleInfo& i) { i.gridSize = {4, 1}; }, "outside the board"},
        CheckCase{"duplicate", [](PuzzleInfo& i) { i.holders.push_back(i.holders[0]); }, "more than one holder"},
        CheckCase{"missingHolder", [](PuzzleInfo& i) { i.holders.erase(i.holders.begin() + 3); }, "no holder"},
        CheckCase{"notPositive", [](PuzzleInfo& i) { i.holders[0].value = "0"; }, "not a positive number"},
        CheckCase{"tooLarge", [](PuzzleInfo& i) { i.holders[4].value = "51"; }, "above the largest number 50"},
        CheckCase{"operatorAsNumber", [](PuzzleInfo& i) { std::swap(i.holders[0].value, i.holders[1].value); },
                  "where"},
        CheckCase{"leftward", [](PuzzleInfo& i) { i.equations[0]->direction = Game::Direction::Left; }, "neither right"},
        CheckCase{"noBlankStrict", [](PuzzleInfo& i) { i.holders[2].isFixed = true; }, "has no blank", true},
        CheckCase{"timesOneStrict",
                  [](PuzzleInfo& i) {
                      // Both numbers change so that 1 x 12 = 12 is still right and the factor 1 is
                      // what the check has to find.
                      i.holders[0].value = "1";
                      i.holders[2].value = "12";
                  },
                  "multiplies by 1", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckCatalogueTest, NumbersMustRunFromOneWithoutGapsOrRepeats) {
    PuzzleInfo info = Row("3", "+", "4", "7", {0});
    auto problems = LevelChecks::CheckCatalogue({Level{info, 1}, Level{info, 3}, Level{info, 3}});
    // A number used twice gives one problem, not one per level, and repeats come before gaps.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("level 3: the number is used by 2 levels"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("level 2: missing"), std::string::npos) << problems[1];
}

TEST(CheckCatalogueTest, EachRunOfMissingNumbersIsOneProblemUpToTheLastNumber) {
    PuzzleInfo info = Row("3", "+", "4", "7", {0});
    // The levels are passed out of order, so the gaps have to be found by number and not by place
    // in the list. The last number is the largest int: going one past it would overflow, and a
    // line for each missing number would mean over two billion of them.
    auto problems = LevelChecks::CheckCatalogue({Level{info, 2147483647}, Level{info, 2}, Level{info, 4}});
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].rfind("level 1: missing", 0), 0u) << problems[0];
    EXPECT_EQ(problems[1].rfind("level 3: missing", 0), 0u) << problems[1];
    // The gap after level 4 runs from 5 to one below the last number and is written as a range,
    // while a gap of one number uses the singular form.
    EXPECT_EQ(problems[2].rfind("levels 5-2147483646: missing (levels must run 1 … 2147483647", 0), 0u) << problems[2];
}

} // namespace
