/*
 * Checks the cell pool, which lays values out as square cells in slots, gives those cells up and
 * takes them back. All but the plain ordering test build a board, fill the pool from a list of
 * strings and then read its slots, cells and transforms. Removing a cell empties its slot, yet the
 * slot still names that cell as its target, and a returned cell goes back there. Destroyed objects
 * are checked only after a frame has run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/MemberCell.h"
#include "look/PlayerLook.h"
#include "board/PoolCellHolder.h"
#include "platform/Errors.h"
#include "BoardTestSupport.h"

using namespace Game;
using platform::Vector2;

namespace {

class CellPoolTest : public board_test::BoardTest {
protected:
    // Makes one slot per string in list order, so the index of a value is also the slot number for
    // CellAt. Repeated values are fine.
    void SetUpPool(std::vector<std::string> values) {
        std::vector<CellInfo> infos;
        for (auto& v : values) infos.push_back(CellInfo{v});
        pool->Setup(infos);
    }
    // Gives null for an empty slot, since a dynamic_cast of null is null. The index is not checked
    // here and must be below the number of values set up.
    MemberCell* CellAt(int slot) { return dynamic_cast<MemberCell*>(pool->Holders()[slot]->GetCell()); }
};

struct LayoutCase {
    int count;
    Vector2 poolSize;
    // Expected edge of each square cell. It shrinks once the cells no longer fit at 110: in a 600
    // wide pool five cells get 100 and eight get 58.75.
    float side;
    int rows;  // rows the cells fill
};

// The slot rectangles in the pool's own frame (origin at its centre).
struct SlotBox {
    // The y axis points up, so top is greater than bottom, and a box centred in the pool has left
    // + right = 0.
    float left, right, bottom, top;
};

// Moves a slot's position from the pool's top-left corner to its centre, taking the position as
// the middle of the slot. In a 600 x 200 pool a slot of 110 at (300, -100) lands on (0, 0), with
// edges at -55 and 55.
SlotBox BoxOf(const PoolCellHolder* slot, Vector2 poolSize) {
    const Vector2 at = slot->Transform()->AnchoredPosition();
    const float half = slot->Size() * 0.5f;
    const float x = at.x - poolSize.x * 0.5f;  // anchored to the top-left corner
    const float y = at.y + poolSize.y * 0.5f;
    return {x - half, x + half, y - half, y + half};
}

TEST_F(CellPoolTest, SlotsFitThePoolAndEveryRowIsCentred) {
    const std::vector<LayoutCase> cases{
        {1, {600, 200}, 110, 1},       // a (4, 1) grid holding one cell
        {2, {600, 200}, 110, 1},       // ... two cells
        {3, {600, 200}, 110, 1},
        {5, {600, 200}, 100, 1},
        {8, {600, 200}, 58.75f, 1},    // an (8, 2) grid: every cell in the top row
        {11, {600, 200}, 58.75f, 2},   // a short second row
        {1, {1000, 330}, 110, 1},      // the game's own pool
        {3, {1000, 330}, 110, 1},
        {13, {1000, 330}, 110, 2},
    };
    // Each case gets its own board, because the pool size is fixed when the board is made.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " cells in " << c.poolSize.x << " x " << c.poolSize.y);
        MakeBoard({1000, 1000}, c.poolSize);
        SetUpPool(std::vector<std::string>(c.count, "1"));
        ASSERT_EQ(pool->Holders().size(), static_cast<std::size_t>(c.count));
        EXPECT_NEAR(pool->CellSize(), c.side, 1e-3);

        std::vector<SlotBox> boxes;
        for (int i = 0; i < c.count; ++i) {
            auto* slot = pool->Holders()[i].Get();
            EXPECT_EQ(slot->GetGameObject()->Name(), "Holder");
            EXPECT_NEAR(slot->Size(), c.side, 1e-3);
            EXPECT_NEAR(slot->Transform()->Size().x, c.side, 1e-3);
            // BoxOf is only right for slots anchored at the top-left corner, so the anchor is
            // checked before the boxes are built.
            EXPECT_EQ(slot->Transform()->AnchorMin(), (Vector2{0, 1}));
            MemberCell* cell = CellAt(i);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(slot->TargetCell(), cell);
            EXPECT_NEAR(cell->Size(), c.side, 1e-3);
            EXPECT_EQ(cell->AestheticName(), "DEFAULT_FREE");
            // Holder() refers to a board holder, not a pool slot, so it stays null while the cell
            // is in the pool.
            EXPECT_EQ(cell->Holder(), nullptr);
            boxes.push_back(BoxOf(slot, c.poolSize));
        }

        // Rows from the top, each centred left to right, in slot order.
        std::vector<std::vector<SlotBox>> rows;
        for (const auto& box : boxes) {
            // Slots come row by row, so a top edge that differs from the current row's by more
            // than the tolerance starts a new row. Eleven cells split into two rows this way.
            if (rows.empty() || std::abs(rows.back().front().top - box.top) > 1e-3) rows.emplace_back();
            rows.back().push_back(box);
        }
        // This stops the test on a wrong row count, so the code below can rely on there being a
        // first and a last row.
        ASSERT_EQ(static_cast<int>(rows.size()), c.rows);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE(testing::Message() << "row " << r);
            const auto& row = rows[r];
            EXPECT_NEAR(row.front().left + row.back().right, 0, 1e-3);
            // The tolerance lets neighbours touch but not overlap.
            for (std::size_t i = 1; i < row.size(); ++i) EXPECT_GT(row[i].left, row[i - 1].right - 1e-3);
            if (r > 0) {
                EXPECT_LT(row.front().top, rows[r - 1].front().bottom + 1e-3);
            }
            // The row was just shown to be centred, so keeping its left edge inside the pool keeps
            // the right edge inside too.
            EXPECT_GE(row.front().left, -c.poolSize.x * 0.5f);
        }
        // The block of rows is centred top to bottom and stays inside the pool.
        EXPECT_NEAR(rows.front().front().top + rows.back().front().bottom, 0, 1e-3);
        // The top edge is enough here for the same reason: the block is symmetric about the
        // centre.
        EXPECT_LE(rows.front().front().top, c.poolSize.y * 0.5f);

        // The next case makes a new canvas, so the old one is destroyed and a frame is run first.
        platform::Destroy(canvas->GetGameObject());
        Frames(1);
    }
}

TEST_F(CellPoolTest, CellsAreListedInSlotOrderWhileInTheirSlots) {
    MakeBoard();
    SetUpPool({"9", "5", "8"});
    // This is a copy, so it still lists all three cells after the removal below and can supply the
    // expected pointers.
    auto cells = pool->Cells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(dynamic_cast<MemberCell*>(cells[0])->Value(), "9");
    EXPECT_EQ(dynamic_cast<MemberCell*>(cells[2])->Value(), "8");
    pool->Remove(cells[1]);
    EXPECT_EQ(pool->Cells(), (std::vector<Cell*>{cells[0], cells[2]}));
}

TEST_F(CellPoolTest, RemoveLiftsTheCellToTheTopKeepingItsPlaceOnScreen) {
    MakeBoard();
    SetUpPool({"1", "2"});
    Cell* cell = CellAt(1);
    // Position is taken while the cell still hangs under its slot. Removal changes the parent, so
    // the cell stays put on screen only if its local position is worked out anew.
    const auto before = cell->Transform()->Position();
    pool->Remove(cell);
    EXPECT_EQ(cell->Transform()->Parent(), canvas->Transform());
    EXPECT_EQ(cell->Transform()->GetSiblingIndex(), canvas->Transform()->ChildCount() - 1);
    EXPECT_NEAR(cell->Transform()->Position().x, before.x, 1e-4);
    EXPECT_NEAR(cell->Transform()->Position().y, before.y, 1e-4);
    EXPECT_EQ(pool->Holders()[1]->GetCell(), nullptr);
    // An empty slot keeps its target, which is how it can be told apart as the home of the missing
    // cell.
    EXPECT_EQ(pool->Holders()[1]->TargetCell(), cell);

    // A cell in no slot is left where it is.
    pool->Remove(cell);
    EXPECT_EQ(cell->Transform()->Parent(), canvas->Transform());
    // Null has to be accepted quietly; there is nothing to compare, only the call returning.
    pool->Remove(nullptr);
}

TEST_F(CellPoolTest, ReturnedCellGoesToItsOwnSlotWithTheFreeLook) {
    MakeBoard();
    SetUpPool({"1", "2", "3"});
    Cell* first = CellAt(0);
    auto* third = CellAt(2);
    // Slot 0 is emptied as well, so a pool that simply used the first empty slot would put the
    // third cell in the wrong place.
    pool->Remove(first);
    pool->Remove(third);
    // Look and position are both spoiled on purpose, so the checks after Return can only pass if
    // it restores them.
    third->SetAesthetics("WRONG_FREE", false);
    third->Transform()->SetPosition({1, 2, 3});
    EXPECT_EQ(pool->GetHolderForCell(third), pool->Holders()[2].Get());
    EXPECT_NEAR(pool->GetPositionFor(third).x, pool->Holders()[2]->Transform()->Position().x, 1e-5);

    pool->Return(third);
    EXPECT_EQ(pool->Holders()[2]->GetCell(), third);
    EXPECT_EQ(pool->Holders()[0]->GetCell(), nullptr);
    EXPECT_EQ(third->Transform()->Parent(), pool->Holders()[2]->Transform());
    EXPECT_NEAR(third->Transform()->Position().x, pool->Holders()[2]->Transform()->Position().x, 1e-4);
    EXPECT_NEAR(third->Transform()->Position().y, pool->Holders()[2]->Transform()->Position().y, 1e-4);
    EXPECT_EQ(third->AestheticName(), "DEFAULT_FREE");
}

TEST_F(CellPoolTest, StrangerCellTakesTheFirstEmptySlotAndAFullPoolRefusesIt) {
    MakeBoard();
    SetUpPool({"1", "2"});
    // This cell was never part of the pool, so no slot has it as its target.
    auto* stranger = platform::Instantiate(BoardPrefabs::MemberCell(), canvas->GetGameObject())->GetComponent<Cell>();
    EXPECT_THROW(pool->GetHolderForCell(stranger), platform::InvalidOperationError);
    Cell* second = CellAt(1);
    pool->Remove(second);
    // Slot 1 still has the removed cell as its target, but that does not reserve it against a
    // stranger.
    EXPECT_EQ(pool->GetHolderForCell(stranger), pool->Holders()[1].Get());
}

TEST_F(CellPoolTest, EmptyPoolHasNoCellSizeAndResetRemovesEverySlot) {
    MakeBoard();
    EXPECT_THROW(pool->CellSize(), platform::InvalidOperationError);
    SetUpPool({"4", "6"});
    // These references turn false when their cell is destroyed, where a raw pointer would dangle.
    std::vector<platform::Ref<Cell>> cells{CellAt(0), CellAt(1)};
    pool->Remove(cells[0].Get());
    pool->ResetObject();
    EXPECT_TRUE(pool->Holders().empty());
    EXPECT_TRUE(pool->Cells().empty());
    // The slot and cell lists are empty at once, but the objects are looked for only after a
    // frame.
    Frames(1);
    EXPECT_FALSE(cells[1]);
    EXPECT_EQ(pool->Content()->ChildCount(), 0);
}

} // namespace

namespace {

// Each result lists slot indices in display order. For 12, 3, 7 the sorted answer is {1, 2, 0}:
// first slot 1 with 3, then slot 2 with 7, then slot 0 with 12.
TEST(CellPoolOrder, SortedDisplayIsAscendingByNumberAndLeavesTheRestInPlace) {
    struct Case {
        std::vector<std::string> values;
        bool sorted;
        std::vector<int> order;
    };
    const std::vector<Case> cases{
        {{"12", "3", "7"}, false, {0, 1, 2}},
        {{"12", "3", "7"}, true, {1, 2, 0}},
        {{"5", "5", "2", "40"}, true, {2, 0, 1, 3}},  // equal numbers keep their order
        {{"9", "+", "1", ""}, true, {2, 0, 1, 3}},    // what is not a number goes last, in place
        {{"100", "20", "3"}, true, {2, 1, 0}},        // by value, not by text
    };
    for (const auto& c : cases) {
        std::vector<Game::CellInfo> infos;
        for (const auto& v : c.values) infos.push_back({v});
        EXPECT_EQ(Game::CellPool::DisplayOrder(infos, c.sorted), c.order) << testing::PrintToString(c.values);
    }
}

TEST_F(CellPoolTest, SortingMovesTheSlotsNotTheCells) {
    MakeBoard({1000, 1000}, {1000, 330});
    SetUpPool({"30", "4", "17"});
    // Reads the position afresh on each call, so the same lambda serves before and after the
    // setting changes.
    auto x = [this](int slot) { return pool->Holders()[slot]->Transform()->AnchoredPosition().x; };
    EXPECT_LT(x(0), x(1));
    EXPECT_LT(x(1), x(2));
    // Takes effect on a pool that is already filled, with no new Setup and no frame in between.
    // The values 30, 4, 17 now read 4, 17, 30 from the left, which is slots 1, 2, 0.
    Game::PlayerLook::SetSortPool(true);
    EXPECT_LT(x(1), x(2));
    EXPECT_LT(x(2), x(0));
    for (int slot = 0; slot < 3; ++slot) ASSERT_NE(CellAt(slot), nullptr);
    // Slot numbers keep their cells; only the slots' places on screen have changed.
    EXPECT_EQ(CellAt(0)->Value(), "30");
    EXPECT_EQ(CellAt(1)->Value(), "4");
    Game::PlayerLook::SetSortPool(false);
    EXPECT_LT(x(0), x(1));
}

} // namespace
