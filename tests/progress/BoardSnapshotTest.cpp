// Snapshots of a real play board: what they see while cells sit, fly and are
// carried, and a board put back from one in a fresh start of the level.
#include <gtest/gtest.h>

#include "board/PlayBoardTestSupport.h"
#include "progress/BoardSnapshot.h"
#include "progress/MoveHistory.h"

using namespace Game;
using Game::Progress::BoardSnapshot;
using Game::Progress::MoveHistory;

namespace {

// Drives a real play board with taps and drags, then compares what BoardSnapshot::Take reads from
// the live grid, pool and transporter with where the cells should be. A snapshot goes through JSON
// and back onto a level started anew, with Fits asked before Restore is called. The tests without
// the fixture build boards by hand and check the stored form, the level fingerprint, and how
// MoveHistory turns a stream of boards into moves. Equality of snapshots carries most of these
// checks, so a change to what counts as equal reaches nearly every test here.
class BoardSnapshotTest : public board_test::PlayBoardTest {
protected:
    void SetUp() override { StartSample(1); }
    // Reads the live board anew on each call and gives nothing while a cell is being carried. A
    // test that compares two moments has to keep the first result, because a later call sees the
    // later board.
    std::optional<BoardSnapshot> Take() const { return BoardSnapshot::Take(*grid, *pool, board.transporter.Get()); }
};

TEST_F(BoardSnapshotTest, SeesPlacedCellsByPoolSlotAndFlyingOnesWhereTheyGo) {
    const auto blanks = Blanks();
    ASSERT_GE(blanks.size(), 2u);
    // An untouched board still yields a snapshot, one without placements. That differs from no
    // snapshot at all, which means the board can't be described at the moment.
    ASSERT_TRUE(Take());
    EXPECT_TRUE(Take()->Empty());

    TapPlace(blanks[0]);
    const auto placed = Take();
    ASSERT_TRUE(placed);
    ASSERT_EQ(placed->Placements().size(), 1u);
    EXPECT_EQ(placed->Placements()[0].at, blanks[0].coordinate);
    EXPECT_EQ(placed->Placements()[0].value, blanks[0].value);

    // Mid-flight the cell already counts at its holder.
    const int slot = SlotOfValue(blanks[1].value);
    // Tapping the blank first and the pool slot second sends the cell off. Settle is left out on
    // purpose, so that the next snapshot is taken during the flight.
    Tap(PixelOf((*grid)[blanks[1].coordinate]));
    Tap(PixelOf(Slot(slot)));
    // Guards the point of the test: had the cell already landed, the checks below would pass
    // without showing anything about flights.
    ASSERT_TRUE(board.transporter->IsMoving(PoolCell(slot)));
    const auto flying = Take();
    ASSERT_TRUE(flying);
    EXPECT_EQ(flying->Where(slot), blanks[1].coordinate);
    Settle();
    // Landing changes nothing in the snapshot, because the flight was already recorded at its
    // destination. A caller that compares boards therefore sees one change per move and not two.
    EXPECT_EQ(*Take(), *flying);
}

TEST_F(BoardSnapshotTest, ACarriedCellLeavesTheBoardUnsettled) {
    const int slot = 0;
    const platform::Vector2 from = PixelOf(Slot(slot));
    Press(from);
    Frames(1);
    // Moves the pointer in four steps of 60 pixels, to offsets -60, -120, -180 and -240, with a
    // frame after each so that the input is handled step by step. The release below happens at the
    // last of these offsets.
    for (int i = 1; i <= 4; ++i) {
        Move(from + platform::Vector2{0, -60.0f * static_cast<float>(i)});
        Frames(1);
    }
    // A carried cell has no place to record yet, so Take gives nothing instead of a board without
    // that cell, which would look like a move.
    EXPECT_FALSE(Take());
    Release(from + platform::Vector2{0, -240});
    Frames(1);
    Settle();
    // Where the cell ended up isn't checked, only that the board can be described again once
    // nothing is held or flying.
    EXPECT_TRUE(Take());
}

TEST_F(BoardSnapshotTest, RestoredOnAFreshStartTheCellsAreWhereTheyWereWithTheirLooks) {
    // Replaces the level that SetUp started. The same sample is started again further down, so the
    // stored board meets a matching level.
    StartSample(0);
    const auto blanks = Blanks();
    TapPlace(blanks[0]);
    // A wrong number in the second blank, so both looks are seen.
    int wrong = -1;
    // Finds a slot whose cell has another value than the second blank wants. The slot emptied by
    // the placement above holds no cell, and GetCell is tested before ValueOf so that an empty
    // slot is never asked for its value.
    for (std::size_t i = 0; i < pool->Holders().size() && wrong < 0; ++i)
        if (Slot(static_cast<int>(i))->GetCell() && ValueOf(PoolCell(static_cast<int>(i))) != blanks[1].value)
            wrong = static_cast<int>(i);
    ASSERT_GE(wrong, 0);
    const std::string wrongValue = ValueOf(PoolCell(wrong));
    Tap(PixelOf((*grid)[blanks[1].coordinate]));
    Tap(PixelOf(Slot(wrong)));
    Settle();
    const auto before = Take();
    ASSERT_TRUE(before);
    // The looks are kept as strings, so they can still be compared after the level has been
    // started again.
    const std::string look0 = LookAt(blanks[0].coordinate.x, blanks[0].coordinate.y);
    const std::string look1 = LookAt(blanks[1].coordinate.x, blanks[1].coordinate.y);
    // Going through JSON makes the test cover the stored form as well; restoring the snapshot
    // object itself would hide anything lost in writing or reading.
    const nlohmann::json stored = before->ToJson();

    StartSample(0);
    Frames(2);
    const BoardSnapshot back = BoardSnapshot::FromJson(stored);
    // Restore is called only on a board that fits, so a mismatch stops the test here and not in
    // the middle of placing cells.
    ASSERT_TRUE(back.Fits(*grid, *pool));
    back.Restore(*grid, *pool, *controller);
    Settle();
    EXPECT_EQ(*Take(), *before);
    EXPECT_EQ(LookAt(blanks[0].coordinate.x, blanks[0].coordinate.y), look0);
    EXPECT_EQ(LookAt(blanks[1].coordinate.x, blanks[1].coordinate.y), look1);
    EXPECT_EQ(ValueAt(blanks[1].coordinate.x, blanks[1].coordinate.y), wrongValue);
    // If the right and the wrong number looked alike, the two comparisons above would pass even
    // for a restore that gave both cells the same look.
    EXPECT_NE(look0, look1);
}

TEST_F(BoardSnapshotTest, ABoardThatDoesNotFitTheLevelSaysWhy) {
    const auto blanks = Blanks();
    // Finds a holder whose cell is given by the level. It lies on the board but takes no cell from
    // the pool, which makes it a different case from a coordinate off the board.
    const auto given = std::find_if(puzzleInfo.holders.begin(), puzzleInfo.holders.end(),
                                    [](const HolderInfo& h) { return h.isFixed; });
    ASSERT_NE(given, puzzleInfo.holders.end());
    const std::string value0 = ValueOf(PoolCell(0));
    const std::string value1 = ValueOf(PoolCell(1));
    struct Case {
        const char* what;
        std::vector<BoardSnapshot::Placement> placements;
        std::string reason;
    };
    // Values come from the live pool, so each case is wrong in one respect only. If slot 0 holds
    // "4", the second case asks for "49" there, at a blank that would otherwise be accepted.
    const Case cases[] = {
        {"a slot the pool lacks", {{99, value0, blanks[0].coordinate}}, "no slot 99"},
        {"another value in the slot", {{0, value0 + "9", blanks[0].coordinate}}, "holds \"" + value0 + "\""},
        {"a given cell's place", {{0, value0, given->coordinate}}, "no blank"},
        {"off the board", {{0, value0, {40, 40}}}, "no blank"},
        {"two cells in one blank", {{0, value0, blanks[0].coordinate}, {1, value1, blanks[0].coordinate}}, "two cells"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(BoardSnapshot(c.placements).Fits(*grid, *pool, &why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
    // The counterpart to the cases: one of their placements without the error is accepted. It also
    // shows that the reason argument may be left out.
    EXPECT_TRUE(BoardSnapshot({{0, value0, blanks[0].coordinate}}).Fits(*grid, *pool));
}

TEST_F(BoardSnapshotTest, OfABoardThatDoesNotFitTheCellsThatDoAreKept) {
    const auto blanks = Blanks();
    ASSERT_GE(blanks.size(), 2u);
    const std::string value0 = ValueOf(PoolCell(0));
    const std::string value1 = ValueOf(PoolCell(1));
    const BoardSnapshot::Placement first{0, value0, blanks[0].coordinate};
    const BoardSnapshot::Placement second{1, value1, blanks[1].coordinate};
    struct Case {
        const char* what;
        std::vector<BoardSnapshot::Placement> placements;
        std::vector<BoardSnapshot::Placement> kept;
        std::string reason;
    };
    // A bad placement costs only itself. In the second case slots 0 and 1 both claim the first
    // blank; slot 0 keeps it, slot 1 is dropped and stays in the pool instead of being moved to
    // another blank.
    const Case cases[] = {
        {"everything fits", {first, second}, {first, second}, ""},
        {"two cells in one blank: the first slot stays", {first, {1, value1, blanks[0].coordinate}}, {first}, "two cells"},
        {"a slot the pool lacks", {first, {99, value0, blanks[1].coordinate}}, {first}, "no slot 99"},
        {"another value in the slot", {{0, value0 + "9", blanks[0].coordinate}, second}, {second}, "holds"},
        {"off the board", {{0, value0, {40, 40}}, second}, {second}, "no blank"},
    };
    for (const auto& c : cases) {
        std::string why;
        const BoardSnapshot kept = BoardSnapshot(c.placements).FittingPart(*grid, *pool, &why);
        EXPECT_EQ(kept, BoardSnapshot(c.kept)) << c.what;
        // What is kept must pass the full check on its own, so the result can be handed to Restore
        // directly.
        EXPECT_TRUE(kept.Fits(*grid, *pool)) << c.what;
        // The reason doubles as the sign that something was dropped: it stays empty when every
        // placement was kept.
        if (c.reason.empty()) {
            EXPECT_TRUE(why.empty()) << c.what << ": " << why;
        } else {
            EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        }
    }
}

TEST(BoardSnapshotJson, KeepsPlacementsAndRejectsOtherShapes) {
    const BoardSnapshot board({{3, "12", {1, 2}}, {0, "7", {4, 0}}});
    // Each placement is written as slot, value, x, y, ordered by slot and not by the order given:
    // slot 3 is passed first here but comes out second.
    EXPECT_EQ(board.ToJson(), nlohmann::json::parse(R"([[0,"7",4,0],[3,"12",1,2]])"));
    EXPECT_EQ(BoardSnapshot::FromJson(board.ToJson()), board);
    // In turn: an object where a list is expected, a placement without its y, and a value written
    // as a number instead of a string. Each must throw, not yield a partly filled board.
    for (const char* bad : {R"({"a":1})", R"([[0,"7",4]])", R"([[0,7,4,0]])"})
        EXPECT_ANY_THROW(BoardSnapshot::FromJson(nlohmann::json::parse(bad))) << bad;
}

TEST(BoardSnapshotFingerprint, ChangesWithTheBoardOfTheLevel) {
    const PuzzleInfo level = SamplePuzzleInfos::Infos()[1].Trim();
    PuzzleInfo moved = level;
    // Each copy differs from the level in a single property of its first holder: position, value,
    // or whether it is given. A fingerprint that ignored one of them would let a stored board be
    // matched to a changed level.
    moved.holders[0].coordinate.x += 1;
    PuzzleInfo revalued = level;
    revalued.holders[0].value += "1";
    PuzzleInfo reblanked = level;
    reblanked.holders[0].isFixed = !reblanked.holders[0].isFixed;
    // A second, separately built copy of the level gives the same fingerprint, so it depends on
    // the content and not on the object.
    EXPECT_EQ(BoardSnapshot::Fingerprint(level), BoardSnapshot::Fingerprint(SamplePuzzleInfos::Infos()[1].Trim()));
    for (const PuzzleInfo* other : {&moved, &revalued, &reblanked})
        EXPECT_NE(BoardSnapshot::Fingerprint(*other), BoardSnapshot::Fingerprint(level));
}

TEST(MoveHistoryTest, RecordsOnlyChangesAndUndoesBackToTheStart) {
    MoveHistory history;
    const BoardSnapshot one({{0, "1", {0, 0}}});
    const BoardSnapshot two({{0, "1", {0, 0}}, {1, "2", {2, 0}}});
    EXPECT_FALSE(history.CanUndo());
    // The history begins with the empty board as its current one, so recording an empty board is
    // no change.
    EXPECT_FALSE(history.Record(BoardSnapshot{}));
    EXPECT_TRUE(history.Record(one));
    EXPECT_FALSE(history.Record(one));
    EXPECT_TRUE(history.Record(two));
    // Depth counts moves, not boards: the start and the two recorded boards make three entries but
    // a depth of 2.
    EXPECT_EQ(history.Depth(), 2);
    EXPECT_EQ(history.Undo(), one);
    EXPECT_EQ(history.Undo(), BoardSnapshot{});
    EXPECT_FALSE(history.CanUndo());
    // Undo at the start has nothing to take back and returns the starting board again.
    EXPECT_EQ(history.Undo(), BoardSnapshot{});
    history.Assign({});
    // Even an empty list leaves a usable history of depth 0.
    EXPECT_EQ(history.Depth(), 0);
}

// Boards seen while cells fly are provisional: the settled board decides.
TEST(MoveHistoryTest, AProvisionalMoveIsReplacedOrWithdrawnUntilTheBoardSettles) {
    using Change = MoveHistory::Change;
    const BoardSnapshot start;
    const BoardSnapshot a({{0, "1", {0, 0}}});
    const BoardSnapshot b({{1, "2", {0, 0}}});
    const BoardSnapshot ab({{0, "1", {0, 0}}, {1, "2", {2, 0}}});
    struct Step {
        BoardSnapshot board;
        bool settled;
        Change change;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<BoardSnapshot> entries;
        bool provisional;
    };
    // The last case traced: a settles as a move, ab is added provisionally, then a is seen again.
    // That equals the entry before the provisional one, so ab is withdrawn, and a stays settled
    // although it was seen in flight. The next board, b, is therefore added after a and doesn't
    // replace it.
    const Case cases[] = {
        {"a flight that lands where it went", {{a, false, Change::Added}, {a, true, Change::None}}, {start, a}, false},
        {"a flight bumped by a drop on its blank",
         {{a, false, Change::Added}, {b, false, Change::Replaced}, {b, true, Change::None}}, {start, b}, false},
        {"a flight that ends back in the pool", {{a, false, Change::Added}, {start, true, Change::Withdrawn}}, {start}, false},
        {"two overlapping moves are one", {{a, false, Change::Added}, {ab, false, Change::Replaced}, {ab, true, Change::None}},
         {start, ab}, false},
        {"still flying", {{a, true, Change::Added}, {ab, false, Change::Added}}, {start, a, ab}, true},
        {"settled moves each count", {{a, true, Change::Added}, {ab, true, Change::Added}, {a, true, Change::Added}},
         {start, a, ab, a}, false},
        {"a withdrawn move leaves the one before it settled",
         {{a, true, Change::Added}, {ab, false, Change::Added}, {a, false, Change::Withdrawn}, {b, true, Change::Added}},
         {start, a, b}, false},
    };
    for (const auto& c : cases) {
        MoveHistory history;
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(history.Record(c.steps[i].board, c.steps[i].settled), c.steps[i].change) << c.what << ", step " << i;
        EXPECT_EQ(history.Entries(), c.entries) << c.what;
        EXPECT_EQ(history.Provisional(), c.provisional) << c.what;
    }
}

TEST(MoveHistoryTest, AnUndoConfirmsTheBoardAndAStoredListDropsRepeats) {
    MoveHistory history;
    const BoardSnapshot a({{0, "1", {0, 0}}});
    const BoardSnapshot b({{1, "2", {0, 0}}});
    history.Record(a, true);
    history.Record(b, false);
    EXPECT_EQ(history.Undo(), a);
    // Undo removed the provisional b, and the board it returns counts as settled.
    EXPECT_FALSE(history.Provisional());
    // The next board seen is a move of its own, not a replacement of the undone one.
    EXPECT_EQ(history.Record(b, false), MoveHistory::Change::Added);
    history.Assign({BoardSnapshot{}, a, a, b, b, BoardSnapshot{}});
    // Only neighbouring repeats collapse. The closing empty board stays, although it equals the
    // first, because it follows b.
    EXPECT_EQ(history.Entries(), (std::vector<BoardSnapshot>{BoardSnapshot{}, a, b, BoardSnapshot{}}));
    EXPECT_FALSE(history.Provisional());
}

} // namespace
