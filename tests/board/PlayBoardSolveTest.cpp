/*
 * Plays whole sample puzzles to the end, once by taps and once by drags, placing the solution
 * value in each blank. After every placement the board is settled and read back, and at the end
 * the looks, the pool, the focus and the log must all show a finished game.
 */
#include <gtest/gtest.h>

#include "PlayBoardTestSupport.h"

using namespace Game;

namespace {

struct SolveCase {
    int sample;
    bool byDrag;
};
void PrintTo(const SolveCase& c, std::ostream* out) {
    *out << "sample " << c.sample << (c.byDrag ? " by drags" : " by taps");
}

class PlayBoardSolveTest : public board_test::PlayBoardTest, public testing::WithParamInterface<SolveCase> {};

TEST_P(PlayBoardSolveTest, EveryBlankFilledByThePlayerCompletesThePuzzleOnce) {
    StartSample(GetParam().sample);
    const auto blanks = Blanks();
    for (std::size_t i = 0; i < blanks.size(); ++i) {
        // Checked before each placement, so completion may not be announced while a blank is still
        // open.
        EXPECT_EQ(completed, 0) << "before blank " << i;
        if (GetParam().byDrag) DragPlace(blanks[i]);
        else TapPlace(blanks[i]);
        EXPECT_EQ(ValueAt(blanks[i].coordinate.x, blanks[i].coordinate.y), blanks[i].value);
    }
    // Exactly one announcement, even where the last cell finishes several equations together.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(pool->Cells().empty());
    for (const auto& h : puzzleInfo.holders)
        EXPECT_EQ(LookAt(h.coordinate.x, h.coordinate.y), h.isFixed ? "SATISFY_FIXED" : "RIGHT_FREE")
            << h.coordinate.x << "," << h.coordinate.y;
    for (const auto& tile : grid->Tiles()) EXPECT_FALSE(tile->Highlight());
    EXPECT_FALSE(board.click->Focus());
    EXPECT_FALSE(board.drag->Focus());
    EXPECT_EQ(log.Texts(platform::LogLevel::Error), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Samples, PlayBoardSolveTest,
                         testing::Values(SolveCase{0, false}, SolveCase{0, true}, SolveCase{1, false}, SolveCase{1, true}),
                         [](const testing::TestParamInfo<SolveCase>& info) {
                             // Samples are counted from 1 in the test names, so sample 0 by taps
                             // becomes Sample1ByTaps.
                             return std::string("Sample") + std::to_string(info.param.sample + 1) +
                                    (info.param.byDrag ? "ByDrags" : "ByTaps");
                         });

} // namespace
