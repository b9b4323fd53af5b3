/*
 * Checks how a filled grid becomes a stored puzzle: number cells are picked as blanks, the grid is
 * converted to a record, and the blanks are dealt into a new order. Filled and Stored prepare
 * boards for the tests by seeding the random source, laying equations out and filling in numbers.
 * That source is shared by the whole program, so a test seeds it just before the step it wants to
 * repeat. If the generator starts drawing differently, the same seeds give other boards, and tests
 * that count boards or compare two seeds can be affected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Support.h"
#include "generator/GridEquationGenerator.h"
#include "generator/LevelChecks.h"
#include "generator/PuzzleConversion.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace GeneratorTest {
namespace {

using Game::Algorithm::PickBoxes;
using Game::Algorithm::ToPuzzleInfo;
using Game::Algorithm::ToStoredEquations;
using platform::Vector2Int;

// A filled layout of `count` equations on a board of `size`.
struct Filled {
    Grid grid;
    Filled(Vector2Int size, int count, int seed) : grid(size) {
        platform::LogCapture quiet;
        // Seeding comes before both the layout and the filling, so one seed settles the places as
        // well as the numbers.
        platform::Random::Seed(seed);
        for (auto& command : grid.Generate(count)) command->Execute();
        Game::Algorithm::GridEquationGenerator(grid.Equations()).Run();
    }
    std::vector<Vector2Int> NumberCells() const {
        // A crossing cell belongs to two equations and would turn up twice, so a coordinate is
        // added only while the list lacks it. Two equations sharing one number give 5 cells, not
        // 6.
        std::vector<Vector2Int> cells;
        for (const auto& e : grid.Equations())
            for (Cell* c : e->NumberCells())
                if (std::find(cells.begin(), cells.end(), c->Holder()->Coordinate()) == cells.end())
                    cells.push_back(c->Holder()->Coordinate());
        return cells;
    }
};

bool Contains(const std::vector<Vector2Int>& list, Vector2Int c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

TEST(PickBoxesTest, CountsFromNoneToMoreThanThereAreNumbers) {
    Filled f({9, 9}, 5, 2);
    auto numbers = f.NumberCells();
    EXPECT_TRUE(PickBoxes(f.grid, 0).empty());
    // The last two counts sit on and past the limit: with 12 numbers on the board they ask for 12
    // and 16, and both must give 12 blanks.
    for (int n : {1, 3, static_cast<int>(numbers.size()), static_cast<int>(numbers.size()) + 4}) {
        auto blanks = PickBoxes(f.grid, n);
        EXPECT_EQ(blanks.size(), std::min<std::size_t>(n, numbers.size()));
        for (Vector2Int b : blanks) EXPECT_TRUE(Contains(numbers, b)) << "operator or \"=\" picked";
        auto sorted = blanks;
        // Sorting brings equal coordinates next to each other, which adjacent_find needs in order
        // to see a repeat.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a cell picked twice";
    }
}

// Replays the picks in order. Pick i has to lie on an equation that picks 0 to i-1 left untouched,
// until no such equation remains. With 6 equations and a first pick on a crossing, two are covered
// at once, so at most four more picks are bound by the rule and the sixth is free.
TEST(PickBoxesTest, EveryEquationGetsABlankBeforeAnyGetsASecond) {
    for (int seed = 0; seed < 100; ++seed) {
        Filled f({9, 9}, 6, seed);
        auto records = ToStoredEquations(f.grid);
        platform::Random::Seed(seed);
        // Asking for as many blanks as there are records is what lets the final loop demand a
        // blank in each of them; with fewer, some record could rightly stay without one.
        auto blanks = PickBoxes(f.grid, records, static_cast<int>(records.size()));
        // While some record has no blank, each pick comes from such a record.
        auto covered = [&](const ::EquationPtr& r, std::size_t upTo) {
            auto coordinates = r->Coordinates();
            return std::any_of(blanks.begin(), blanks.begin() + upTo, [&](Vector2Int c) {
                return std::find(coordinates.begin(), coordinates.end(), c) != coordinates.end();
            });
        };
        // Starts at 1 because nothing is covered before the first pick, so that pick cannot break
        // the rule.
        for (std::size_t i = 1; i < blanks.size(); ++i) {
            if (std::all_of(records.begin(), records.end(), [&](const auto& r) { return covered(r, i); })) break;
            bool fromFreshRecord = std::any_of(records.begin(), records.end(), [&](const ::EquationPtr& r) {
                auto coordinates = r->Coordinates();
                auto on = [&](Vector2Int c) { return std::find(coordinates.begin(), coordinates.end(), c) != coordinates.end(); };
                // Both halves are needed: the blank lies on this record, and no earlier blank
                // does. A blank on a crossing passes if just one of its two records was still
                // untouched.
                return on(blanks[i]) && std::none_of(blanks.begin(), blanks.begin() + i, on);
            });
            ASSERT_TRUE(fromFreshRecord) << "seed " << seed << ", blank " << i;
        }
        for (const auto& r : records) {
            auto numbers = r->NumberCells();
            EXPECT_TRUE(std::any_of(numbers.begin(), numbers.end(), [&](Vector2Int c) { return Contains(blanks, c); }))
                << "seed " << seed;
        }
    }
}

// The cross has 5 number cells, one of them shared at (2, 2). When the blank falls there it opens
// a place in both equations but must still give a single answer, and the 20 seeds vary where it
// falls.
TEST(PickBoxesTest, OneBlankOnTwoCrossingEquationsLeavesTheOtherNumbersGiven) {
    for (int seed = 0; seed < 20; ++seed) {
        Grid grid;
        LayCross(grid);
        platform::Random::Seed(seed);
        Game::Algorithm::GridEquationGenerator(grid.Equations()).Run();
        auto blanks = PickBoxes(grid, 1);
        ASSERT_EQ(blanks.size(), 1u);
        auto info = ToPuzzleInfo(grid, blanks);
        EXPECT_EQ(info.Cells().size(), 1u);
    }
}

TEST(ToPuzzleInfoTest, HoldersInBoardOrderWithBlanksAndEquationRecords) {
    Filled f({7, 7}, 4, 9);
    auto blanks = PickBoxes(f.grid, 3);
    auto info = ToPuzzleInfo(f.grid, blanks);
    EXPECT_EQ(info.gridSize, (Vector2Int{7, 7}));
    ASSERT_EQ(info.holders.size(), f.grid.CurrentCells().size());
    // The comparison is strict, so it also rules out two holders on the same coordinate, as a
    // crossing stored once per equation would produce.
    for (std::size_t i = 1; i < info.holders.size(); ++i)
        EXPECT_TRUE(info.holders[i - 1].coordinate < info.holders[i].coordinate) << "not in board order";
    for (const auto& h : info.holders) {
        // A blank keeps its answer in the stored value; only isFixed tells it from a given cell.
        EXPECT_EQ(h.value, f.grid[h.coordinate].Item()->Value);
        EXPECT_EQ(h.isFixed, !Contains(blanks, h.coordinate));
    }
    ASSERT_EQ(info.equations.size(), f.grid.Equations().size());
    // Records are matched with the grid's equations by index, so the conversion has to keep their
    // order.
    for (std::size_t i = 0; i < info.equations.size(); ++i) {
        EXPECT_EQ(info.equations[i]->count, 5);
        EXPECT_EQ(info.equations[i]->direction, f.grid.Equations()[i]->Direction());
        EXPECT_EQ(info.equations[i]->Coordinates(), f.grid.Equations()[i]->Coordinates());
    }
    // Loading the stored equations back gives the same layout without values.
    Grid loaded(info.gridSize);
    // Only the equation records are handed over here, not the holders, which is why places can be
    // compared afterwards but numbers cannot.
    loaded.SetEquations(info.equations);
    ASSERT_EQ(loaded.Equations().size(), f.grid.Equations().size());
    for (std::size_t i = 0; i < info.equations.size(); ++i)
        EXPECT_EQ(loaded.Equations()[i]->Coordinates(), f.grid.Equations()[i]->Coordinates());
    EXPECT_EQ(loaded.CurrentCells().size(), f.grid.CurrentCells().size());
}

struct PropertyCase {
    Vector2Int size;
    int equations;
    int blanks;
};
// GoogleTest finds this overload through the parameter's namespace and prints the text instead of
// the raw bytes of the struct.
void PrintTo(const PropertyCase& c, std::ostream* out) {
    *out << c.size.x << "x" << c.size.y << " " << c.equations << " equations " << c.blanks << " blanks";
}

class StoredPuzzleProperty : public ::testing::TestWithParam<PropertyCase> {};

// Filled as the editor's job does (again until every number is positive),
// the stored puzzle passes the catalogue checks.
TEST_P(StoredPuzzleProperty, FillPickAndConvertGiveAValidLevel) {
    const auto& c = GetParam();
    platform::LogCapture quiet;
    // One grid serves all 40 seeds, so from the second round on Generate starts with a board that
    // still holds the previous puzzle.
    Grid grid(c.size);
    for (int seed = 0; seed < 40; ++seed) {
        platform::Random::Seed(seed);
        for (auto& command : grid.Generate(c.equations)) command->Execute();
        bool positive = false;
        // The layout stays and only the numbers are drawn again. The seed is not set inside this
        // loop, since that would restart the same draws at each attempt.
        for (int fill = 0; fill < 200 && !positive; ++fill) {
            Game::Algorithm::GridEquationGenerator(grid.Equations()).Run();
            positive = std::all_of(grid.Equations().begin(), grid.Equations().end(), [](const EquationPtr& e) {
                auto n = e->NumberCells();
                // std::stoi throws on text that is no number, so a cell left unfilled fails the
                // test here and is not taken for zero.
                return std::all_of(n.begin(), n.end(), [](Cell* cell) { return std::stoi(cell->Value) > 0; });
            });
        }
        ASSERT_TRUE(positive) << "seed " << seed;
        auto info = ToPuzzleInfo(grid, PickBoxes(grid, c.blanks));
        auto problems = Game::LevelChecks::CheckLevel(Game::Level{info, 1});
        // The streamed part is evaluated only on failure, so front() is never called on an empty
        // list.
        ASSERT_TRUE(problems.empty()) << "seed " << seed << ": " << problems.front();
    }
}

// The 6 x 9 board is the one that is not square, so it can show width and height being swapped.
INSTANTIATE_TEST_SUITE_P(Sizes, StoredPuzzleProperty,
                         ::testing::Values(PropertyCase{{5, 5}, 2, 1}, PropertyCase{{7, 7}, 6, 6},
                                           PropertyCase{{9, 9}, 10, 12}, PropertyCase{{11, 11}, 14, 20},
                                           PropertyCase{{6, 9}, 4, 3}));

using Game::Algorithm::LayoutKey;
using Game::Algorithm::ShuffleBlanks;
using Game::Algorithm::SlotsInReadingOrder;

// A filled 9 x 9 level with `blanks` blanks, its holders in board order.
Game::PuzzleInfo Stored(int blanks, int seed) {
    Filled filled({9, 9}, 6, seed);
    // Seeds again after the filling, so the choice of blanks does not depend on how many draws the
    // filling used.
    platform::Random::Seed(seed);
    return ToPuzzleInfo(filled.grid, PickBoxes(filled.grid, blanks));
}

struct DealCase {
    int blanks;
    // Slots in line with reading order that are still allowed (a quarter).
    int allowed;
};
void PrintTo(const DealCase& c, std::ostream* out) { *out << c.blanks << " blanks"; }

class ShuffleBlanksTest : public ::testing::TestWithParam<DealCase> {};

TEST_P(ShuffleBlanksTest, DealsTheBlanksOverTheirOwnPlacesAwayFromReadingOrder) {
    Game::PuzzleInfo info = Stored(GetParam().blanks, 11);
    // The bound checked later means something only if every blank starts in line, so this has to
    // hold before the deal.
    ASSERT_EQ(SlotsInReadingOrder(info), GetParam().blanks) << "board order is reading order";
    Game::PuzzleInfo dealt = info;
    platform::Random::Seed(5);
    ShuffleBlanks(dealt);
    ASSERT_EQ(dealt.holders.size(), info.holders.size());
    // Blanks are collected in list order. Comparing them as a permutation shows that whole holders
    // change places in the list, each keeping its own coordinate and answer.
    std::vector<Game::HolderInfo> before, after;
    for (std::size_t i = 0; i < info.holders.size(); ++i) {
        EXPECT_EQ(dealt.holders[i].isFixed, info.holders[i].isFixed) << i;
        if (info.holders[i].isFixed) {
            EXPECT_EQ(dealt.holders[i], info.holders[i]) << "given holders keep their places";
            continue;
        }
        before.push_back(info.holders[i]);
        after.push_back(dealt.holders[i]);
    }
    EXPECT_TRUE(std::is_permutation(after.begin(), after.end(), before.begin(), before.end()));
    // The bound is checked only where all answers differ. If two blanks both hold 4, a slot shows
    // the same number whichever of them was dealt there.
    bool distinct = std::all_of(before.begin(), before.end(), [&](const Game::HolderInfo& h) {
        return std::count_if(before.begin(), before.end(), [&](const auto& o) { return o.value == h.value; }) == 1;
    });
    if (distinct) {
        EXPECT_LE(SlotsInReadingOrder(dealt), GetParam().allowed);
    }
    EXPECT_EQ(info.Cells().size(), dealt.Cells().size());

    Game::PuzzleInfo again = info;
    platform::Random::Seed(5);
    ShuffleBlanks(again);
    EXPECT_EQ(again.holders, dealt.holders) << "the same seed deals the same order";
}

// Three blanks may keep one slot in line (any order but reading order and its reverse).
INSTANTIATE_TEST_SUITE_P(Counts, ShuffleBlanksTest, ::testing::Values(DealCase{2, 0}, DealCase{3, 1}, DealCase{8, 2}));

// The answers in reading order, as the pool would list them undealt.
std::vector<std::string> ReadingValues(const Game::PuzzleInfo& info) {
    // These pointers lead into info.holders, so they are valid only as long as that list is not
    // changed; the answers are copied out before returning.
    std::vector<const Game::HolderInfo*> blanks;
    for (const auto& h : info.holders)
        if (!h.isFixed) blanks.push_back(&h);
    std::stable_sort(blanks.begin(), blanks.end(), [](auto* a, auto* b) { return a->coordinate < b->coordinate; });
    std::vector<std::string> values;
    for (auto* h : blanks) values.push_back(h->value);
    return values;
}

TEST(ShuffleBlanksTest, ThreeBlanksTakeAnyOrderButReadingOrderAndItsReverse) {
    std::set<std::vector<std::string>> seen;
    int boards = 0;
    for (int seed = 1; seed <= 80; ++seed) {
        Game::PuzzleInfo info = Stored(3, seed);
        auto reading = ReadingValues(info);
        std::set<std::string> distinct(reading.begin(), reading.end());
        // Orders are recognised by their answers below, which works only when the three differ.
        if (distinct.size() != 3) continue;
        ++boards;
        auto reverse = reading;
        std::reverse(reverse.begin(), reverse.end());
        for (int deal = 1; deal <= 6; ++deal) {
            Game::PuzzleInfo dealt = info;
            // With at most 6 deals the seeds never overlap between boards: board 2 uses 201 to
            // 206, board 3 uses 301 to 306.
            platform::Random::Seed(100 * seed + deal);
            ShuffleBlanks(dealt);
            auto pool = dealt.Cells();
            EXPECT_NE(pool, reading) << "seed " << seed << " deal " << deal;
            EXPECT_NE(pool, reverse) << "seed " << seed << " deal " << deal;
            // Where the reading order's answers went, by position.
            std::vector<std::string> order;
            // Turns a pool into positions so that boards with different numbers can be compared.
            // With reading order 4, 9, 7 a pool of 9, 4, 7 becomes 1, 0, 2. Of the six orders, 012
            // and 210 are barred, which leaves 021, 102, 120 and 201.
            for (const auto& v : pool) order.push_back(std::to_string(std::find(reading.begin(), reading.end(), v) - reading.begin()));
            seen.insert(order);
        }
    }
    // Skipped boards check nothing, so enough of the 80 must have had three different answers.
    ASSERT_GE(boards, 20);
    // All four orders come out, not only the two rotations.
    EXPECT_EQ(seen.size(), 4u);
}

// All six orders of 4, 4, 4 read the same, so no deal can differ from reading order by its
// answers. ShuffleBlanks has to return all the same, with the pool unchanged.
TEST(ShuffleBlanksTest, ThreeEqualAnswersStillDeal) {
    Game::PuzzleInfo info = Stored(3, 7);
    for (auto& h : info.holders)
        if (!h.isFixed) h.value = "4";
    Game::PuzzleInfo dealt = info;
    ShuffleBlanks(dealt);
    EXPECT_EQ(dealt.Cells(), info.Cells());
}

TEST(ShuffleBlanksTest, ASingleBlankStaysWhereItIs) {
    Game::PuzzleInfo info = Stored(1, 4);
    Game::PuzzleInfo dealt = info;
    ShuffleBlanks(dealt);
    EXPECT_EQ(dealt.holders, info.holders);
}

TEST(LayoutKeyTest, NamesTheShapeWhereverItLiesAndWhateverItHolds) {
    Game::PuzzleInfo info = Stored(3, 2);
    Game::PuzzleInfo moved = info;
    // The shift by (3, 2) takes the farthest cell of a 9 x 9 board from (8, 8) to (11, 10), still
    // inside 15 x 15.
    moved.gridSize = {15, 15};
    for (auto& holder : moved.holders) holder.coordinate = holder.coordinate + Vector2Int{3, 2}, holder.value = "5";
    // Puts a new record in each place instead of editing the old one, so info keeps its records
    // even if the copy points to the same ones.
    for (auto& e : moved.equations) e = ::Equation::Create(e->coordinate + Vector2Int{3, 2}, e->direction, e->count);
    EXPECT_EQ(LayoutKey(moved), LayoutKey(info));
    Game::PuzzleInfo fewer = info;
    fewer.equations.pop_back();
    EXPECT_NE(LayoutKey(fewer), LayoutKey(info));
    // Relies on seeds 2 and 3 giving different shapes, which a change to the generator could undo.
    EXPECT_NE(LayoutKey(Stored(3, 3)), LayoutKey(info));
}

} // namespace
} // namespace GeneratorTest
