#include <gtest/gtest.h>

#include <vector>

#include "board/MemberCell.h"
#include "board/PoolCellHolder.h"
#include "platform/Errors.h"
#include "BoardTestSupport.h"

using namespace Game;
using platform::Vector2;

namespace {

class CellPoolTest : public board_test::BoardTest {
protected:
    void SetUpPool(std::vector<std::string> values) {
        std::vector<CellInfo> infos;
        for (auto& v : values) infos.push_back(CellInfo{v});
        pool->Setup(infos);
    }
    MemberCell* CellAt(int slot) { return dynamic_cast<MemberCell*>(pool->Holders()[slot]->GetCell()); }
};

struct LayoutCase {
    int count;
    float side;
    std::vector<float> xs;  // centres of the first slots of the top row
    float topRowY;
};

TEST_F(CellPoolTest, SlotsFitThePoolAndTheBlockIsCentred) {
    const std::vector<LayoutCase> cases{
        {5, 100, {80, 190, 300, 410, 520}, -100},
        {8, 58.75f, {}, -65.625f},  // an (8, 2) block: every cell in the top row
        {2, 110, {120, 240}, -100}, // a (4, 1) block with the side capped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " cells");
        MakeBoard({1000, 1000}, {600, 200});
        SetUpPool(std::vector<std::string>(c.count, "1"));
        ASSERT_EQ(pool->Holders().size(), static_cast<std::size_t>(c.count));
        EXPECT_NEAR(pool->CellSize(), c.side, 1e-3);
        for (int i = 0; i < c.count; ++i) {
            auto* slot = pool->Holders()[i].Get();
            EXPECT_EQ(slot->GetGameObject()->Name(), "Holder");
            EXPECT_NEAR(slot->Size(), c.side, 1e-3);
            EXPECT_NEAR(slot->Transform()->Size().x, c.side, 1e-3);
            EXPECT_EQ(slot->Transform()->AnchorMin(), (Vector2{0, 1}));
            EXPECT_NEAR(slot->Transform()->AnchoredPosition().y, c.topRowY, 1e-3);
            if (i < static_cast<int>(c.xs.size())) {
                EXPECT_NEAR(slot->Transform()->AnchoredPosition().x, c.xs[i], 1e-3);
            }
            MemberCell* cell = CellAt(i);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(slot->TargetCell(), cell);
            EXPECT_NEAR(cell->Size(), c.side, 1e-3);
            EXPECT_EQ(cell->AestheticName(), "DEFAULT_FREE");
            EXPECT_EQ(cell->Holder(), nullptr);
        }
        platform::Destroy(canvas->GetGameObject());
        Frames(1);
    }
}

TEST_F(CellPoolTest, CellsAreListedInSlotOrderWhileInTheirSlots) {
    MakeBoard();
    SetUpPool({"9", "5", "8"});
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
    const auto before = cell->Transform()->Position();
    pool->Remove(cell);
    EXPECT_EQ(cell->Transform()->Parent(), canvas->Transform());
    EXPECT_EQ(cell->Transform()->GetSiblingIndex(), canvas->Transform()->ChildCount() - 1);
    EXPECT_NEAR(cell->Transform()->Position().x, before.x, 1e-4);
    EXPECT_NEAR(cell->Transform()->Position().y, before.y, 1e-4);
    EXPECT_EQ(pool->Holders()[1]->GetCell(), nullptr);
    EXPECT_EQ(pool->Holders()[1]->TargetCell(), cell);

    // A cell in no slot is left where it is.
    pool->Remove(cell);
    EXPECT_EQ(cell->Transform()->Parent(), canvas->Transform());
    pool->Remove(nullptr);
}

TEST_F(CellPoolTest, ReturnedCellGoesToItsOwnSlotWithTheFreeLook) {
    MakeBoard();
    SetUpPool({"1", "2", "3"});
    Cell* first = CellAt(0);
    auto* third = CellAt(2);
    pool->Remove(first);
    pool->Remove(third);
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
    auto* stranger = platform::Instantiate(BoardPrefabs::MemberCell(), canvas->GetGameObject())->GetComponent<Cell>();
    EXPECT_THROW(pool->GetHolderForCell(stranger), platform::InvalidOperationError);
    Cell* second = CellAt(1);
    pool->Remove(second);
    EXPECT_EQ(pool->GetHolderForCell(stranger), pool->Holders()[1].Get());
}

TEST_F(CellPoolTest, EmptyPoolHasNoCellSizeAndResetRemovesEverySlot) {
    MakeBoard();
    EXPECT_THROW(pool->CellSize(), platform::InvalidOperationError);
    SetUpPool({"4", "6"});
    std::vector<platform::Ref<Cell>> cells{CellAt(0), CellAt(1)};
    pool->Remove(cells[0].Get());
    pool->ResetObject();
    EXPECT_TRUE(pool->Holders().empty());
    EXPECT_TRUE(pool->Cells().empty());
    Frames(1);
    EXPECT_FALSE(cells[1]);
    EXPECT_EQ(pool->Content()->ChildCount(), 0);
}

} // namespace
