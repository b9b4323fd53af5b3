/*
 * Checks how five-cell equations are laid on a grid, before any numbers are filled in. The tests
 * begin with the window of coordinates an equation would cover, then insert one or two equations
 * by hand and compare which cells remain open for crossing, in which direction and at which
 * position. Undo, Reset and copying must leave consistent links between cells, holders and
 * equations. Random layouts over many seeds then have to keep the crossing rules, and the last
 * tests cover an equation's direction, text and correctness and the rebuilding of a grid from
 * stored records.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "Support.h"
#include "platform/Errors.h"
#include "platform/Random.h"
#include "puzzle/Equation.h"

namespace GeneratorTest {
namespace {

using platform::Vector2Int;

struct WindowCase {
    Direction direction;
    Vector2Int coordinate;
    // Place of the coordinate within the equation, from 0 to 4.
    int position;
    // Where the window must begin: the coordinate moved back by position steps, so (4,2) across at
    // position 4 begins at (0,2).
    Vector2Int first;
    bool fitsOn5x5;
};
void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << (c.direction == Direction::Horizontal ? "across" : "down") << " at " << c.coordinate.x << ","
         << c.coordinate.y << " position " << c.position;
}

class WindowTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowTest, StartsAtThePositionBackAndFitsOnlyInside) {
    const auto& c = GetParam();
    auto window = Grid::GetEquationCoordinates(c.direction, c.coordinate, c.position);
    Vector2Int step = c.direction == Direction::Horizontal ? Vector2Int{1, 0} : Vector2Int{0, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(window[i], c.first + step * i);
    EXPECT_EQ(window[c.position], c.coordinate);
    Grid grid({5, 5});
    EXPECT_EQ(grid.IsValidCoordinates(window), c.fitsOn5x5);
}

// Two windows leave the board: down from (1,1) at position 2 begins in row -1, and across from
// (1,0) at position 0 ends in column 5, while the last column is 4.
INSTANTIATE_TEST_SUITE_P(Windows, WindowTest,
                         ::testing::Values(WindowCase{Direction::Horizontal, {4, 2}, 4, {0, 2}, true},
                                           WindowCase{Direction::Vertical, {1, 1}, 2, {1, -1}, false},
                                           WindowCase{Direction::Vertical, {3, 4}, 4, {3, 0}, true},
                                           WindowCase{Direction::Horizontal, {1, 0}, 0, {1, 0}, false},
                                           // Anything not horizontal steps down the rows.
                                           WindowCase{Direction::None, {0, 0}, 0, {0, 0}, true}));

TEST(DirectionTest, OppositeSwapsTheTwoDirectionsAndKeepsNone) {
    EXPECT_EQ(DirectionExtensions::Opposite(Direction::Vertical), Direction::Horizontal);
    EXPECT_EQ(DirectionExtensions::Opposite(Direction::Horizontal), Direction::Vertical);
    EXPECT_EQ(DirectionExtensions::Opposite(Direction::None), Direction::None);
    // A value outside the named directions must fall back to None.
    EXPECT_EQ(DirectionExtensions::Opposite(static_cast<Direction>(7)), Direction::None);
}

// What a cell still permits: the direction in which a new equation may run through it, and the
// positions the cell may take in that equation.
struct Allowance {
    Vector2Int coordinate;
    Direction direction;
    std::vector<int> positions;
};

void ExpectAllowances(Grid& grid, const std::vector<Allowance>& expected) {
    for (const auto& a : expected) {
        SCOPED_TRACE(::testing::Message() << "cell (" << a.coordinate.x << ", " << a.coordinate.y << ")");
        const CellPtr& cell = grid[a.coordinate].Item();
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->AllowedDirection, a.direction);
        EXPECT_EQ(cell->AllowedPositions, a.positions);
    }
}

// The equation lies in row 2 of five rows, so one running down must cover rows 0 to 4 and meet it
// at its own position 2. Position 0 would reach row 6 and position 4 would start in row -2. Cells
// 1 and 3 hold the operator and the equals sign and stay closed.
TEST(InsertTest, FirstInsertOnFiveByFiveAllowsCrossingsAtItsNumbersOnly) {
    Grid grid({5, 5});
    Insert(grid, {0, 2}, 0, Direction::Horizontal);
    EXPECT_EQ(grid.CurrentCells().size(), 5u);
    ExpectAllowances(grid, {{{0, 2}, Direction::Vertical, {2}},
                            {{2, 2}, Direction::Vertical, {2}},
                            {{4, 2}, Direction::Vertical, {2}},
                            {{1, 2}, Direction::None, {}},
                            {{3, 2}, Direction::None, {}}});
    EXPECT_FALSE(grid.IsClosed());
}

TEST(InsertTest, CrossingInsertClosesTheCrossingAndOpensItsOwnNumbers) {
    Grid grid;
    LayCross(grid);
    // Two equations of five cells share one, which leaves nine.
    EXPECT_EQ(grid.CurrentCells().size(), 9u);
    // The crossing is closed because both directions through it are taken. The ends of the new
    // equation open across, again only at position 2, since a window across the five columns must
    // begin in column 0.
    ExpectAllowances(grid, {{{2, 2}, Direction::None, {}},
                            {{2, 0}, Direction::Horizontal, {2}},
                            {{2, 4}, Direction::Horizontal, {2}},
                            {{2, 1}, Direction::None, {}},
                            {{2, 3}, Direction::None, {}},
                            {{0, 2}, Direction::Vertical, {2}},
                            {{4, 2}, Direction::Vertical, {2}}});
    EXPECT_EQ(grid[Vector2Int(2, 2)].Item()->Equations.size(), 2u);
}

TEST(InsertTest, UndoGivesTheCrossingBackAndRemovesWhatTheInsertMade) {
    Grid grid({5, 5});
    Insert(grid, {0, 2}, 0, Direction::Horizontal);
    // InsertStep returns a command that has already been executed, so it can be undone directly.
    auto second = grid.InsertStep({{2, 2}, 2, Direction::Vertical});
    second->Undo();
    EXPECT_FALSE(second->HasUndo());
    // HasExecute stays true after an undo; HasUndo is the one that tells whether there is
    // something to revert.
    EXPECT_TRUE(second->HasExecute());
    ExpectAllowances(grid, {{{2, 2}, Direction::Vertical, {2}}});
    // The four cells made by the second insert disappear, but (2,2) belongs to the first equation
    // too and must remain.
    for (Vector2Int c : {Vector2Int{2, 0}, {2, 1}, {2, 3}, {2, 4}}) EXPECT_FALSE(grid[c].Item());
    EXPECT_EQ(grid[Vector2Int(2, 2)].Item()->Equations.size(), 1u);
    EXPECT_EQ(grid.Equations().size(), 1u);
    second->Undo(); // a second undo has nothing to revert
    EXPECT_EQ(grid.Equations().size(), 1u);
}

TEST(InsertTest, StepRefusesAWindowOffTheBoardAndChangesNothing) {
    Grid grid({5, 5});
    EXPECT_EQ(grid.InsertStep({{1, 1}, 2, Direction::Vertical}), nullptr);
    EXPECT_TRUE(grid.CurrentCells().empty());
    // A grid without cells counts as closed, since there is nothing to cross.
    EXPECT_TRUE(grid.IsClosed());
}

TEST(GridTest, ResetEmptiesHoldersAndDetachesTheirCells) {
    Grid grid;
    LayCross(grid);
    // This shared pointer keeps the cell alive after the grid lets go of it, so that its cleared
    // holder can be examined.
    CellPtr kept = grid[{2, 2}].Item();
    grid.Reset();
    EXPECT_TRUE(grid.CurrentCells().empty());
    EXPECT_TRUE(grid.Equations().empty());
    EXPECT_EQ(kept->Holder(), nullptr);
    EXPECT_EQ(grid.Size(), (Vector2Int{5, 5}));
}

TEST(CellTest, CopyKeepsAllowancesAndHolderButNotValueOrEquations) {
    Grid grid;
    LayCross(grid);
    Cell& cell = *grid[{0, 2}].Item();
    // Gives the original a value, so that an empty copy proves the value was left out.
    cell.Value = "9";
    CellPtr copy = cell.Copy();
    EXPECT_EQ(copy->AllowedDirection, cell.AllowedDirection);
    EXPECT_EQ(copy->AllowedPositions, cell.AllowedPositions);
    EXPECT_EQ(copy->Holder(), cell.Holder());
    EXPECT_FALSE(copy->HasValue());
    EXPECT_TRUE(copy->Equations.empty());
}

struct GenerateCase {
    Vector2Int size;
    int count;
};
void PrintTo(const GenerateCase& c, std::ostream* out) { *out << c.size.x << "x" << c.size.y << " " << c.count; }

class GenerateTest : public ::testing::TestWithParam<GenerateCase> {};

// Whatever the seed, the layout keeps the promises the filling relies on.
TEST_P(GenerateTest, YieldsAtMostCountInsertsThatCrossOnlyAtNumbers) {
    const auto& c = GetParam();
    Grid grid(c.size);
    for (int seed = 0; seed < 200; ++seed) {
        platform::Random::Seed(seed);
        int yielded = 0;
        for (auto& command : grid.Generate(c.count)) {
            // Commands are yielded before being executed; the loop must run each one before it
            // asks for the next.
            ASSERT_FALSE(command->HasExecute());
            command->Execute();
            ++yielded;
        }
        // Fewer than the requested count is allowed, because the board may close early, but a
        // board with room for an equation must yield at least one.
        ASSERT_LE(yielded, c.count);
        ASSERT_GE(yielded, 1);
        ASSERT_EQ(static_cast<int>(grid.Equations().size()), yielded);
        for (const auto& cell : grid.CurrentCells()) {
            ASSERT_LE(cell->Equations.size(), 2u);
            if (cell->Equations.size() < 2) continue;
            // Two equations in the same direction through one cell would overlap along a line
            // instead of crossing.
            ASSERT_NE(cell->Equations[0]->Direction(), cell->Equations[1]->Direction()) << "seed " << seed;
            for (const Equation* e : cell->Equations) {
                // Finds the cell by identity. The search has no bound of its own: it ends because
                // an equation listed by the cell contains that cell.
                int position = 0;
                while (e->Cells()[position].get() != cell.get()) ++position;
                // Positions 0, 2 and 4 hold numbers, 1 the operator and 3 the equals sign.
                ASSERT_EQ(position % 2, 0) << "seed " << seed << ": an operator or \"=\" cell is shared";
            }
        }
        for (const auto& e : grid.Equations()) ASSERT_TRUE(grid.IsValidCoordinates(e->Coordinates()));
    }
}

// The last two boards are narrow: 5x3 has room only for equations across, and 3x9 only for
// equations down.
INSTANTIATE_TEST_SUITE_P(Sizes, GenerateTest,
                         ::testing::Values(GenerateCase{{5, 5}, 1}, GenerateCase{{5, 5}, 10}, GenerateCase{{7, 7}, 6},
                                           GenerateCase{{9, 9}, 10}, GenerateCase{{11, 11}, 14},
                                           GenerateCase{{5, 3}, 3}, GenerateCase{{3, 9}, 3}));

// On this board each equation spans a full row or column. Crossings at number cells use rows and
// columns 0, 2 and 4, so crossing equations have room for at most six.
TEST(GenerateTest, AFiveByFiveBoardClosesBeforeTenEquations) {
    Grid grid({5, 5});
    platform::Random::Seed(3);
    int yielded = 0;
    for (auto& command : grid.Generate(10)) {
        command->Execute();
        ++yielded;
    }
    EXPECT_LT(yielded, 10);
    EXPECT_TRUE(grid.IsClosed());
}

TEST(GenerateTest, ZeroEquationsYieldNothing) {
    Grid grid({5, 5});
    int yielded = 0;
    for (auto& command : grid.Generate(0)) (void)command, ++yielded;
    EXPECT_EQ(yielded, 0);
}

TEST(GenerateTest, BoardThatCannotHoldAnEquationFailsAtTheFirstStep) {
    // The last size is wide enough but has no rows, so the check cannot rest on the larger side
    // alone.
    for (Vector2Int size : {Vector2Int{4, 4}, Vector2Int{0, 0}, Vector2Int{4, 1}, Vector2Int{7, 0}}) {
        Grid grid(size);
        auto steps = grid.Generate(3); // lazy: nothing happens yet
        try {
            steps.MoveNext();
            // Reached only if MoveNext did not throw.
            FAIL() << "no error for " << size.x << "x" << size.y;
        } catch (const platform::ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), "size");
            EXPECT_NE(std::string(e.what()).find("five positions"), std::string::npos);
        }
    }
}

TEST(EquationTest, DirectionFollowsTheFirstTwoCells) {
    Grid grid;
    LayCross(grid);
    EXPECT_EQ(grid.Equations()[0]->Direction(), Game::Direction::Right);
    EXPECT_EQ(grid.Equations()[1]->Direction(), Game::Direction::Down);
    // The equation's coordinate is that of its first cell, the upper end here, and not the
    // crossing at (2,2).
    EXPECT_EQ(grid.Equations()[1]->Coordinate(), (Vector2Int{2, 0}));
}

TEST(EquationTest, TextJoinsTheValuesEvenWhenEmpty) {
    LooseEquation e{"9", "+", "8", "=", "17"};
    EXPECT_EQ(e.equation->ToString(), "9+8=17");
    LooseEquation empty{"", "", "", "=", ""};
    EXPECT_EQ(empty.equation->ToString(), "=");
}

struct RightCase {
    std::vector<std::string> values;
    bool right;
};
void PrintTo(const RightCase& c, std::ostream* out) {
    const char* gap = "";
    for (const auto& v : c.values) *out << std::exchange(gap, " ") << (v.empty() ? "_" : v);
}

class IsRightTest : public ::testing::TestWithParam<RightCase> {};

// A zero divisor or a blank result makes the answer false instead of raising an error. Division is
// that of integers, so 7/2=3 counts as right, and the sign in the fourth cell is not looked at.
TEST_P(IsRightTest, AnswersWithoutEvaluatingDivisionByZero) {
    const auto& v = GetParam().values;
    LooseEquation e{v[0], v[1], v[2], v[3], v[4]};
    EXPECT_EQ(e.equation->IsRight(), GetParam().right);
}

INSTANTIATE_TEST_SUITE_P(Cases, IsRightTest,
                         ::testing::Values(RightCase{{"8", "/", "0", "=", "0"}, false},
                                           RightCase{{"7", "/", "2", "=", "3"}, true},
                                           RightCase{{"9", "+", "8", "=", ""}, false},
                                           RightCase{{"9", "+", "8", "=", "17"}, true},
                                           RightCase{{"9", "-", "8", "=", "17"}, false},
                                           RightCase{{"3", "x", "4", "?", "12"}, true}));

// Blank cells merely make an equation wrong, but text that is no number is an error and must reach
// the caller.
TEST(EquationTest, IsRightRaisesParseErrorsOnText) {
    LooseEquation e{"a", "+", "8", "=", "17"};
    EXPECT_THROW(e.equation->IsRight(), platform::FormatError);
}

TEST(SetEquationsTest, RebuildsCellsWithoutValuesFromStoredRecords) {
    Grid grid({5, 5});
    // The leading :: picks the global Equation, which serves as the stored record here, and not
    // the Equation of the generator's grid.
    std::vector<::EquationPtr> records{::Equation::Create({0, 2}, Game::Direction::Right, 5),
                                       ::Equation::Create({2, 0}, Game::Direction::Down, 0)};
    grid.SetEquations(records);
    ASSERT_EQ(grid.Equations().size(), 2u);
    // The records cross at (2,2), so that cell must be built once and shared: 5+5-1 = 9.
    EXPECT_EQ(grid.CurrentCells().size(), 9u);
    EXPECT_EQ(grid.Equations()[0]->Coordinates(), records[0]->Coordinates());
    EXPECT_EQ(grid.Equations()[1]->Coordinates(), records[1]->Coordinates());
    const CellPtr& crossing = grid[{2, 2}].Item();
    EXPECT_EQ(crossing->Equations.size(), 2u);
    for (const auto& cell : grid.CurrentCells()) {
        EXPECT_FALSE(cell->HasValue());
        // Rebuilt cells are closed to further crossings, unlike those left by an insert.
        EXPECT_EQ(cell->AllowedDirection, Direction::None);
    }
}

} // namespace
} // namespace GeneratorTest
