/*
 * Checks the figures measured for a puzzle and the medians taken over runs of levels, on boards
 * small enough to work out by hand. Row texts go through Rows and AddRow into a PuzzleInfo,
 * MeasureDifficulty reads that, and the expected counts and score stand beside each row in the
 * table. The band test skips the measuring and hands made-up figures straight to Bands.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "generator/LevelDifficulty.h"
#include "generator/PuzzleSolver.h"

namespace {

using Game::HolderInfo;
using Game::PuzzleInfo;

// a op b = c along row `y` of a 5-wide board; `blank` lists which of a, b, c are blanks.
void AddRow(PuzzleInfo& info, int y, const char* a, const char* op, const char* b, const char* c,
            std::vector<int> blank) {
    // The entries of `blank` are columns, not positions among the three numbers: 0 is a, 2 is b
    // and 4 is c.
    auto isBlank = [&](int i) { return std::find(blank.begin(), blank.end(), i) != blank.end(); };
    const char* values[5] = {a, op, b, "=", c};
    for (int x = 0; x < 5; ++x) info.holders.push_back({{x, y}, values[x], !isBlank(x)});
    info.equations.push_back(::Equation::Create({0, y}, Game::Direction::Right, 5));
    // Overwritten by each call, so rows have to be added from the top down; the last one sets the
    // height.
    info.gridSize = {5, y + 1};
}

struct DifficultyCase {
    const char* name;
    PuzzleInfo info;
    int blanks;
    int deduced;
    // The steps before the solver's share: 1 a deduced blank, more through
    // "-", "x", "/" and large numbers, 3 a tried one.
    double steps;
};
void PrintTo(const DifficultyCase& c, std::ostream* out) { *out << c.name; }

PuzzleInfo Rows(std::initializer_list<std::tuple<const char*, const char*, const char*, const char*, std::vector<int>>> rows) {
    PuzzleInfo info;
    int y = 0;
    // Rows land on y = 0, 2, 4 and so on with an empty line between them: two rows make a 5x3
    // board.
    for (const auto& [a, op, b, c, blank] : rows) AddRow(info, 2 * y++, a, op, b, c, blank);
    return info;
}

class LevelDifficultyTest : public ::testing::TestWithParam<DifficultyCase> {};

TEST_P(LevelDifficultyTest, CountsDeducedAndTriedBlanksAndTheSearch) {
    const auto& c = GetParam();
    auto d = Game::MeasureDifficulty(c.info);
    EXPECT_EQ(d.blanks, c.blanks);
    EXPECT_EQ(d.deduced, c.deduced);
    EXPECT_EQ(d.searchNodes, Game::PuzzleSolver::CountSolutions(c.info, 2).nodes);
    EXPECT_GT(d.searchNodes, 0);
    // The search adds log2(1 + nodes), computed from the measured count so that the table needs
    // only the steps. In `oneTriedOneDeduced` two tried blanks give 3 each and the deduced one 1,
    // hence 7.
    EXPECT_DOUBLE_EQ(d.score, c.steps + std::log2(1.0 + static_cast<double>(d.searchNodes)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelDifficultyTest,
    ::testing::Values(DifficultyCase{"oneSum", Rows({{"3", "+", "4", "7", {2}}}), 1, 1, 1.0},
                      DifficultyCase{"difference", Rows({{"9", "-", "4", "5", {0}}}), 1, 1, 1.25},
                      DifficultyCase{"largeQuotient", Rows({{"84", "/", "4", "21", {0}}}), 1, 1, 1.75 + 0.5},
                      DifficultyCase{"twoUnknownsNeedTrial", Rows({{"3", "+", "4", "7", {0, 2}}}), 2, 0, 6.0},
                      // The lone blank of one sum is deduced; the two of the other need trial.
                      DifficultyCase{"oneTriedOneDeduced",
                                     Rows({{"3", "x", "4", "12", {0, 2}}, {"2", "+", "6", "8", {4}}}), 3, 1, 7.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelDifficultyTest, ReadsThePlayedBoardTheOperatorsAndTheNumberRange) {
    PuzzleInfo info = Rows({{"12", "/", "3", "4", {2}}, {"2", "x", "5", "10", {4}}});
    for (auto& holder : info.holders) holder.coordinate = holder.coordinate + platform::Vector2Int{2, 3};
    for (auto& e : info.equations) e = ::Equation::Create(e->coordinate + platform::Vector2Int{2, 3}, e->direction, 5);
    info.gridSize = {9, 9};
    auto d = Game::MeasureDifficulty(info);
    EXPECT_EQ(d.width, 5);
    EXPECT_EQ(d.height, 3);
    EXPECT_EQ((std::vector<int>(d.operators, d.operators + 4)), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_TRUE(d.UsesTimesOrDivide());
    EXPECT_EQ(d.smallest, 2);
    EXPECT_EQ(d.largest, 12);
}

TEST(LevelDifficultyTest, BandsTakeTheMediansOfEachRunOfLevels) {
    std::vector<Game::Level> levels;
    std::vector<Game::LevelDifficulty> measured;
    for (int i = 0; i < 5; ++i) {
        Game::LevelDifficulty d;
        // Scores fall from 10 to 6. Levels 1 to 3 have the middle score 9 and the areas 25, 30 and
        // 35, and only level 2 counts an x, hence a share of one third. Levels 4 and 5 form a
        // shorter second band.
        d.score = 10.0 - i;
        d.width = 5 + i;
        d.height = 5;
        d.blanks = i;
        d.operators[2] = i % 2;
        measured.push_back(d);
        levels.push_back(Game::Level{PuzzleInfo{}, i + 1});
    }
    auto bands = Game::Bands(levels, measured, 3);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0].first, 1);
    EXPECT_EQ(bands[0].last, 3);
    EXPECT_DOUBLE_EQ(bands[0].medianScore, 9.0);
    EXPECT_EQ(bands[0].medianWidth, 6);
    EXPECT_EQ(bands[0].medianArea, 30);
    EXPECT_NEAR(bands[0].timesOrDivideShare, 1.0 / 3.0, 1e-9);
    // An even count takes the lower of the two middle values.
    EXPECT_EQ(bands[1].first, 4);
    EXPECT_DOUBLE_EQ(bands[1].medianScore, 6.0);
    EXPECT_EQ(bands[1].medianBlanks, 3);
}

} // namespace
