// The moves of a level as undo, redo and the rewind to the last board
// without a wrong number use them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "progress/MoveHistory.h"

using namespace Game::Progress;

namespace {

// A board of "value@x" placements in one row, each in its own pool slot.
BoardSnapshot Board(const std::vector<std::string>& placements) {
    std::vector<BoardSnapshot::Placement> out;
    for (const auto& p : placements) {
        const auto at = p.find('@');
        out.push_back({static_cast<int>(out.size()), p.substr(0, at), {std::stoi(p.substr(at + 1)), 0}});
    }
    return BoardSnapshot(std::move(out));
}

// The solution of a row: 1 at x 0, 2 at x 1, 3 at x 2, and so on.
bool Clean(const BoardSnapshot& board) {
    for (const auto& p : board.Placements())
        if (p.value != std::to_string(p.at.x + 1)) return false;
    return true;
}

MoveHistory Played(const std::vector<std::vector<std::string>>& boards) {
    MoveHistory history;
    for (const auto& board : boards) history.Record(Board(board));
    return history;
}

TEST(MoveHistoryTest, UndoneMovesComeBackByRedoInTheirOrderUntilANewMove) {
    MoveHistory history = Played({{"1@0"}, {"1@0", "2@1"}, {"1@0", "2@1", "3@2"}});
    EXPECT_FALSE(history.CanRedo());
    history.Undo();
    history.Undo();
    EXPECT_EQ(history.Current(), Board({"1@0"}));
    EXPECT_EQ(history.RedoDepth(), 2);
    EXPECT_EQ(history.Redo(), Board({"1@0", "2@1"}));
    EXPECT_EQ(history.Redo(), Board({"1@0", "2@1", "3@2"}));
    EXPECT_FALSE(history.CanRedo());
    // Nothing to redo leaves the board as it is.
    EXPECT_EQ(history.Redo(), Board({"1@0", "2@1", "3@2"}));
    EXPECT_EQ(history.Depth(), 3);

    history.Undo();
    ASSERT_TRUE(history.CanRedo());
    // The same board again is no move and keeps what can be redone; another board drops it.
    EXPECT_FALSE(history.Record(Board({"1@0", "2@1"})));
    EXPECT_TRUE(history.CanRedo());
    EXPECT_TRUE(history.Record(Board({"1@0", "4@1"})));
    EXPECT_FALSE(history.CanRedo());
}

TEST(MoveHistoryTest, ResetAndAssignReplaceWhatCanBeRedone) {
    MoveHistory history = Played({{"1@0"}, {"1@0", "2@1"}});
    history.Undo();
    history.Reset(BoardSnapshot{});
    EXPECT_FALSE(history.CanRedo());
    history.Assign({BoardSnapshot{}, Board({"1@0"})}, {Board({"1@0", "2@1", "3@2"}), Board({"1@0", "2@1"})});
    EXPECT_EQ(history.RedoDepth(), 2);
    EXPECT_EQ(history.Redo(), Board({"1@0", "2@1"}));
    EXPECT_EQ(history.Redo(), Board({"1@0", "2@1", "3@2"}));
}

struct RewindCase {
    const char* name;
    std::vector<std::vector<std::string>> moves;
    int lastClean;
};

TEST(MoveHistoryTest, TheRewindFindsTheBoardJustBeforeTheMistakesThatAreStillThere) {
    const std::vector<RewindCase> cases{
        {"nothing wrong", {{"1@0"}, {"1@0", "2@1"}}, -1},
        {"nothing played", {}, -1},
        {"right, right, wrong, right, right", {{"1@0"}, {"1@0", "2@1"}, {"1@0", "2@1", "4@2"},
                                               {"1@0", "2@1", "4@2", "4@3"}, {"1@0", "2@1", "4@2", "4@3", "5@4"}}, 2},
        {"wrong from the first move", {{"2@0"}, {"2@0", "2@1"}}, 0},
        {"the last move is the wrong one", {{"1@0"}, {"1@0", "3@1"}}, 1},
        // A mistake taken back by the player does not count; the one after it does.
        {"a mistake mended, then another", {{"3@0"}, {}, {"1@0"}, {"1@0", "4@1"}, {"1@0", "4@1", "3@2"}}, 3},
        {"a wrong number moved to another wrong place", {{"1@0"}, {"1@0", "3@1"}, {"1@0", "3@3"}}, 1},
    };
    for (const auto& c : cases) {
        const MoveHistory history = Played(c.moves);
        EXPECT_EQ(history.LastCleanEntry(&Clean), c.lastClean) << c.name;
    }
}

} // namespace
