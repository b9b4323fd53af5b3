#include <gtest/gtest.h>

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
    auto isBlank = [&](int i) { return std::find(blank.begin(), blank.end(), i) != blank.end(); };
    PuzzleInfo info;
    info.gridSize = {5, 1};
    info.holders = {{{0, 0}, a, !isBlank(0)}, {{1, 0}, op, true}, {{2, 0}, b, !isBlank(2)}, {{3, 0}, "=", true},
                    {{4, 0}, c, !isBlank(4)}};
    info.equations = {::Equation::Create({0, 0}, Game::Direction::Right, 5)};
    return info;
}

struct SolveCase {
    const char* name;
    PuzzleInfo info;
    int ways;
};

class SolverTest : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SolverTest, CountsDistinctFillingsUpToTwo) {
    auto result = PuzzleSolver::CountSolutions(GetParam().info);
    EXPECT_TRUE(result.problem.empty()) << result.problem;
    EXPECT_EQ(result.ways, GetParam().ways);
}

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

TEST(SolverTest, ABlankThatIsNoNumberIsReported) {
    auto info = Row("3", "+", "4", "7");
    info.holders[1].isFixed = false;
    auto result = PuzzleSolver::CountSolutions(info);
    EXPECT_EQ(result.ways, 0);
    EXPECT_NE(result.problem.find("not a number"), std::string::npos) << result.problem;
}

struct CheckCase {
    const char* name;
    std::function<void(PuzzleInfo&)> breakIt;
    std::string problem; // empty: no problem expected
    bool strict = false;
};

class CheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckTest, NamesTheLevelAndTheProblem) {
    PuzzleInfo info = Row("3", "x", "4", "12", {2});
    GetParam().breakIt(info);
    Game::LevelCheckOptions options;
    options.strict = GetParam().strict;
    options.maxValue = 50;
    auto problems = LevelChecks::CheckLevel(Level{info, 7}, options);
    if (GetParam().problem.empty()) {
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.front().rfind("level 7: ", 0), 0u) << problems.front();
    EXPECT_NE(problems.front().find(GetParam().problem), std::string::npos) << problems.front();
}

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
                      i.holders[0].value = "1";
                      i.holders[2].value = "12";
                  },
                  "multiplies or divides by 1", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckCatalogueTest, NumbersMustRunFromOneWithoutGapsOrRepeats) {
    PuzzleInfo info = Row("3", "+", "4", "7", {0});
    auto problems = LevelChecks::CheckCatalogue({Level{info, 1}, Level{info, 3}, Level{info, 3}});
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("level 3: the number is used by 2 levels"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("level 2: missing"), std::string::npos) << problems[1];
}

} // namespace
