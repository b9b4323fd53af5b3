/*
 * Checks how cells fly between the pool and the board, and how the board scrolls to bring tiles
 * into view. The flight tests start the transporter's routines, step frames and compare position,
 * size and landing place. The scroller tests set normalized positions, where 1 is the top of the
 * content and 0 the bottom, and compare world rectangles of tiles and viewport. Flight time and
 * curve are read from the tweens table, so a test sets them before it launches a cell.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayBoardTestSupport.h"
#include "board/BoardScroller.h"
#include "platform/ui/ScrollRect.h"

using namespace Game;
using platform::Vector2;
using platform::Vector3;

namespace {

class TransportTest : public board_test::PlayBoardTest {
protected:
    void SetUp() override { StartSample(1); }
    void SetFlightTime(float time) {
        // The straight line from (0, 0) to (1, 1) makes progress proportional to time, which the
        // frame counts below depend on.
        for (const char* key : {"CELL_ADD_TO", "CELL_RETURN"})
            tweens->Set(key, Tovak::Presets::TweenInfo{platform::AnimationCurve::Linear(0, 0, 1, 1), time});
    }
    // Takes the cell out of its slot and starts its flight to the holder.
    Cell* Launch(int slot, platform::Vector2Int to, bool sound) {
        Cell* cell = PoolCell(slot);
        pool->Remove(cell);
        board.transporter->StartRoutine(board.transporter->AddTo(cell, to, ICellTransporter::AddConfig{sound}));
        return cell;
    }
    static float Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }
};

struct FlightCase {
    float time;
    int flightFrames; // frames after the start frame until the cell is over the holder
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of FlightCase;
// without it a failing parameter is printed as raw bytes.
void PrintTo(const FlightCase& c, std::ostream* out) { *out << "flight time " << c.time; }

class FlightTimingTest : public TransportTest, public testing::WithParamInterface<FlightCase> {};

TEST_P(FlightTimingTest, TheCellFliesThenResizesForASixthOfASecondThenLands) {
    SetFlightTime(GetParam().time);
    int addedAt = -1;
    int frame = 0;
    // The frame number is raised before the frame runs, so an event fired inside a frame records
    // that frame's own number.
    controller->AddedCell.Subscribe([&](Cell*) { addedAt = frame; });
    const Vector3 target = H(2, 2)->Transform()->Position();
    Cell* two = Launch(0, {2, 2}, false);
    const float startSize = two->Size();
    // A flight of zero time is already over the holder when Launch returns, which counts as frame
    // 0.
    int arrivedAt = Near(two->Transform()->Position(), target) < 1e-5f ? 0 : -1;
    float lastSize = startSize;
    // The limit of 100 frames keeps a flight that never lands from hanging the test; addedAt then
    // stays -1 and the timing check fails.
    while (addedAt < 0 && frame < 100) {
        ++frame;
        Frames(1);
        if (arrivedAt < 0 && Near(two->Transform()->Position(), target) < 1e-5f) arrivedAt = frame;
        // The size must hold still only while the cell flies. From the arrival frame on the resize
        // has begun, and just the shrinking is checked.
        if (arrivedAt < 0) {
            EXPECT_FLOAT_EQ(two->Size(), startSize) << frame;
        }
        EXPECT_LE(two->Size(), lastSize + 1e-4f) << "the pool cell shrinks to the board's side";
        lastSize = two->Size();
    }
    EXPECT_EQ(arrivedAt, GetParam().flightFrames);
    // The resize runs 10 steps of 1/60 s at 6 units a second; its first step is the flight's last frame.
    EXPECT_EQ(addedAt - arrivedAt, 9);
    EXPECT_EQ(H(2, 2)->Item(), two);
    EXPECT_FLOAT_EQ(two->Size(), H(2, 2)->Size().x);
    EXPECT_FALSE(board.transporter->IsMoving(two));
}

// At 60 frames a second 0.1 s takes six steps. The first falls in the start frame, so the cell
// arrives in frame 5 and lands 9 frames later, in frame 14.
INSTANTIATE_TEST_SUITE_P(Times, FlightTimingTest, testing::Values(FlightCase{0, 0}, FlightCase{0.1f, 5}));

TEST_F(TransportTest, ThePlacementSoundPlaysAtTheStartWhenAskedAndSoundEffectsAreOn) {
    struct Case {
        bool asked;
        bool soundOn;
        int plays;
    };
    for (const Case c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}}) {
        StartSample(1);
        SetSound(c.soundOn);
        // Throws away whatever was played while the board was set up, so the count below covers
        // this launch alone.
        TakeSounds();
        Launch(1, {4, 2}, c.asked);
        const auto sounds = TakeSounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), ADD_CLIP), c.plays) << c.asked << c.soundOn;
        Settle();
        EXPECT_TRUE(TakeSounds().empty()) << "nothing more on landing";
    }
}

TEST_F(TransportTest, AReturnResizesOnTheWayEndsInThePlaneZeroAndLandsInItsOwnSlot) {
    Cell* ten = Launch(1, {4, 2}, false);
    Settle();
    controller->RemoveCell(ten);
    // Lifts the cell off the board plane so that coming back to z 0 is something the return has to
    // do.
    ten->Transform()->SetLocalZ(5);
    const Vector3 start = ten->Transform()->Position();
    ASSERT_GT(start.z, 0);
    const float startSize = ten->Size();
    const Vector2 target = pool->GetPositionFor(ten);
    board.transporter->StartRoutine(board.transporter->Return(ten));
    EXPECT_TRUE(board.transporter->IsMoving(ten));
    Frames(2);
    // Size and position move together.
    const float byX = (ten->Transform()->Position().x - start.x) / (target.x - start.x);
    // Both ratios run from 0 at the start to 1 at the slot, so equal values mean one shared
    // progress. The pool size must differ from the start size, as the division would otherwise
    // have no meaning.
    const float bySize = (ten->Size() - startSize) / (pool->CellSize() - startSize);
    EXPECT_NEAR(byX, bySize, 1e-4);
    EXPECT_GT(byX, 0);
    EXPECT_LT(byX, 1);
    Settle();
    EXPECT_EQ(Slot(1)->GetCell(), ten);
    EXPECT_EQ(ten->Transform()->Parent(), Slot(1)->Transform());
    EXPECT_NEAR(ten->Transform()->Position().z, 0, 1e-6);
    EXPECT_FLOAT_EQ(ten->Size(), pool->CellSize());
    EXPECT_FALSE(board.transporter->IsMoving(ten));
    EXPECT_EQ(board.transporter->MovingCount(), 0u);
}

TEST_F(TransportTest, AFlightWithoutACurveStillArrivesAndSaysWhy) {
    // A default TweenInfo carries no curve. The flight must still end in the holder, since a cell
    // stuck on its way would be in neither pool nor board.
    tweens->Set("CELL_ADD_TO", Tovak::Presets::TweenInfo{});
    Cell* two = Launch(0, {2, 2}, false);
    Settle();
    EXPECT_EQ(H(2, 2)->Item(), two);
    EXPECT_TRUE(log.Contains("\"CELL_ADD_TO\" has no curve"));
}

// A board whose content is twice as tall as its 500-pixel viewport.
class BoardScrollerTest : public board_test::PlayBoardTest {
protected:
    void SetUp() override {
        layout.boardSize = {1000, 500};
        StartSample(0);
        scroller = board.scroller.Get();
        view = board.scrollView.Get();
        auto* content = grid->Content();
        // Anchored along the top edge with its pivot there, the content spans the viewport's width
        // and hangs down from its top. With both y anchors equal, the size delta of 1000 is the
        // full height.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        content->SetAnchoredPosition({0, 0});
        // Started a second time because the content got its new height only after StartSample had
        // run.
        board.StartPuzzle(puzzleInfo);
        Frames(1);
    }
    float Top(const platform::RectTransform* t) const { return t->WorldRect().yMax(); }
    float Bottom(const platform::RectTransform* t) const { return t->WorldRect().yMin(); }

    BoardScroller* scroller = nullptr;
    platform::ScrollRect* view = nullptr;
};

TEST_F(BoardScrollerTest, TheRangeOfATileRunsFromItsTopAtTheViewportTopToItsBottomAtTheViewportBottom) {
    auto* viewport = view->Viewport();
    for (int row : {0, 3, 6}) {
        CellHolder* tile = H(0, row);
        const auto [min, max] = scroller->GetMinAndMaxNormalizedToCoverGridTile(*tile);
        ASSERT_LE(min, max) << row;
        // At min the viewport is as low as it can go with the tile's top still in view. Where min
        // is held at 0 the content cannot scroll further, so the tile's top stays below the
        // viewport's top; max mirrors this at the other end.
        view->SetVerticalNormalizedPosition(min);
        if (min > 0) EXPECT_NEAR(Top(tile->Transform()), Top(viewport), 1e-3) << row;
        else EXPECT_LT(Top(tile->Transform()), Top(viewport)) << row;
        view->SetVerticalNormalizedPosition(max);
        if (max < 1) EXPECT_NEAR(Bottom(tile->Transform()), Bottom(viewport), 1e-3) << row;
        else EXPECT_GT(Bottom(tile->Transform()), Bottom(viewport)) << row;
    }
    // The content is 1000 high and the viewport 500, which leaves 500 to scroll.
    EXPECT_TRUE(log.Contains("Scrollable Length:500 Height:500"));
}

TEST_F(BoardScrollerTest, ScrollToMovesOverTheGivenTimeAndCoverTakesTheMiddleOfTheRanges) {
    view->SetVerticalNormalizedPosition(1);
    scroller->StartRoutine(scroller->ScrollTo(0, 0.5f));
    // Fifteen frames are 0.25 s, half of the 0.5 s scroll, so the position is near 0.5. One frame
    // moves it by about 0.033, and the tolerance of 0.04 leaves room for one frame of offset.
    Frames(15);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 0.5f, 0.04f);
    Frames(20);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 0, 1e-5);

    // The top and bottom rows cannot both be seen: the mean of the largest min and the smallest max.
    const auto top = scroller->GetMinAndMaxNormalizedToCoverGridTile(*H(0, 0));
    const auto bottom = scroller->GetMinAndMaxNormalizedToCoverGridTile(*H(0, 6));
    // The case only tests the mean if the two ranges do not overlap.
    ASSERT_GT(top.first, bottom.second);
    // With time 0 the scroll is finished when StartRoutine returns, so the check needs no frame in
    // between.
    scroller->StartRoutine(scroller->ScrollToCover({{0, 0}, {0, 6}}, 0));
    EXPECT_NEAR(view->VerticalNormalizedPosition(), (top.first + bottom.second) / 2, 1e-4);
}

// With nothing to scroll the range is 0 to 0, and the function returns before it logs a scrollable
// length.
TEST_F(TransportTest, ABoardThatFitsItsViewportDoesNotScroll) {
    log.Clear();
    const auto range = board.scroller->GetMinAndMaxNormalizedToCoverGridTile(*H(2, 2));
    EXPECT_EQ(range, (std::pair<float, float>{0, 0}));
    EXPECT_FALSE(log.Contains("Scrollable Length"));
}

} // namespace
