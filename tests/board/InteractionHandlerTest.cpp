/*
 * Plays the two ways of moving a cell, tapping and dragging, through the input queue of a whole
 * board. A tap on a holder gives it the focus and a tap on a pool cell then sends that cell there;
 * a drag carries the cell and drops it on the holder it is over. Queued input takes effect only as
 * frames run, and a dropped or sent cell still has to fly. Tests therefore look at focus and
 * events right after a gesture, and at the final places after Settle.
 */
#include <gtest/gtest.h>

#include "PlayBoardTestSupport.h"

using namespace Game;
using platform::Vector2;

namespace {

// Each test starts on the sample whose blanks are (2, 2), which wants the 2, and (4, 2), which
// wants the 10. The 2 starts in slot 0 and the 10 in slot 1.
class InteractionHandlerTest : public board_test::PlayBoardTest {
protected:
    void SetUp() override { StartSample(1); }
    // Asks both the slot's own record and the transform parent, so a cell that is booked in the
    // slot but still attached elsewhere does not count.
    bool InSlot(int slot, Cell* cell) const {
        return Slot(slot)->GetCell() == cell && cell->Transform()->Parent() == Slot(slot)->Transform();
    }
    // Presses the cell and moves the pointer a little, so a drag is under way.
    void PickUp(const platform::Component* cell) {
        const Vector2 p = PixelOf(cell);
        Press(p);
        Frames(1);
        Move(p + Vector2{0, 20});
        Frames(5);
    }
    int CountOf(const std::vector<std::string>& sounds, const char* clip) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }
};

TEST_F(InteractionHandlerTest, TapABlankThenAPoolCellSendsTheCellWithTheSound) {
    Cell* two = PoolCell(0);
    Tap(PixelOf(H(2, 2)));
    EXPECT_TRUE(H(2, 2)->Highlight());
    EXPECT_TRUE(board.click->Focus());
    EXPECT_EQ(board.click->HighlightedHolder(), H(2, 2));
    EXPECT_TRUE(board.detector->DetectClickOnPoolCell());
    TakeSounds();

    Tap(PixelOf(Slot(0)));
    EXPECT_EQ(CountOf(TakeSounds(), ADD_CLIP), 1);
    // The flight lasts 0.1 seconds, about six frames, so one frame after the tap the cell is still
    // on its way. Highlight and focus are already gone: they end at the launch, not at the
    // landing.
    EXPECT_TRUE(board.transporter->IsMoving(two));
    EXPECT_FALSE(H(2, 2)->Highlight());
    EXPECT_FALSE(board.click->Focus());
    EXPECT_FALSE(board.detector->DetectClickOnPoolCell());
    Settle();
    EXPECT_EQ(H(2, 2)->Item(), two);
    EXPECT_EQ(two->Transform()->Parent(), H(2, 2)->Transform());
    EXPECT_FLOAT_EQ(two->Size(), H(2, 2)->Size().x);
    EXPECT_EQ(board.click->HighlightedHolder(), nullptr);
}

TEST_F(InteractionHandlerTest, APoolTapWithNoFocusDoesNothing) {
    Tap(PixelOf(Slot(0)));
    Settle();
    EXPECT_TRUE(InSlot(0, PoolCell(0)));
    EXPECT_EQ(H(2, 2)->Item(), nullptr);
}

TEST_F(InteractionHandlerTest, TapAFilledHolderThenAPoolCellSwapsThem) {
    Cell* two = PoolCell(0);
    Cell* ten = PoolCell(1);
    TapPlace({{2, 2}, "2", false});
    Tap(PixelOf(two));
    EXPECT_EQ(board.click->HighlightedHolder(), H(2, 2));
    EXPECT_TRUE(two->Highlight());
    Tap(PixelOf(Slot(1)));
    Settle();
    EXPECT_EQ(H(2, 2)->Item(), ten);
    EXPECT_TRUE(InSlot(0, two));
    EXPECT_FALSE(two->Highlight());
    // Back in the pool the cell wears the plain free look, whatever it showed on the board.
    EXPECT_EQ(Member(two)->AestheticName(), "DEFAULT_FREE");
}

TEST_F(InteractionHandlerTest, TappingAnotherBlankMovesTheFocus) {
    int focusStarts = 0;
    board.click->BeforeFocusStarted.Subscribe([&](InteractionHandler*) { ++focusStarts; });
    Tap(PixelOf(H(2, 2)));
    Tap(PixelOf(H(4, 2)));
    // Moving the focus from one blank to another is no new start, so the event fires once for both
    // taps.
    EXPECT_EQ(focusStarts, 1);
    EXPECT_FALSE(H(2, 2)->Highlight());
    EXPECT_TRUE(H(4, 2)->Highlight());
    EXPECT_EQ(board.click->HighlightedHolder(), H(4, 2));
    // A second tap on the focused blank keeps the focus; it does not switch it off.
    Tap(PixelOf(H(4, 2)));
    EXPECT_EQ(board.click->HighlightedHolder(), H(4, 2));
    // Given cells and squares outside the puzzle take no focus.
    Tap(PixelOf(H(2, 0)));
    Tap(PixelOf(H(0, 0)));
    EXPECT_EQ(board.click->HighlightedHolder(), H(4, 2));
}

TEST_F(InteractionHandlerTest, StartingADragEndsTheClickFocus) {
    int focusEnds = 0;
    board.click->AfterFocusEnded.Subscribe([&](InteractionHandler*) { ++focusEnds; });
    Tap(PixelOf(H(2, 2)));
    // Picking up a pool cell must not count as the tap that would send it to the focused blank.
    PickUp(PoolCell(1));
    EXPECT_FALSE(H(2, 2)->Highlight());
    EXPECT_FALSE(board.click->Focus());
    EXPECT_EQ(focusEnds, 1);
    EXPECT_TRUE(board.drag->Focus());
    EXPECT_EQ(board.drag->DragCell(), PoolCell(1));
    EXPECT_FALSE(board.detector->DetectClickOnPoolCell());
    Release({100, 100});
    Settle();
    EXPECT_TRUE(InSlot(1, PoolCell(1)));
}

TEST_F(InteractionHandlerTest, TheCarriedCellRisesAboveTheFingerAndGrowsToThePoolSize) {
    Cell* two = PoolCell(0);
    Tap(PixelOf(H(2, 2)));
    Cell* given = H(2, 0)->Item();
    PickUp(two);
    const auto pointer = platform::Canvas::WorldAt(canvas->GetGameObject(), Input().PointerPosition());
    EXPECT_NEAR(two->Transform()->Position().x, pointer.x, 1e-4);
    // The cell floats one world unit above the finger. DropPixelFor makes up for this by aiming
    // the finger one unit lower than the holder.
    EXPECT_NEAR(two->Transform()->Position().y, pointer.y + 1, 1e-4);
    EXPECT_FLOAT_EQ(two->Size(), pool->CellSize());
    EXPECT_TRUE(two->Highlight());
    EXPECT_EQ(given->Holder(), H(2, 0));
}

struct DropCase {
    const char* name;
    platform::Vector2Int target; // where the carried cell is held when released
    bool placed;
};
// Lets the test framework print a case by its name instead of its raw bytes.
void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }

class DropTest : public InteractionHandlerTest, public testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, ACellDroppedOverAMovableHolderGoesInElseBackToItsSlot) {
    Cell* two = PoolCell(0);
    CellHolder* target = H(GetParam().target.x, GetParam().target.y);
    TakeSounds();
    Drag(PixelOf(two), DropPixelFor(target));
    EXPECT_TRUE(log.Contains("Drag Ended"));
    // One frame after the release the target is already let go, while the cell may still be
    // flying.
    EXPECT_EQ(board.drag->SnippingHolder(), nullptr);
    EXPECT_FALSE(target->Highlight());
    Settle();
    if (GetParam().placed) EXPECT_EQ(target->Item(), two);
    else EXPECT_TRUE(InSlot(0, two));
    // Drops are silent; the add sound belongs to cells sent by a tap or a hint.
    EXPECT_EQ(CountOf(TakeSounds(), ADD_CLIP), 0);
    EXPECT_FALSE(two->Highlight());
    EXPECT_FALSE(board.drag->Focus());
}

INSTANTIATE_TEST_SUITE_P(Targets, DropTest,
                         testing::Values(DropCase{"Blank", {2, 2}, true}, DropCase{"OtherBlank", {4, 2}, true},
                                         DropCase{"GivenCell", {2, 0}, false},
                                         DropCase{"OutsideThePuzzle", {0, 0}, false}),
                         [](const testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

TEST_F(InteractionHandlerTest, DroppingOntoAFilledHolderSwapsAndAnnouncesTheRemovalFirst) {
    Cell* two = PoolCell(0);
    Cell* ten = PoolCell(1);
    DragPlace({{2, 2}, "2", false});
    // Subscribed after the 2 is in place, so only the swap is recorded.
    std::vector<std::string> events;
    controller->RemovedCell.Subscribe([&](Cell* c, CellHolder*) { events.push_back("removed " + ValueOf(c)); });
    controller->AddedCell.Subscribe([&](Cell* c) { events.push_back("added " + ValueOf(c)); });
    Drag(PixelOf(ten), DropPixelFor(H(2, 2)));
    // The removal is announced at the drop and the addition only when the 10 lands, so one frame
    // later the list holds a single entry.
    EXPECT_EQ(events, std::vector<std::string>{"removed 2"});
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{"removed 2", "added 10"}));
    EXPECT_EQ(H(2, 2)->Item(), ten);
    EXPECT_TRUE(InSlot(0, two));
}

TEST_F(InteractionHandlerTest, ABoardCellCanBeCarriedToAnotherBlankOrOffTheBoard) {
    Cell* two = PoolCell(0);
    DragPlace({{2, 2}, "2", false});
    Drag(PixelOf(two), DropPixelFor(H(4, 2)));
    Settle();
    EXPECT_EQ(H(2, 2)->Item(), nullptr);
    EXPECT_EQ(H(4, 2)->Item(), two);
    // Dropped off the board, the 2 goes home to pool slot 0 and not to the blank it was lifted
    // from.
    Drag(PixelOf(two), {100, 100});
    Settle();
    EXPECT_TRUE(InSlot(0, two));
    EXPECT_EQ(H(4, 2)->Item(), nullptr);
}

TEST_F(InteractionHandlerTest, AReleaseDuringThePickUpSendsTheCellBack) {
    Cell* two = PoolCell(0);
    Press(PixelOf(two));
    Frames(1);
    Move(DropPixelFor(H(2, 2)));
    // Move and release are queued with no frame between them, one frame after the press. The
    // pick-up, which other tests give five frames, is not finished, so even a release over a free
    // blank places nothing.
    Release(DropPixelFor(H(2, 2)));
    Frames(1);
    Settle();
    EXPECT_TRUE(InSlot(0, two));
    EXPECT_EQ(H(2, 2)->Item(), nullptr);
}

TEST_F(InteractionHandlerTest, AFlyingCellCannotBePickedUp) {
    Cell* two = PoolCell(0);
    Drag(PixelOf(two), DropPixelFor(H(2, 2)));
    ASSERT_TRUE(board.transporter->IsMoving(two));
    PickUp(two);
    // The press came during the flight, and it does not turn into a drag later although PickUp
    // holds the finger down for five more frames.
    EXPECT_EQ(board.drag->DragCell(), nullptr);
    Release(PixelOf(two));
    Settle();
    EXPECT_EQ(H(2, 2)->Item(), two);
    EXPECT_TRUE(log.Texts(platform::LogLevel::Error).empty());
}

TEST_F(InteractionHandlerTest, ARestartWhileCellsFlyOrAreCarriedLeavesNothingOfTheOldLevel) {
    // These references turn false once their cell is destroyed, which a plain pointer could not
    // show.
    platform::Ref<Cell> flying = PoolCell(0);
    platform::Ref<Cell> carried = PoolCell(1);
    Drag(PixelOf(flying.Get()), DropPixelFor(H(2, 2)));
    PickUp(carried.Get());
    ASSERT_TRUE(board.transporter->IsMoving(flying.Get()));
    ASSERT_EQ(board.drag->DragCell(), carried.Get());

    // The board object is kept and only gets a new puzzle, so flights and the drag of the old
    // level must be stopped by the restart itself.
    StartSample(1);
    // The finger is still down from the old level; letting go over a blank must drop nothing
    // there.
    Release(DropPixelFor(H(4, 2)));
    Settle();
    EXPECT_FALSE(flying);
    EXPECT_FALSE(carried);
    // A tile has a cell exactly when it is a given one, so no old cell landed in a blank.
    for (const auto& tile : grid->Tiles()) EXPECT_EQ(tile->Item() != nullptr, tile->FixedItem());
    EXPECT_EQ(pool->Cells().size(), 2u);
    EXPECT_FALSE(board.drag->Focus());
    EXPECT_EQ(log.Texts(platform::LogLevel::Error), std::vector<std::string>{});
    // The new level plays as usual.
    TapPlace({{2, 2}, "2", false});
    EXPECT_EQ(ValueAt(2, 2), "2");
}

class DragTieTest : public board_test::PlayBoardTest {};

TEST_F(DragTieTest, BetweenTwoHoldersTheEarlierInTileOrderIsChosen) {
    StartSample(0);
    // (3, 2) and (2, 3) are diagonal neighbours; their midpoint is within reach of both.
    CellHolder* upper = H(3, 2);
    CellHolder* lower = H(2, 3);
    // Both drop pixels already include the lift of the carried cell, so their average puts the
    // cell itself at the midpoint.
    const Vector2 drop = (DropPixelFor(upper) + DropPixelFor(lower)) * 0.5f;
    const int slot = SlotOfValue("5");
    Cell* five = PoolCell(slot);
    Press(PixelOf(five));
    Frames(1);
    Move(drop);
    Frames(6);
    // The distances are equal, so order decides: (3, 2) comes before (2, 3) because rows are
    // counted first.
    EXPECT_EQ(board.drag->SnippingHolder(), upper);
    EXPECT_TRUE(upper->Highlight());
    EXPECT_FALSE(lower->Highlight());
    Release(drop);
    Frames(1);
    Settle();
    EXPECT_EQ(upper->Item(), five);
    EXPECT_FALSE(upper->Highlight());
}

} // namespace
