// The level maker's answers, checked the slow way: every level it makes is
// read back as the stored puzzle it is and solved and checked from its texts,
// and the solver it asks on the way is asked the same as the stored puzzle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generator/LevelChecks.h"
#include "generator/LevelMaker.h"
#include "generator/LevelSketch.h"
#include "generator/PuzzleSolver.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {

using Game::LevelRecipe;
using Game::PuzzleSolver;
using Game::Algorithm::LevelSketch;
using platform::Vector2Int;

struct MakeCase {
    const char* name;
    Vector2Int size;
    int equations;
    int blanks;
    int seeds;
    bool dense = false;
};

std::string Where(const MakeCase& c, int seed) { return std::string(c.name) + " seed " + std::to_string(seed); }

// The solver described from the sketch's numbers counts the ways, with the
// same work, that it counts on the stored puzzle ToPuzzleInfo makes.
TEST(LevelMakerTest, TheSketchDescribesToTheSolverThePuzzleItStores) {
    const MakeCase CASES[] = {{"7x7", {7, 7}, 6, 0, 40}, {"9x9", {9, 9}, 10, 0, 40}, {"11x11", {11, 11}, 14, 0, 15}};
    const Game::Algorithm::GridEquationGenerator::WeightMap weights{{"+", 0.5f}, {"-", 0.5f}, {"x", 0.5f}, {"/", 0.5f}};
    platform::LogCapture quiet;
    PuzzleSolver solver;
    int compared = 0;
    for (const auto& c : CASES) {
        LevelSketch sketch(c.size);
        for (int seed = 1; seed <= c.seeds; ++seed) {
            platform::Random::Seed(seed);
            if (sketch.Layout(c.equations) != c.equations || !sketch.Fill(weights, 40)) continue;
            for (int blanks : {1, c.equations / 2, c.equations, c.equations + 3}) {
                auto picked = sketch.PickBoxes(blanks);
                sketch.Describe(picked, solver);
                int ways = solver.Count(8);
                auto stored = PuzzleSolver::CountSolutions(sketch.ToPuzzleInfo(picked), 8);
                ASSERT_TRUE(stored.problem.empty()) << Where(c, seed) << ": " << stored.problem;
                EXPECT_EQ(ways, stored.ways) << Where(c, seed) << " blanks " << blanks;
                EXPECT_EQ(solver.Nodes(), stored.nodes) << Where(c, seed) << " blanks " << blanks;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 120);
}

// Every level made, plain or dense, has exactly one solution, exact
// quotients, nothing weak, numbers within the recipe's range and a blank in
// every equation.
TEST(LevelMakerTest, EveryLevelMadeIsUniqueAndExact) {
    const MakeCase CASES[] = {
        {"5x5", {5, 5}, 3, 3, 200},
        {"7x7", {7, 7}, 6, 6, 200},
        {"9x9", {9, 9}, 10, 10, 200},
        {"11x11", {11, 11}, 14, 16, 60},
        {"9x9dense", {9, 9}, 20, 20, 12, true},
        {"15x15dense", {15, 15}, 40, 40, 12, true},
    };
    platform::LogCapture quiet;
    for (const auto& c : CASES) {
        LevelRecipe recipe;
        recipe.size = c.size;
        recipe.equations = c.equations;
        recipe.blanks = c.blanks;
        recipe.maxValue = 99;
        recipe.unique = recipe.cover = recipe.noTrivial = true;
        recipe.dense = c.dense;
        Game::LevelMaker maker(recipe);
        int made = 0;
        for (int seed = 1; seed <= c.seeds; ++seed) {
            platform::Random::Seed(seed);
            auto info = maker.Make();
            if (!info) continue;
            ++made;
            auto solved = PuzzleSolver::CountSolutions(*info, 2);
            EXPECT_EQ(solved.ways, 1) << Where(c, seed) << " " << solved.problem;
            EXPECT_EQ(static_cast<int>(info->equations.size()), c.equations) << Where(c, seed);
            auto problems = Game::LevelChecks::CheckLevel(Game::Level{*info, 1}, {recipe.maxValue, true});
            EXPECT_TRUE(problems.empty()) << Where(c, seed) << ": " << problems.front();
        }
        EXPECT_GE(made * 10, c.seeds * 9) << c.name << ": " << maker.FailureReason();
    }
}

struct TierCase {
    const char* name;
    Game::Reasoning::Tier tier;
    Vector2Int size;
    int equations;
    int blanks;
};
void PrintTo(const TierCase& c, std::ostream* out) { *out << c.name; }

class MakerTierTest : public ::testing::TestWithParam<TierCase> {};

// Every level made for a tier grades as that tier on the stored puzzle (read
// back from its texts), and most seeds make one.
TEST_P(MakerTierTest, KeepsOnlyPuzzlesOfTheTierAsked) {
    const auto& c = GetParam();
    platform::LogCapture quiet;
    LevelRecipe recipe;
    recipe.size = c.size;
    recipe.equations = c.equations;
    recipe.blanks = c.blanks;
    recipe.maxValue = 60;
    recipe.unique = recipe.cover = recipe.noTrivial = true;
    recipe.tier = c.tier;
    Game::LevelMaker maker(recipe);
    const int SEEDS = 20;
    int made = 0;
    for (int seed = 1; seed <= SEEDS; ++seed) {
        platform::Random::Seed(seed);
        Game::LevelMakerStats stats;
        auto info = maker.Make(&stats);
        if (!info) continue;
        ++made;
        EXPECT_GE(stats.graded, 1);
        EXPECT_EQ(stats.graded, stats.offTier + 1) << "the kept puzzle is the one graded last";
        auto grade = Game::Reasoning::GradePuzzle(*info);
        EXPECT_TRUE(grade.solved) << c.name << " seed " << seed;
        EXPECT_EQ(Game::Reasoning::TierOf(grade), c.tier) << c.name << " seed " << seed;
        EXPECT_EQ(PuzzleSolver::CountSolutions(*info, 2).ways, 1) << c.name << " seed " << seed;
        // The grade is the board's, whatever order the pool lists the blanks in.
        auto reversed = *info;
        std::reverse(reversed.holders.begin(), reversed.holders.end());
        EXPECT_EQ(Game::Reasoning::GradePuzzle(reversed), grade) << c.name << " seed " << seed;
    }
    EXPECT_GE(made * 4, SEEDS * 3) << c.name << ": " << maker.FailureReason();
}

INSTANTIATE_TEST_SUITE_P(
    Tiers, MakerTierTest,
    ::testing::Values(TierCase{"easy", Game::Reasoning::Tier::Easy, {7, 7}, 5, 5},
                      TierCase{"medium", Game::Reasoning::Tier::Medium, {7, 7}, 6, 8},
                      TierCase{"hard", Game::Reasoning::Tier::Hard, {9, 9}, 10, 12},
                      TierCase{"expert", Game::Reasoning::Tier::Expert, {9, 9}, 10, 14},
                      TierCase{"master", Game::Reasoning::Tier::Master, {9, 9}, 10, 17}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MakerTierTest, ATierNeedsAUniquePuzzle) {
    LevelRecipe recipe;
    recipe.tier = Game::Reasoning::Tier::Hard;
    try {
        Game::LevelMaker::Check(recipe);
        FAIL() << "a tier without unique was accepted";
    } catch (const platform::ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "tier");
    }
}

} // namespace
