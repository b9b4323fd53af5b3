/*
 * Drives a sample board with a seeded stream of input and compares its state with records taken
 * before play began. SetUp stores the movable cells, the given cells with their holders, and the
 * sorted values of the puzzle; CheckInvariants holds the live board against them. The test body
 * plays its random steps, then releases the pointer, lets the board settle and has hints fill in
 * the rest. One generator feeds the actions, the pixels and Pick, so adding or reordering a single
 * draw changes the whole run after it.
 */
#include <gtest/gtest.h>

#include <random>

#include "PlayBoardTestSupport.h"

using namespace Game;
using platform::Vector2;

namespace {

// Thousands of random presses, moves, releases, pauses and hints on a sample
// puzzle. After every frame each movable cell is in exactly one place (its
// pool slot, one board holder, a flight, or under the finger), the given cells
// have not moved, and nothing was logged as an error. At the end hints alone
// finish the puzzle from wherever play left it.
class RandomPlayTest : public board_test::PlayBoardTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        StartSample(GetParam());
        for (const auto& slot : pool->Holders()) cells.emplace_back(slot->TargetCell());
        for (const auto& tile : grid->Tiles())
            if (tile->FixedItem()) given.push_back({tile.Get(), tile->Item()});
        // Sorted here and again in CheckInvariants, so the two lists compare as multisets: equal
        // values may trade places, but none may vanish, appear or change.
        expectedValues = puzzleInfo.Cells();
        std::sort(expectedValues.begin(), expectedValues.end());
    }

    Vector2 RandomPixel() {
        std::uniform_int_distribution<int> kind(0, 3);
        switch (kind(random)) {
        case 0: return PixelOf(cells[Pick(cells.size())].Get());
        case 1: return PixelOf(grid->Tiles()[Pick(grid->Tiles().size())].Get());
        case 2: return DropPixelFor(grid->Tiles()[Pick(grid->Tiles().size())].Get());
        default: {
            std::uniform_real_distribution<float> x(0, 1080), y(0, 1920);
            return {x(random), y(random)};
        }
        }
    }
    // n must be at least 1, because n - 1 would wrap round to the largest size_t for 0.
    std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); }

    void CheckInvariants(int step) {
        std::vector<std::string> values;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            Cell* cell = cells[i].Get();
            ASSERT_NE(cell, nullptr) << "step " << step << ": cell " << i << " was destroyed";
            // Counts over all four kinds of place, so 0 means the cell got lost and 2 means that
            // one place failed to let go when another took it.
            int places = 0;
            for (const auto& slot : pool->Holders())
                if (slot->GetCell() == cell) {
                    ++places;
                    EXPECT_EQ(Member(cell)->AestheticName(), "DEFAULT_FREE") << "step " << step;
                }
            for (const auto& tile : grid->Tiles())
                if (tile->Item() == cell) {
                    ++places;
                    EXPECT_FALSE(tile->FixedItem()) << "step " << step;
                    EXPECT_EQ(cell->Holder(), tile.Get()) << "step " << step;
                }
            if (board.transporter->IsMoving(cell)) ++places;
            if (board.drag->DragCell() == cell) ++places;
            ASSERT_EQ(places, 1) << "step " << step << ": cell " << i << " (" << ValueOf(cell) << ")";
            values.push_back(ValueOf(cell));
        }
        std::sort(values.begin(), values.end());
        ASSERT_EQ(values, expectedValues) << "step " << step;
        for (const auto& [holder, cell] : given) {
            ASSERT_EQ(holder->Item(), cell) << "step " << step;
            ASSERT_EQ(cell->Holder(), holder) << "step " << step;
            ASSERT_EQ(cell->Transform()->Parent(), holder->Transform()) << "step " << step;
        }
        ASSERT_EQ(log.Texts(platform::LogLevel::Error), std::vector<std::string>{}) << "step " << step;
    }

    std::mt19937 random{20261222};
    // Held by Ref so that a cell destroyed during play reads as null in CheckInvariants instead of
    // dangling.
    std::vector<platform::Ref<Cell>> cells;
    std::vector<std::pair<CellHolder*, Cell*>> given;
    std::vector<std::string> expectedValues;
};

TEST_P(RandomPlayTest, EveryCellIsAlwaysInExactlyOnePlace) {
    constexpr int STEPS = 3000;
    std::uniform_int_distribution<int> action(0, 99);
    Vector2 at{540, 960};
    for (int step = 0; step < STEPS; ++step) {
        // Out of 100 rolls, 30 press, 30 move, 25 release, 12 wait for 1 to 20 frames and 3 ask
        // for a hint. A hint roll while one is already running just passes a frame.
        const int a = action(random);
        int frames = 1;
        if (a < 30) {
            at = RandomPixel();
            Press(at);
        } else if (a < 60) {
            at = RandomPixel();
            Move(at);
        } else if (a < 85) {
            Release(at);
        } else if (a < 97) {
            frames = 1 + static_cast<int>(Pick(20));
        } else if (!board.hints->IsHinting()) {
            board.hints->StartRoutine(board.hints->ShowHint());
        }
        for (int f = 0; f < frames; ++f) {
            Frames(1);
            CheckInvariants(step);
            // A failed ASSERT leaves only CheckInvariants, so the loop has to stop itself or it
            // would repeat the same failure for thousands of frames.
            if (HasFatalFailure()) return;
        }
    }

    // Play may end with a cell under the finger or in flight; both must be over before the hints
    // start from a board at rest.
    Release(at);
    Settle();
    CheckInvariants(STEPS);
    EXPECT_EQ(board.transporter->MovingCount(), 0u);
    // The cap of two hints per cell ends the loop if hints stop making progress; the nullopt check
    // after it tells that apart from a finished puzzle.
    for (int hint = 0; hint < 2 * static_cast<int>(cells.size()) && board.hints->GetTargetCoordinate(); ++hint) {
        board.hints->StartRoutine(board.hints->ShowHint());
        Settle();
        CheckInvariants(STEPS + hint);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(board.hints->GetTargetCoordinate(), std::nullopt);
    EXPECT_GE(completed, 1);
    for (const auto& h : puzzleInfo.holders) EXPECT_EQ(ValueAt(h.coordinate.x, h.coordinate.y), h.value);
}

INSTANTIATE_TEST_SUITE_P(Samples, RandomPlayTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Sample" + std::to_string(info.param + 1);
                         });

} // namespace
