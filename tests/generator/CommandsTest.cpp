/*
 * Runs the commands that fill, update and repair equations, and checks what they write, what they
 * record and what Undo brings back. The smaller tests set up one equation, or two sharing a cell,
 * execute a command and compare the texts left in the cells. Two of them also copy the random
 * engine before a second Execute, to show that redoing replays the stored result instead of
 * drawing again. The last test puts the commands together: it fills whole layouts, undoes each
 * attempt backwards and redoes it forwards.
 */
#include <gtest/gtest.h>

#include <utility>

#include "Support.h"
#include "generator/FixCurrentEquationCommand.h"
#include "generator/GridEquationGenerator.h"
#include "generator/ProcessFillNumberCellCommand.h"
#include "generator/UpdateCurrentCellValueCommand.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace GeneratorTest {
namespace {

using Game::Algorithm::FixCurrentEquationCommand;
using Game::Algorithm::GridEquationGenerator;
using Game::Algorithm::ProcessFillNumberCellCommand;
using Game::Algorithm::UpdateCurrentCellValueCommand;

// An equation alone, with its generator.
struct Single {
    // Must stay declared before the generator: members are initialised in declaration order, and
    // the generator is built from this equation's grid.
    LooseEquation e;
    GridEquationGenerator generator;
    explicit Single(std::initializer_list<std::string> values) : e(values), generator(e.grid.Equations()) {}
};

// The next draw of the random source, without disturbing a later comparison.
std::uint64_t NextDraw() { return platform::Random::Engine()(); }

struct FillCase {
    std::vector<std::string> values;
    // Index into the five texts: 0, 2 and 4 are numbers, 1 is the operator and 3 the equals sign.
    int cell;
    std::string expected; // empty: drawn from 1 … 20
};
void PrintTo(const FillCase& c, std::ostream* out) {
    // std::exchange hands out the old gap and stores a space for the next round, so the first
    // value gets no leading space.
    const char* gap = "";
    for (const auto& v : c.values) *out << std::exchange(gap, " ") << (v.empty() ? "_" : v);
    *out << ", cell " << c.cell;
}

class FillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTest, DerivesWhatTheEquationFixesAndDrawsTheRest) {
    const auto& c = GetParam();
    Single s{c.values[0], c.values[1], c.values[2], c.values[3], c.values[4]};
    ProcessFillNumberCellCommand fill(s.generator, &s.e[c.cell]);
    fill.Execute();
    ASSERT_EQ(fill.CellVsValues().size(), 1u);
    EXPECT_EQ(fill.CellVsValues()[0].first, &s.e[c.cell]);
    // With no expected text the value is random, so only its range is checked; stoi would throw if
    // the cell had stayed empty.
    if (c.expected.empty()) {
        int v = std::stoi(s.e[c.cell].Value);
        EXPECT_TRUE(v >= 1 && v <= 20) << v;
    } else {
        EXPECT_EQ(s.e[c.cell].Value, c.expected);
    }
}

// 7-3 gives 4, and 12-4 gives 8 for the blank first operand. In the last case no other number or
// operator is known, so nothing fixes the cell and it is drawn.
INSTANTIATE_TEST_SUITE_P(Cases, FillTest,
                         ::testing::Values(FillCase{{"7", "-", "3", "=", ""}, 4, "4"},
                                           FillCase{{"", "+", "4", "=", "12"}, 0, "8"},
                                           FillCase{{"", "", "", "=", ""}, 0, ""}));

// The equation starts as 7 _ _ = _, without even an operator. Filling cell 2 has to bring in an
// operator and also complete the result, which is why two writes are recorded: the operand first,
// then the result that follows from it.
TEST(FillTest, SecondOperandCompletesTheEquationAndRecordsInWritingOrder) {
    for (int seed = 0; seed < 40; ++seed) {
        platform::Random::Seed(seed);
        Single s{"7", "", "", "=", ""};
        ProcessFillNumberCellCommand fill(s.generator, &s.e[2]);
        fill.Execute();
        ASSERT_EQ(fill.CellVsValues().size(), 2u);
        EXPECT_EQ(fill.CellVsValues()[0].first, &s.e[2]);
        EXPECT_EQ(fill.CellVsValues()[1].first, &s.e[4]);
        // The dividend 7 is already known, and a freely drawn divisor such as 2 would not divide
        // it evenly.
        EXPECT_NE(s.e[1].Value, "/");
        EXPECT_TRUE(s.e.equation->IsRight()) << s.e.equation->ToString();
    }
}

TEST(FillTest, UndoEmptiesAndReExecutionWritesTheSameWithoutDrawing) {
    platform::Random::Seed(5);
    Single s{"7", "", "", "=", ""};
    ProcessFillNumberCellCommand fill(s.generator, &s.e[2]);
    fill.Execute();
    std::string first = s.e.equation->ToString();
    std::string op = s.e[1].Value;
    fill.Undo();
    EXPECT_FALSE(fill.HasUndo());
    EXPECT_EQ(s.e[2].Value, "");
    EXPECT_EQ(s.e[4].Value, "");
    EXPECT_EQ(s.e[1].Value, op); // the operator was not written by the command, so it stays
    // A copy of the engine, not a reference, so it stays at this point. Had the second Execute
    // drawn a number, the live engine would be ahead and NextDraw would differ from the copy's
    // next output.
    auto before = platform::Random::Engine();
    fill.Execute();
    EXPECT_EQ(s.e.equation->ToString(), first);
    EXPECT_EQ(NextDraw(), before());
    fill.Execute(); // applied already: nothing happens
    EXPECT_EQ(s.e.equation->ToString(), first);
}

TEST(UpdateTest, UndoRestoresTheOldValueAndEmptiesWhatCompletionFilled) {
    Grid grid;
    LayCross(grid);
    // The order of these two calls matters: both equations contain (2,2), and the second call
    // replaces the blank written there by the first with -2.
    SetValues(*grid.Equations()[1], {"", "-", "", "=", "4"});
    SetValues(*grid.Equations()[0], {"3", "+", "-2", "=", "1"}); // crosses the first at (2,2)
    GridEquationGenerator generator(grid.Equations());
    Cell* crossing = grid[platform::Vector2Int(2, 2)].Item().get();
    UpdateCurrentCellValueCommand update(crossing, 5, generator);
    update.Execute();
    EXPECT_EQ(crossing->Value, "5");
    Cell* top = grid[platform::Vector2Int(2, 0)].Item().get();
    EXPECT_EQ(top->Value, "9"); // 9 - 5 = 4 by completion
    // The other equation now reads 3+5=1 but has no blank to complete, so only the crossing and
    // the top cell are expected in the record.
    ASSERT_EQ(update.CellVsValues().size(), 2u);
    EXPECT_EQ(update.CellVsValues()[0].cell, crossing);
    EXPECT_EQ(update.CellVsValues()[0].before, "-2");
    update.Undo();
    EXPECT_EQ(crossing->Value, "-2");
    EXPECT_EQ(top->Value, "");
    update.Execute();
    EXPECT_EQ(crossing->Value, "5");
    EXPECT_EQ(top->Value, "9");
}

// A chain: setting a cell completes one equation, whose new number completes
// the next. The deeper completion is recorded before the one that caused it.
TEST(UpdateTest, CompletionCarriesOnAndRecordsDepthFirst) {
    Grid chain({9, 9});
    Insert(chain, {0, 0}, 0, Direction::Horizontal);  // (0,0)…(4,0), result (4,0)
    Insert(chain, {4, 0}, 0, Direction::Vertical);    // (4,0)…(4,4), result (4,4)
    auto& first = *chain.Equations()[0];
    auto& second = *chain.Equations()[1];
    // The blank result of the first equation is also the first operand of the second. Setting cell
    // 2 to 4 gives 2+4=6, and that 6 then gives 6+3=9.
    SetValues(first, {"2", "+", "", "=", ""});
    SetValues(second, {"", "+", "3", "=", ""});
    GridEquationGenerator generator(chain.Equations());
    UpdateCurrentCellValueCommand update(first.Cells()[2].get(), 4, generator);
    update.Execute();
    EXPECT_EQ(first.Cells()[4]->Value, "6");
    EXPECT_EQ(second.Cells()[4]->Value, "9");
    ASSERT_EQ(update.CellVsValues().size(), 3u);
    // The cell set directly comes first. The 9 precedes the 6, although it was derived from it,
    // because the inner completion is recorded before the outer one.
    EXPECT_EQ(update.CellVsValues()[0].cell, first.Cells()[2].get());
    EXPECT_EQ(update.CellVsValues()[1].cell, second.Cells()[4].get());
    EXPECT_EQ(update.CellVsValues()[2].cell, first.Cells()[4].get());
}

// 7-9=5 is wrong, and cell 4 is passed as the one just changed, so its 5 has to stay. Either the
// first number becomes 5+9=14 or the second becomes 7-5=2. Forty seeds give both choices the
// chance to come up.
TEST(FixTest, RecomputesOneOfTheOtherNumbersAndUndoRestoresIt) {
    std::set<std::string> outcomes;
    for (int seed = 0; seed < 40; ++seed) {
        platform::Random::Seed(seed);
        Single s{"7", "-", "9", "=", "5"};
        FixCurrentEquationCommand fix(s.generator, *s.e.equation, &s.e[4]);
        fix.Execute();
        EXPECT_TRUE(s.e.equation->IsRight());
        outcomes.insert(s.e.equation->ToString());
        ASSERT_NE(fix.FixedCell(), nullptr);
        fix.Undo();
        EXPECT_EQ(s.e.equation->ToString(), "7-9=5");
    }
    EXPECT_EQ(outcomes, (std::set<std::string>{"14-9=5", "7-2=5"}));
}

struct FixCase {
    std::vector<std::string> values;
    // Index of the cell that was just changed; its value is the same in each listed outcome.
    int updated;
    std::set<std::string> outcomes;
};
void PrintTo(const FixCase& c, std::ostream* out) {
    const char* gap = "";
    for (const auto& v : c.values) *out << std::exchange(gap, " ") << (v.empty() ? "_" : v);
    *out << ", cell " << c.updated;
}

class FixCaseTest : public ::testing::TestWithParam<FixCase> {};

TEST_P(FixCaseTest, KeepsMultiplicationAndDivisionIntegral) {
    const auto& c = GetParam();
    std::set<std::string> outcomes;
    platform::LogCapture log;
    for (int seed = 0; seed < 60; ++seed) {
        platform::Random::Seed(seed);
        Single s{c.values[0], c.values[1], c.values[2], c.values[3], c.values[4]};
        FixCurrentEquationCommand fix(s.generator, *s.e.equation, &s.e[c.updated]);
        fix.Execute();
        EXPECT_TRUE(s.e.equation->IsRight()) << s.e.equation->ToString();
        outcomes.insert(s.e.equation->ToString());
        std::string after = s.e.equation->ToString();
        fix.Undo();
        // Joined without separators, the way the equation's own text is built, so the two can be
        // compared directly.
        std::string original;
        for (const auto& v : c.values) original += v;
        EXPECT_EQ(s.e.equation->ToString(), original);
        // A snapshot of the engine: the repeated Execute must restore the same text without taking
        // a draw.
        auto before = platform::Random::Engine();
        fix.Execute();
        EXPECT_EQ(s.e.equation->ToString(), after);
        EXPECT_EQ(NextDraw(), before());
    }
    // Equality of sets asks for two things: no unlisted outcome appeared, and each listed one came
    // up at least once within the sixty seeds.
    EXPECT_EQ(outcomes, c.outcomes);
}

// With the 5 of 3x4=5 kept, neither 5/4 nor 5/3 is whole, so the operator changes: 5-4=1, 5-3=2,
// 5+4=9 or 3-5=-2 supplies the missing number. When the second operand is kept, the product 12 can
// simply replace the result. A kept zero divisor also forces plus or minus, while 12/3=5 is
// repaired by the dividend 3x5=15.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixCaseTest,
    ::testing::Values(FixCase{{"3", "x", "4", "=", "5"}, 4, {"1+4=5", "3+2=5", "9-4=5", "3--2=5"}},
                      FixCase{{"3", "x", "4", "=", "5"}, 2, {"3x4=12"}},
                      FixCase{{"12", "/", "0", "=", "0"}, 2, {"0+0=0", "12+0=12", "0-0=0", "12-0=12"}},
                      FixCase{{"12", "/", "3", "=", "5"}, 4, {"15/3=5"}}));

TEST(FixTest, ADivisionWithZeroDivisorSaysSo) {
    platform::LogCapture log;
    Single s{"12", "/", "0", "=", "0"};
    FixCurrentEquationCommand fix(s.generator, *s.e.equation, &s.e[2]);
    fix.Execute();
    auto lines = log.Texts(platform::LogLevel::Info);
    ASSERT_EQ(lines.size(), 1u);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test.
    EXPECT_EQ(lines[0].rfind("Try assign operator when division not satisfied:12", 0), 0u) << lines[0];
    // The first hit of the text must lie three characters before the end, so the line ends with
    // it. What stands between the prefix and this ending is left open.
    EXPECT_EQ(lines[0].find("0=0"), lines[0].size() - 3);
}

// The second operand is blank, so there is no full equation to repair. After the throw the command
// must count as neither executed nor undoable, and the text must be as before.
TEST(FixTest, AnUnfilledEquationIsAnErrorAndChangesNothing) {
    Single s{"7", "-", "", "=", "5"};
    FixCurrentEquationCommand fix(s.generator, *s.e.equation, &s.e[4]);
    EXPECT_THROW(fix.Execute(), platform::InvalidOperationError);
    EXPECT_EQ(s.e.equation->ToString(), "7-=5");
    EXPECT_FALSE(fix.HasExecute());
    EXPECT_FALSE(fix.HasUndo());
}

// Undoing a whole attempt in reverse order and redoing it forwards lands on
// exactly the filling the attempt made.
TEST(GenerateTest, UndoingAnAttemptAndRedoingItReproducesTheFilling) {
    platform::LogCapture quiet;
    for (int seed = 0; seed < 20; ++seed) {
        platform::Random::Seed(seed);
        Grid grid({9, 9});
        for (auto& command : grid.Generate(8)) command->Execute();
        GridEquationGenerator generator(grid.Equations());
        std::vector<Game::CommandPtr> commands;
        // An empty pointer may be yielded and is skipped. Real commands run at once, inside the
        // loop, and are kept in that order for the undo and redo below.
        for (auto& command : generator.Generate())
            if (command) {
                command->Execute();
                commands.push_back(command);
            }
        auto snapshot = [&] {
            std::string text;
            for (const auto& e : grid.Equations()) text += e->ToString() + ";";
            return text;
        };
        std::string filled = snapshot();
        // Several commands may have written the same cell. Going backwards lets the earliest one
        // restore its old value last, which leaves the cell as it was before the attempt.
        for (auto it = commands.rbegin(); it != commands.rend(); ++it) (*it)->Undo();
        // Only number cells are checked, since undoing a fill can leave the operator in place.
        for (const auto& e : grid.Equations())
            for (Cell* c : e->NumberCells()) ASSERT_EQ(c->Value, "") << "seed " << seed;
        for (auto& command : commands) command->Execute();
        EXPECT_EQ(snapshot(), filled) << "seed " << seed;
    }
}

} // namespace
} // namespace GeneratorTest
