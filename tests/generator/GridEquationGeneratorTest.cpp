/*
 * Checks how equations get their operators and numbers, from a single draw up to filled boards.
 * The first tests draw operators thousands of times from a fixed seed and compare which ones
 * appear, and how often, with the numbers already known and the weights given. The next ones ask
 * when a blank is fixed by the rest of its equation. After that come complete runs over generated
 * layouts, which must end with correct equations or give up after a set number of attempts, and
 * finally the first steps of one attempt taken by hand.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "Support.h"
#include "generator/GridEquationGenerator.h"
#include "generator/ProcessFillNumberCellCommand.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace GeneratorTest {
namespace {

using Game::Algorithm::GridEquationGenerator;
using Game::Algorithm::GenerationFailedError;
using Weights = GridEquationGenerator::WeightMap;

// How often each operator comes out of AssignOperator on one equation state.
std::map<std::string, int> DrawOperators(const LooseEquation& e, std::optional<Weights> weights, int draws = 3000) {
    GridEquationGenerator generator(e.grid.Equations(), std::move(weights));
    std::map<std::string, int> seen;
    // The fixed seed makes the counts repeatable, so the tolerances used by the callers cannot
    // fail by chance from one run to the next.
    platform::Random::Seed(11);
    for (int i = 0; i < draws; ++i) {
        // Each draw overwrites the operator left in cell 1 by the one before, so it is counted
        // right away.
        generator.AssignOperator(*e.equation);
        ++seen[e[1].Value];
    }
    return seen;
}

std::set<std::string> Keys(const std::map<std::string, int>& m) {
    std::set<std::string> keys;
    for (const auto& [k, _] : m) keys.insert(k);
    return keys;
}

struct AdmissionCase {
    std::vector<std::string> values; // a, b, c (operator and "=" are set by the test)
    std::set<std::string> admitted;
};
void PrintTo(const AdmissionCase& c, std::ostream* out) {
    const char* gap = "";
    for (const auto& v : c.values) *out << std::exchange(gap, " ") << (v.empty() ? "_" : v);
}

class AdmissionTest : public ::testing::TestWithParam<AdmissionCase> {};

TEST_P(AdmissionTest, MultiplyAndDivideOnlyWhereTheyStayIntegral) {
    const auto& v = GetParam().values;
    LooseEquation e{v[0], "", v[1], "=", v[2]};
    // With four equally likely operators, the chance of missing one in 600 draws is about 4 x
    // 0.75^600, practically zero. A missing key therefore means the operator was not admitted.
    EXPECT_EQ(Keys(DrawOperators(e, std::nullopt, 600)), GetParam().admitted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdmissionTest,
    ::testing::Values(AdmissionCase{{"", "", ""}, {"+", "-", "x", "/"}},
                      AdmissionCase{{"7", "3", ""}, {"+", "-", "x"}},     // dividend known: no "/"
                      AdmissionCase{{"", "3", "12"}, {"+", "-", "/"}},    // result known: no "x"
                      AdmissionCase{{"", "20", ""}, {"+", "-", "/"}},     // a factor of 20 is too large
                      AdmissionCase{{"", "19", ""}, {"+", "-", "x", "/"}},
                      AdmissionCase{{"", "0", ""}, {"+", "-"}},           // a zero rules out both
                      AdmissionCase{{"", "-4", ""}, {"+", "-", "x", "/"}},
                      AdmissionCase{{"7", "3", "12"}, {"+", "-"}}));

TEST(AssignOperatorTest, PoolCopiesFollowTheWeights) {
    LooseEquation e{"", "", "", "=", ""};
    // Default weights: every admitted operator 50 copies, so equally likely.
    auto even = DrawOperators(e, std::nullopt, 4000);
    for (const char* op : {"+", "-", "x", "/"}) EXPECT_NEAR(even[op] / 4000.0, 0.25, 0.03) << op;
    // "+" never falls below 10 copies; weight 0 elsewhere means never.
    auto floored = DrawOperators(e, Weights{{"+", 0.0f}, {"-", 0.1f}, {"x", 0.0f}, {"/", 0.0f}}, 4000);
    EXPECT_EQ(Keys(floored), (std::set<std::string>{"+", "-"}));
    // Weight 0.1 gives "-" 10 copies, and "+" is held at its floor of 10 despite weight 0, so each
    // should come up in half of the draws.
    EXPECT_NEAR(floored["+"] / 4000.0, 0.5, 0.04);
}

TEST(AssignOperatorTest, PlusHalfMinusQuarterGivesPlusTwoThirdsOfTheTime) {
    LooseEquation e{"7", "", "3", "=", "4"}; // neither "x" nor "/" admitted
    auto seen = DrawOperators(e, Weights{{"+", 0.5f}, {"-", 0.25f}, {"x", 0.5f}, {"/", 0.5f}}, 6000);
    EXPECT_EQ(Keys(seen), (std::set<std::string>{"+", "-"}));
    // Weights 0.5 and 0.25 stand for 50 and 25 copies, so "+" is expected in 50 of 75 draws. The
    // weights of "x" and "/" play no part because neither is admitted here.
    EXPECT_NEAR(seen["+"] / 6000.0, 50.0 / 75.0, 0.03);
}

TEST(AssignOperatorTest, BadWeightsFailAsOutOfRange) {
    LooseEquation e{"", "", "", "=", ""};
    // A weight is turned into a number of copies, so a negative one, infinity and a value far
    // beyond the range of int must be refused.
    for (float bad : {-0.5f, std::numeric_limits<float>::infinity(), 1e30f}) {
        GridEquationGenerator generator(e.grid.Equations(), Weights{{"+", 0.5f}, {"-", bad}});
        EXPECT_THROW(generator.AssignOperator(*e.equation), platform::ArgumentOutOfRangeError) << bad;
    }
    // The floor of ten copies does not help here: the map has no "+" entry, and "x" has weight 0,
    // so there is nothing to draw from.
    GridEquationGenerator noPool(e.grid.Equations(), Weights{{"x", 0.0f}});
    EXPECT_THROW(noPool.AssignOperator(*e.equation), platform::ArgumentOutOfRangeError);
}

struct ConstraintCase {
    std::vector<std::string> values;
    int empty;
    bool constrained;
    // Expected content of the output argument; -1 when the cell is not constrained.
    int value;
};
void PrintTo(const ConstraintCase& c, std::ostream* out) {
    const char* gap = "";
    for (const auto& v : c.values) *out << std::exchange(gap, " ") << (v.empty() ? "_" : v);
    *out << ", blank " << c.empty;
}

class ConstraintTest : public ::testing::TestWithParam<ConstraintCase> {};

TEST_P(ConstraintTest, ComputesTheMissingNumberOnlyWhenTheRestIsThere) {
    const auto& c = GetParam();
    LooseEquation e{c.values[0], c.values[1], c.values[2], c.values[3], c.values[4]};
    int value = 0;
    // The argument starts at 0, so the cases expecting -1 also show that it is written when the
    // answer is false.
    EXPECT_EQ(GridEquationGenerator::IsConstraintCell(e[c.empty], value), c.constrained);
    EXPECT_EQ(value, c.value);
}

// The last two cases fail for different reasons: one has both other numbers but no operator, the
// other has an operator but lacks a second number.
INSTANTIATE_TEST_SUITE_P(Cases, ConstraintTest,
                         ::testing::Values(ConstraintCase{{"7", "-", "3", "=", ""}, 4, true, 4},
                                           ConstraintCase{{"", "+", "4", "=", "12"}, 0, true, 8},
                                           ConstraintCase{{"12", "/", "", "=", "4"}, 2, true, 3},
                                           ConstraintCase{{"", "", "4", "=", "12"}, 0, false, -1},
                                           ConstraintCase{{"", "+", "", "=", "12"}, 0, false, -1}));

TEST(ConstraintTest, TwoCompleteEquationsUseTheFirstAndSayWhere) {
    Grid grid;
    LayCross(grid);
    // Both equations leave their shared cell (2,2) blank and are otherwise complete, so they make
    // competing demands on it: 10-3=7 and 20-11=9.
    SetValues(*grid.Equations()[0], {"3", "+", "", "=", "10"});  // wants 7
    SetValues(*grid.Equations()[1], {"20", "-", "", "=", "11"}); // wants 9
    platform::LogCapture log;
    int value = 0;
    EXPECT_TRUE(GridEquationGenerator::IsConstraintCell(*grid[platform::Vector2Int(2, 2)].Item(), value));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(log.Contains("More Than two constraint.2,2"));
}

void ExpectFilledRight(const Grid& grid) {
    for (const auto& e : grid.Equations()) {
        ASSERT_TRUE(e->IsRight()) << e->ToString();
        // IsRight does not look at this cell, as a case in GridTest.cpp with "?" in its place
        // shows, so the sign needs its own check.
        ASSERT_EQ(e->Cells()[3]->Value, "=");
    }
}

struct RunCase {
    platform::Vector2Int size;
    int equations;
    std::optional<Weights> weights;
};
void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.size.x << "x" << c.size.y << " " << c.equations << (c.weights ? " weighted" : "");
}

class RunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunTest, EndsWithEveryEquationRight) {
    const auto& c = GetParam();
    platform::LogCapture quiet;
    // One grid serves all sixty seeds, so each Generate call must start again from an empty board.
    Grid grid(c.size);
    for (int seed = 0; seed < 60; ++seed) {
        platform::Random::Seed(seed);
        for (auto& command : grid.Generate(c.equations)) command->Execute();
        // Built anew for each seed, because the layout and with it the list of equations has just
        // changed.
        GridEquationGenerator generator(grid.Equations(), c.weights);
        generator.Run();
        ExpectFilledRight(grid);
    }
}

// In the last case "+" keeps its floor of ten copies, "-" has none, and "x" and "/" are not in the
// map, so the largest board has to be filled with addition alone.
INSTANTIATE_TEST_SUITE_P(Layouts, RunTest,
                         ::testing::Values(RunCase{{5, 5}, 1, std::nullopt}, RunCase{{5, 5}, 2, std::nullopt},
                                           RunCase{{7, 7}, 6, std::nullopt},
                                           RunCase{{9, 9}, 10, Weights{{"+", 0.2f}, {"-", 0.2f}, {"x", 1.0f}, {"/", 1.0f}}},
                                           RunCase{{11, 11}, 14, Weights{{"+", 0.0f}, {"-", 0.0f}}}));

// With no equations there is nothing that could be wrong, so the first attempt already counts as a
// success.
TEST(RunTest, NoEquationsFinishAfterOneEmptyAttempt) {
    GridEquationGenerator generator(std::vector<EquationPtr>{});
    generator.Run();
    EXPECT_EQ(generator.Attempts(), 1);
}

// An equation over one cell as a op a = a never gets its operator, so no
// filling can make it right: Run has to give up, not loop.
TEST(RunTest, GivesUpClearlyAfterItsBound) {
    Grid grid({5, 1});
    auto same = std::make_shared<Cell>();
    std::vector<CellPtr> cells{same, std::make_shared<Cell>(), same, std::make_shared<Cell>(), same};
    // The repeated cell is put on the board once, at column 0, though the equation below lists it
    // at positions 0, 2 and 4.
    for (int i : {0, 1, 3}) grid(i, 0).SetItem(cells[i]);
    auto equation = std::make_shared<Equation>(cells);
    GridEquationGenerator generator(std::vector<EquationPtr>{equation});
    EXPECT_FALSE(generator.TryRun(30));
    EXPECT_EQ(generator.Attempts(), 30);
    try {
        generator.Run(5);
        FAIL();
    } catch (const GenerationFailedError& e) {
        // The message must name the bound of this call, 5, and not include the 30 attempts made
        // before.
        EXPECT_NE(std::string(e.what()).find("5 filling attempts"), std::string::npos);
    }
}

TEST(GenerateTest, TheSharedCellOfTwoCrossingEquationsIsFilledFirst) {
    Grid grid;
    LayCross(grid);
    GridEquationGenerator generator(grid.Equations());
    auto steps = generator.Generate();
    // Only the first step is requested and run. Its first recorded write shows which cell the
    // generator chose to begin with.
    ASSERT_TRUE(steps.MoveNext());
    auto* fill = dynamic_cast<Game::Algorithm::ProcessFillNumberCellCommand*>(steps.Current().get());
    ASSERT_NE(fill, nullptr);
    steps.Current()->Execute();
    EXPECT_EQ(fill->CellVsValues().front().first, grid[platform::Vector2Int(2, 2)].Item().get());
}

TEST(GenerateTest, ClearsEveryValueAndWritesTheEqualsSigns) {
    Grid grid;
    LayCross(grid);
    // The "?" stands where the equals sign belongs, so the test also shows that a wrong sign is
    // replaced.
    SetValues(*grid.Equations()[0], {"1", "+", "1", "?", "2"});
    GridEquationGenerator generator(grid.Equations());
    generator.FillOthersForEquations();
    // Empty cells add nothing to the text, so a lone "=" means that numbers and operators are all
    // blank.
    for (const auto& e : grid.Equations()) EXPECT_EQ(e->ToString(), "=");
}

} // namespace
} // namespace GeneratorTest
