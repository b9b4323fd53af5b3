/*
 * Checks the puzzle data records and the calculations on them: direction steps, equation walks,
 * the built-in samples, trimming, levels and grid layout. Holders and equations use one coordinate
 * system in which y grows downward. The samples are shared, and an equation is held by pointer, so
 * tests that change a puzzle first build a shifted one with equations of its own. Trim results are
 * then compared field by field and checked for sharing no equation with their input.
 */
#include <gtest/gtest.h>

#include "ErrorKind.h"
#include "puzzle/Equation.h"
#include "puzzle/GridUtils.h"
#include "puzzle/Level.h"
#include "puzzle/PuzzleInfo.h"
#include "puzzle/SamplePuzzleInfos.h"
#include "puzzle/SimpleEquationCalculator.h"

namespace {

using Game::Direction;
using platform::Vector2Int;
using Coords = std::vector<Vector2Int>;

TEST(DirectionToVector, GivesOneStepPerDirection) {
    EXPECT_EQ(Game::ToVector(Direction::Right), Vector2Int(1, 0));
    EXPECT_EQ(Game::ToVector(Direction::Down), Vector2Int(0, 1));
    EXPECT_EQ(Game::ToVector(Direction::Left), Vector2Int(-1, 0));
    EXPECT_EQ(Game::ToVector(Direction::Up), Vector2Int(0, -1));
}

TEST(DirectionToVector, RejectsValuesOutsideTheEnumeration) {
    // -1 and 4 are the nearest values on either side of the four directions.
    for (int value : {-1, 4, 99}) {
        try {
            Game::DirectionExtensions::ToVector(static_cast<Direction>(value));
            // Reached when nothing was thrown. The failure is non-fatal, so the remaining values
            // are still tried.
            ADD_FAILURE() << value << " accepted";
        } catch (const platform::ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), "direction");
            EXPECT_EQ(e.ActualValue(), std::to_string(value));
        }
    }
}

struct WalkCase {
    Vector2Int start;
    Direction direction;
    // The requested length; a walk covers at least five cells, so 0, 3 and -2 all give five, while
    // 7 gives seven.
    int count;
    Coords expected;
};
void PrintTo(const WalkCase& c, std::ostream* out) {
    // Indexed by the numeric value of Direction, so the order here must match the enumeration.
    const char* const directions[] = {"right", "down", "left", "up"};
    *out << "from " << c.start.x << "," << c.start.y << " " << directions[static_cast<int>(c.direction)] << " "
         << c.count;
}

class EquationWalkTest : public testing::TestWithParam<WalkCase> {};

TEST_P(EquationWalkTest, CoversAtLeastFiveCellsFromItsStart) {
    const auto& c = GetParam();
    auto equation = Equation::Create(c.start, c.direction, c.count);
    EXPECT_EQ(equation->Coordinates(), c.expected);
    // Numbers sit at offsets 0, 2 and 4 of the walk, with the operator and the equals sign between
    // them. A seven-cell walk still has these three.
    EXPECT_EQ(equation->NumberCells(), (Coords{c.expected[0], c.expected[2], c.expected[4]}));
}

INSTANTIATE_TEST_SUITE_P(
    Counts, EquationWalkTest,
    testing::Values(WalkCase{{3, 0}, Direction::Down, 0, {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}}},
                    WalkCase{{1, 6}, Direction::Right, 3, {{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}}},
                    WalkCase{{0, 0}, Direction::Right, 5, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
                    WalkCase{{2, 1}, Direction::Down, 7, {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {2, 7}}},
                    WalkCase{{4, 4}, Direction::Left, -2, {{4, 4}, {3, 4}, {2, 4}, {1, 4}, {0, 4}}},
                    WalkCase{{0, 4}, Direction::Up, 0, {{0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 0}}}));

TEST(EquationRecord, StartsZeroedAndKeepsIdentityAcrossPuzzleCopies) {
    Equation blank;
    EXPECT_EQ(blank.coordinate, Vector2Int(0, 0));
    EXPECT_EQ(blank.direction, Direction::Right);
    EXPECT_EQ(blank.count, 0);

    const auto& sample = Game::SamplePuzzleInfos::Infos()[0];
    Game::PuzzleInfo copy = sample;
    ASSERT_EQ(copy.equations.size(), sample.equations.size());
    // Compares pointers: copying a PuzzleInfo copies the pointers and not the equations, so
    // changing an equation through the copy would also change the sample.
    EXPECT_EQ(copy.equations[0], sample.equations[0]);
}

std::string ValueAt(const Game::PuzzleInfo& info, Vector2Int coordinate) {
    for (const auto& holder : info.holders)
        if (holder.coordinate == coordinate) return holder.value;
    // Records the failure without stopping the test, then returns an empty string so that the
    // caller can finish its walk.
    ADD_FAILURE() << "no holder at (" << coordinate.x << ", " << coordinate.y << ")";
    return "";
}

TEST(SamplePuzzles, EveryEquationIsRightWithTheAnswersFilledIn) {
    const auto& infos = Game::SamplePuzzleInfos::Infos();
    ASSERT_EQ(infos.size(), 2u);
    // Comparing addresses shows that repeated calls return the same list and don't build a new
    // one.
    EXPECT_EQ(&infos, &Game::SamplePuzzleInfos::Infos());
    for (const auto& info : infos) {
        for (const auto& equation : info.equations) {
            std::vector<std::string> members;
            // Texts are collected in walk order, which is the order in which IsRight reads the
            // equation.
            for (auto coordinate : equation->Coordinates()) members.push_back(ValueAt(info, coordinate));
            EXPECT_TRUE(SimpleEquationCalculator::IsRight(members));
        }
    }
}

TEST(SamplePuzzles, CellsAreTheBlanksInHolderOrder) {
    const auto& infos = Game::SamplePuzzleInfos::Infos();
    EXPECT_EQ(infos[0].gridSize, Vector2Int(6, 7));
    EXPECT_EQ(infos[0].holders.size(), 21u);
    EXPECT_EQ(infos[0].equations.size(), 5u);
    // Of the 21 holders, five contribute a value. They follow the order of `holders`, and repeated
    // values such as "9" are kept.
    EXPECT_EQ(infos[0].Cells(), (std::vector<std::string>{"9", "5", "8", "9", "17"}));
    EXPECT_EQ(infos[1].gridSize, Vector2Int(5, 5));
    EXPECT_EQ(infos[1].holders.size(), 9u);
    EXPECT_EQ(infos[1].Cells(), (std::vector<std::string>{"2", "10"}));
}

// Builds fresh equations with Create instead of copying pointers, so that callers can edit the
// result without altering the shared samples.
Game::PuzzleInfo Shifted(const Game::PuzzleInfo& info, Vector2Int by, Vector2Int gridSize) {
    Game::PuzzleInfo moved;
    moved.gridSize = gridSize;
    for (const auto& holder : info.holders) moved.holders.push_back({holder.coordinate + by, holder.value, holder.isFixed});
    for (const auto& equation : info.equations)
        moved.equations.push_back(Equation::Create(equation->coordinate + by, equation->direction, equation->count));
    return moved;
}

void ExpectTrimmedTo(const Game::PuzzleInfo& trimmed, const Game::PuzzleInfo& expected, const Game::PuzzleInfo& input) {
    EXPECT_EQ(trimmed.gridSize, expected.gridSize);
    EXPECT_EQ(trimmed.holders, expected.holders);
    // A fatal check, because the loop below uses the same index for both lists.
    ASSERT_EQ(trimmed.equations.size(), expected.equations.size());
    for (std::size_t i = 0; i < trimmed.equations.size(); ++i) {
        EXPECT_EQ(trimmed.equations[i]->coordinate, expected.equations[i]->coordinate);
        EXPECT_EQ(trimmed.equations[i]->direction, expected.equations[i]->direction);
        EXPECT_EQ(trimmed.equations[i]->count, expected.equations[i]->count);
        // Trimmed equations must be new objects. Reusing one and moving its coordinate would shift
        // the input puzzle as well.
        for (const auto& original : input.equations) EXPECT_NE(trimmed.equations[i], original);
    }
}

TEST(Trim, KeepsAPuzzleThatAlreadyTouchesEveryEdge) {
    const auto& sample = Game::SamplePuzzleInfos::Infos()[0];
    ExpectTrimmedTo(sample.Trim(), sample, sample);
}

TEST(Trim, ShiftsHoldersAndEquationsToTheBoundingBox) {
    const auto& sample = Game::SamplePuzzleInfos::Infos()[1];
    // Holders span columns 2-6 and rows 1-5 on a board stored as 9 x 9.
    auto offset = Shifted(sample, {2, 1}, {9, 9});
    // Seven cells in a line are longer than either side of the expected 5 x 5 board. The size
    // therefore comes from the holders alone, 6 - 2 + 1 = 5 columns and 5 - 1 + 1 = 5 rows, and
    // the count is carried over as it is.
    offset.equations[1]->count = 7;
    auto expected = Shifted(sample, {0, 0}, {5, 5});
    expected.equations[1]->count = 7;
    auto before = offset.holders;
    ExpectTrimmedTo(offset.Trim(), expected, offset);
    // Trim returns a new record; the source keeps its holders, size and equation positions.
    EXPECT_EQ(offset.holders, before);
    EXPECT_EQ(offset.gridSize, Vector2Int(9, 9));
    EXPECT_EQ(offset.equations[0]->coordinate, Vector2Int(4, 1));
}

TEST(Trim, HandlesNegativeCoordinatesAndTheEmptyRecord) {
    const auto& sample = Game::SamplePuzzleInfos::Infos()[1];
    // The stored size is 0 x 0, so a 5 x 5 result can only come from the holders. Their smallest
    // coordinates, -3 and -8, have to move up to 0.
    auto negative = Shifted(sample, {-3, -8}, {0, 0});
    ExpectTrimmedTo(negative.Trim(), Shifted(sample, {0, 0}, {5, 5}), negative);
    // Without holders there is no smallest or largest coordinate, so the result has size zero.
    EXPECT_EQ(Game::PuzzleInfo{}.Trim().gridSize, Vector2Int(0, 0));
}

TEST(LevelRecord, IsEmptyWithoutHolders) {
    Game::Level level;
    EXPECT_TRUE(level.IsEmpty());
    EXPECT_EQ(level.level, 0);
    level.info = Game::SamplePuzzleInfos::Infos()[1];
    // The level number is still 0 here, so the holders alone decide emptiness.
    EXPECT_FALSE(level.IsEmpty());
}

struct GridCase {
    int count;
    platform::Vector2 contentSize;
    float spacing;
    Vector2Int expected;
};

std::ostream& operator<<(std::ostream& out, const GridCase& c) {
    return out << c.count << " in " << c.contentSize.x << "x" << c.contentSize.y << " spacing " << c.spacing;
}

class CalculateGridSizeTest : public testing::TestWithParam<GridCase> {};

TEST_P(CalculateGridSizeTest, FitsEveryCell) {
    const auto& c = GetParam();
    auto size = Game::GridUtils::CalculateGridSize(c.count, c.contentSize, c.spacing);
    EXPECT_EQ(size, c.expected);
}

// `expected` is columns by rows. The grid may have spare cells: nine items get 5 x 3 = 15 places,
// and one item gets 3 x 1. A count of zero or less gives 0 x 0. With a height of -10, four items
// form one row; with a width of -10, one column; and an area of zero size falls back to a row.
INSTANTIATE_TEST_SUITE_P(Layouts, CalculateGridSizeTest,
                         testing::Values(GridCase{5, {600, 200}, 10, {5, 1}}, GridCase{9, {600, 400}, 10, {5, 3}},
                                         GridCase{12, {600, 300}, 10, {6, 3}}, GridCase{7, {1000, 1000}, 10, {3, 3}},
                                         GridCase{1, {600, 200}, 10, {3, 1}}, GridCase{0, {600, 200}, 10, {0, 0}},
                                         GridCase{-4, {600, 200}, 10, {0, 0}},
                                         // Degenerate areas give one line instead of looping.
                                         GridCase{4, {600, -10}, 10, {4, 1}}, GridCase{4, {-10, 600}, 10, {1, 4}},
                                         GridCase{4, {0, 0}, 0, {4, 1}}));

} // namespace
