/*
 * Checks the controller that puts cells on the crossword board and takes them off again. A puzzle
 * is loaded as a level would load it, the board first and the pool second, and cells then go from
 * a pool slot to a holder by way of Remove and AddCell. The tests follow who holds a cell at each
 * point, which events are raised and what is logged when a request is refused. Given cells are
 * fixed in their holders, while cells from the pool stay free.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/CellHolder.h"
#include "board/MemberCell.h"
#include "board/PoolCellHolder.h"
#include "puzzle/SamplePuzzleInfos.h"
#include "BoardTestSupport.h"

using namespace Game;
using platform::Vector2Int;

namespace {

class CrossGridControllerTest : public board_test::BoardTest {
protected:
    void SetUp() override { MakeBoard(); }

    // Sets a sample puzzle up the way a level start does: board, then pool.
    void Start(const PuzzleInfo& puzzle) {
        std::vector<CrossGridController::CoordinateAndCell> pairs;
        // A position the player must fill is passed with an empty value, which makes its holder
        // active but creates no cell there.
        for (const auto& h : puzzle.holders) pairs.push_back({h.coordinate, CellInfo{h.isFixed ? h.value : ""}});
        // Both parts are reset before being filled, so Start can be called again in one test to
        // move on to another puzzle.
        controller->ResetObject();
        controller->SetUp(puzzle.gridSize, pairs);
        pool->ResetObject();
        std::vector<CellInfo> cells;
        for (const auto& v : puzzle.Cells()) cells.push_back(CellInfo{v});
        pool->Setup(cells);
    }
    // x is the column and y the row, counted from the top-left holder.
    CellHolder* H(int x, int y) { return grid->At(x, y); }
    Cell* PoolCell(int slot) { return pool->Holders()[slot]->GetCell(); }
    // Only for holders that carry a cell: the result of the cast is used without a null check.
    std::string LookAt(int x, int y) { return dynamic_cast<MemberCell*>(H(x, y)->Item())->AestheticName(); }
};

TEST_F(CrossGridControllerTest, SetUpActivatesPuzzlePositionsAndCreatesTheGivenCells) {
    const PuzzleInfo& puzzle = SamplePuzzleInfos::Infos()[0];
    Start(puzzle);
    EXPECT_EQ(controller->GetGrid(), grid);
    ASSERT_EQ(grid->Tiles().size(), 42u);
    int active = 0, given = 0;
    for (const auto& tile : grid->Tiles()) {
        // Active() counts as 0 or 1 here, so the sum is the number of active holders.
        active += tile->Active();
        if (tile->Item()) {
            ++given;
            EXPECT_TRUE(tile->FixedItem());
        }
    }
    EXPECT_EQ(active, 21);
    // Of the 21 active positions 16 are given, which leaves the 5 cells expected in the pool at
    // the end.
    EXPECT_EQ(given, 16);
    for (const auto& h : puzzle.holders) {
        CellHolder* holder = (*grid)[h.coordinate];
        EXPECT_TRUE(holder->Active());
        EXPECT_EQ(holder->AestheticName(), "DEFAULT");
        if (!h.isFixed) {
            EXPECT_EQ(holder->Item(), nullptr);
            continue;
        }
        auto* cell = dynamic_cast<MemberCell*>(holder->Item());
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Value(), h.value);
        EXPECT_EQ(cell->AestheticName(), "DEFAULT_FIXED");
        EXPECT_EQ(cell->Holder(), holder);
        EXPECT_FLOAT_EQ(cell->Size(), grid->TileWidth());
        EXPECT_EQ(cell->Transform()->Parent(), holder->Transform());
    }
    // The corner is not among the puzzle's positions, so its holder exists but is switched off.
    EXPECT_EQ(H(0, 0)->AestheticName(), "DEACTIVE");
    EXPECT_EQ(pool->Cells().size(), 5u);
}

TEST_F(CrossGridControllerTest, AddCellPlacesAndAnnouncesRemoveCellTakesOutAndAnnounces) {
    Start(SamplePuzzleInfos::Infos()[1]);
    Cell* two = PoolCell(0);
    std::vector<std::string> events;
    // The checks inside the handler fix the order of work: the cell must already know its holder
    // when AddedCell is raised.
    controller->AddedCell.Subscribe([&](Cell* c) {
        EXPECT_EQ(c, two);
        EXPECT_EQ(c->Holder(), H(2, 2));
        events.push_back("added");
    });
    // By the time RemovedCell is raised the cell has lost its holder and has its free look back.
    // The old holder is passed along because the cell can no longer tell it.
    controller->RemovedCell.Subscribe([&](Cell* c, CellHolder* from) {
        EXPECT_EQ(c, two);
        EXPECT_EQ(from, H(2, 2));
        EXPECT_EQ(c->Holder(), nullptr);
        EXPECT_EQ(dynamic_cast<MemberCell*>(c)->AestheticName(), "DEFAULT_FREE");
        events.push_back("removed");
    });
    pool->Remove(two);
    const auto flightEnd = H(2, 2)->Transform()->Position();
    // Puts the cell where a flight would end, so the position check after AddCell shows that
    // changing the parent does not shift it.
    two->Transform()->SetPosition(flightEnd);
    controller->AddCell(two, {2, 2});
    EXPECT_EQ(H(2, 2)->Item(), two);
    EXPECT_FALSE(H(2, 2)->FixedItem());
    EXPECT_EQ(two->Transform()->Parent(), H(2, 2)->Transform());
    EXPECT_NEAR(two->Transform()->Position().x, flightEnd.x, 1e-4);

    // Gives the cell a look other than the default, so the reset seen in the RemovedCell handler
    // is a real change.
    dynamic_cast<MemberCell*>(two)->SetAesthetics("RIGHT_FREE", false);
    controller->RemoveCell(two);
    EXPECT_EQ(events, (std::vector<std::string>{"added", "removed"}));
    EXPECT_EQ(H(2, 2)->Item(), nullptr);
    // Removal from the board leaves the cell on the canvas; it does not go back to the pool by
    // itself.
    EXPECT_EQ(two->Transform()->Parent(), canvas->Transform());
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
}

TEST_F(CrossGridControllerTest, GivenCellsCannotBeReplacedOrRemoved) {
    Start(SamplePuzzleInfos::Infos()[1]);
    int events = 0;
    controller->AddedCell.Subscribe([&](Cell*) { ++events; });
    controller->RemovedCell.Subscribe([&](Cell*, CellHolder*) { ++events; });
    CellHolder* seven = H(2, 0);
    Cell* given = seven->Item();
    Cell* two = PoolCell(0);
    pool->Remove(two);

    controller->AddCell(two, {2, 0});
    controller->RemoveCell(given);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(seven->Item(), given);
    EXPECT_EQ(given->Holder(), seven);
    EXPECT_EQ(two->Holder(), nullptr);
    // Both refusals log this same text, RemoveCell included, so the line is expected twice.
    const std::string line = "Cannot add cell:Cell to holder:CellHolder coordinate:(2, 0)";
    EXPECT_EQ(log.Texts(platform::LogLevel::Error), (std::vector<std::string>{line, line}));
}

TEST_F(CrossGridControllerTest, SecondCellLandingInAnOccupiedHolderSendsTheFirstBackWhenAPoolIsKnown) {
    Start(SamplePuzzleInfos::Infos()[1]);
    // The controller needs the pool to have somewhere to send the cell that is pushed out.
    controller->SetPool(pool);
    Cell* two = PoolCell(0);
    Cell* ten = PoolCell(1);
    pool->Remove(two);
    pool->Remove(ten);
    controller->AddCell(two, {2, 2});
    controller->AddCell(ten, {2, 2});
    EXPECT_EQ(H(2, 2)->Item(), ten);
    EXPECT_EQ(two->Holder(), nullptr);
    // No frame has run, so the first cell is back in its slot as soon as AddCell returns.
    EXPECT_EQ(pool->Holders()[0]->GetCell(), two);
}

TEST_F(CrossGridControllerTest, NextPuzzleLeavesNothingOfTheFirstOnTheBoard) {
    Start(SamplePuzzleInfos::Infos()[0]);
    Cell* placed = PoolCell(0);
    pool->Remove(placed);
    controller->AddCell(placed, {1, 0});
    std::vector<platform::Ref<Cell>> firstCells;
    for (const auto& tile : grid->Tiles())
        if (tile->Item()) firstCells.emplace_back(tile->Item());
    // The 16 given cells plus the one just placed from the pool.
    ASSERT_EQ(firstCells.size(), 17u);

    Start(SamplePuzzleInfos::Infos()[1]);
    // The old cells are gone only after a frame, so the references are tested behind it.
    Frames(1);
    for (auto& cell : firstCells) EXPECT_FALSE(cell);
    int given = 0;
    for (const auto& tile : grid->Tiles())
        if (tile->Item()) ++given;
    EXPECT_EQ(grid->Tiles().size(), 25u);
    EXPECT_EQ(given, 7);
    EXPECT_EQ(LookAt(2, 4), "DEFAULT_FIXED");
}

TEST_F(CrossGridControllerTest, PositionsOutsideTheBoardAreLoggedAndSkipped) {
    // Only (0, 0) and (1, 1) lie on the 2 x 2 board. (5, 1) costs two errors, one for its place
    // and one for the value it carries, while (-1, 0) has no value and costs one.
    controller->SetUp({2, 2}, {{{0, 0}, CellInfo{"1"}}, {{5, 1}, CellInfo{"+"}}, {{1, 1}, CellInfo{}}, {{-1, 0}, CellInfo{}}});
    EXPECT_TRUE(H(0, 0)->Active());
    EXPECT_TRUE(H(1, 1)->Active());
    // A holder on the board that no pair names stays inactive.
    EXPECT_FALSE(H(1, 0)->Active());
    EXPECT_NE(H(0, 0)->Item(), nullptr);
    EXPECT_EQ(log.Texts(platform::LogLevel::Error).size(), 3u); // two outside, one given cell with no holder
    EXPECT_TRUE(log.Contains("(5, 1) lies outside the board"));

    controller->AddCell(nullptr, {0, 1});
    auto* stray = platform::Instantiate(BoardPrefabs::MemberCell(), canvas->GetGameObject())->GetComponent<Cell>();
    controller->AddCell(stray, {9, 9});
    EXPECT_EQ(stray->Holder(), nullptr);
    controller->RemoveCell(nullptr);
    // The three refused calls above, with a null cell, an outside position and a null removal,
    // raise the count from 3 to 6.
    EXPECT_EQ(log.Texts(platform::LogLevel::Error).size(), 6u);
}

} // namespace
