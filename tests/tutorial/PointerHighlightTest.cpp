/*
 * Drives the tutorial's pointing hand through its click hint, its drag hint and its alpha fade,
 * each run as a routine on a bare host component. A hint shows the hand, runs until the condition
 * passed in by the caller holds, and then hides the hand. The click hint ends in the next frame
 * after its condition is met, while the drag hint asks only at fixed points of its pass, so the
 * tests count frames for the one and calls for the other. Starting a routine runs its first part
 * at once, which is why several checks follow StartRoutine without a frame between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "TutorialTestSupport.h"
#include "platform/media/Animator.h"
#include "platform/ui/Image.h"

namespace tutorial_test {
namespace {

using Game::Tutorial::PointerHighlightPanel;
using platform::Vector2;

class PointerHighlightTest : public TutorialTest {
protected:
    PointerHighlightTest() {
        canvas = MakeCanvas();
        hand = MakeHand(canvas);
        // Routines need a component to run on; this one has no other job, so the hand's own state
        // cannot affect which routines run.
        host = canvas->AddComponent<platform::Component>();
        Frames(1);
    }
    bool Running(platform::RoutineHandle h) { return engine->Routines().IsRunning(h); }
    Vector2 HandWorld() const { return hand->HandEffect()->Transform()->Position().XY(); }
    float HandAlpha() const { return hand->HandImage()->Alpha(); }

    platform::GameObject* canvas = nullptr;
    PointerHighlightPanel* hand = nullptr;
    platform::Component* host = nullptr;
};

TEST_F(PointerHighlightTest, TheHandStartsHiddenAndTakesNoPress) {
    EXPECT_FALSE(hand->HandVisible());
    // A condition that stays false keeps the hint running, so the hand is up while the press is
    // tested.
    auto h = host->StartRoutine(hand->HighlightClick({0, 0}, [] { return false; }));
    ASSERT_TRUE(Running(h));
    // The hand is over the canvas centre, where nothing else can be pressed.
    EXPECT_EQ(platform::Input::HitTest(*engine, {540, 960}), nullptr);
}

struct ClickCase {
    const char* name;
    // The value of the test's frame counter from which the condition holds; 0 means it holds
    // before the hint starts.
    int framesUntilMet;
};
void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class ClickHintTest : public PointerHighlightTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(ClickHintTest, ShowsTheTapAtTheTargetUntilTheNextFrameTheConditionHolds) {
    const Vector2 target{-2, 3.5f};
    int frames = 0;
    PointerHighlightPanel::Condition until = [&] { return frames >= GetParam().framesUntilMet; };
    auto h = host->StartRoutine(hand->HighlightClick(target, until));
    // The last pass runs with the condition already met, since the hint sees it only in the frame
    // stepped at the end of the body. With 0 the hand is still shown once and is gone after one
    // frame; with 30 the body runs 31 times, for counts 0 to 30.
    for (; frames <= GetParam().framesUntilMet; ++frames) {
        ASSERT_TRUE(hand->HandVisible()) << "frame " << frames;
        EXPECT_TRUE(Near(HandWorld(), target, 1e-4f));
        EXPECT_EQ(hand->HandEffect()->GetComponent<platform::Animator>()->CurrentStateName(), "Click");
        EXPECT_FLOAT_EQ(HandAlpha(), 1);
        Frames(1);
    }
    EXPECT_FALSE(hand->HandVisible());
    EXPECT_FALSE(Running(h));
}

INSTANTIATE_TEST_SUITE_P(Conditions, ClickHintTest,
                         testing::Values(ClickCase{"AlreadyMet", 0}, ClickCase{"MetLater", 30}),
                         [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// The drag hint looks at its condition at three checkpoints of each pass
// (before it, after the fade-in, after the move) and latches the first yes.
struct CheckpointCase {
    const char* name;
    // Which call of the condition is the first to answer yes. Each pass asks three times, so 4 is
    // the first question of the second pass.
    int metOnCall;
    bool endsAtTarget;
    // 1 when the hint ends before any fade-out; 0 when a whole pass, with its fade-out, has gone
    // by.
    float endAlpha;
};
void PrintTo(const CheckpointCase& c, std::ostream* out) { *out << c.name; }

class DragCheckpointTest : public PointerHighlightTest, public testing::WithParamInterface<CheckpointCase> {};

TEST_P(DragCheckpointTest, EndsAtTheCheckpointWhereTheConditionFirstHolds) {
    const Vector2 from{-3, -4};
    const Vector2 to{2, 1};
    int calls = 0;
    // Counting inside the condition shows both where the hint asks and that it stops asking after
    // the first yes.
    PointerHighlightPanel::Condition until = [&] { return ++calls >= GetParam().metOnCall; };
    auto h = host->StartRoutine(hand->HighlightDrag(from, to, until));
    // When the first call already says yes, the routine may be over by now, so there is no shown
    // hand to check.
    if (GetParam().metOnCall > 1) {
        EXPECT_TRUE(hand->HandVisible());
        EXPECT_EQ(hand->HandEffect()->GetComponent<platform::Animator>()->CurrentStateName(), "Drag");
    }
    ASSERT_TRUE(FramesUntil([&] { return !Running(h); }, 300));
    EXPECT_FALSE(hand->HandVisible());
    EXPECT_EQ(calls, GetParam().metOnCall);
    // A hint that ends before its move leaves the hand at the start point, even when the first
    // call ended it.
    EXPECT_TRUE(Near(HandWorld(), GetParam().endsAtTarget ? to : from, 1e-4f));
    EXPECT_FLOAT_EQ(HandAlpha(), GetParam().endAlpha);
    // Latched: the caller's condition is not asked again.
    Frames(60);
    EXPECT_EQ(calls, GetParam().metOnCall);
}

INSTANTIATE_TEST_SUITE_P(Checkpoints, DragCheckpointTest,
                         testing::Values(CheckpointCase{"BeforeThePass", 1, false, 1},
                                         CheckpointCase{"AfterTheFadeIn", 2, false, 1},
                                         CheckpointCase{"AfterTheMove", 3, true, 1},
                                         CheckpointCase{"BeforeTheSecondPass", 4, true, 0}),
                         [](const testing::TestParamInfo<CheckpointCase>& info) { return std::string(info.param.name); });

TEST_F(PointerHighlightTest, ADragFinishedDuringTheMoveIsNoticedWhenTheMoveEnds) {
    const Vector2 from{0, -5};
    const Vector2 to{0, 2};
    bool done = false;
    auto h = host->StartRoutine(hand->HighlightDrag(from, to, [&] { return done; }));
    ASSERT_TRUE(FramesUntil([&] { return HandAlpha() >= 1; }));
    // Twenty frames carry the hand into the move but not to its end, which the two comparisons of
    // y confirm.
    Frames(20);
    const Vector2 middle = HandWorld();
    EXPECT_GT(middle.y, from.y);
    EXPECT_LT(middle.y, to.y);
    done = true;
    // The condition holds now, but the next checkpoint comes only after the move, so this frame
    // must not hide the hand.
    Frames(1);
    EXPECT_TRUE(hand->HandVisible()) << "the move goes on to its end";
    ASSERT_TRUE(FramesUntil([&] { return !Running(h); }, 120));
    EXPECT_FALSE(hand->HandVisible());
    EXPECT_TRUE(Near(HandWorld(), to, 1e-4f));
    EXPECT_FLOAT_EQ(HandAlpha(), 1) << "no fade-out after a met condition";
}

// The dump reads the hint in progress, since a moving hand shows only where it is.
TEST_F(PointerHighlightTest, TheHintInProgressIsKnownUntilTheHandGoes) {
    using Kind = PointerHighlightPanel::HintKind;
    EXPECT_EQ(hand->CurrentHint().kind, Kind::None);

    bool tapped = false;
    auto click = host->StartRoutine(hand->HighlightClick({1, 2}, [&] { return tapped; }));
    // Known without stepping a frame, as the routine has already run up to its first wait.
    EXPECT_EQ(hand->CurrentHint().kind, Kind::Click);
    EXPECT_TRUE(Near(hand->CurrentHint().to, {1, 2}, 1e-6f));
    tapped = true;
    ASSERT_TRUE(FramesUntil([&] { return !Running(click); }));
    EXPECT_EQ(hand->CurrentHint().kind, Kind::None);

    bool dropped = false;
    auto drag = host->StartRoutine(hand->HighlightDrag({-1, -1}, {3, 3}, [&] { return dropped; }));
    Frames(40);  // halfway along the move
    EXPECT_EQ(hand->CurrentHint().kind, Kind::Drag);
    EXPECT_TRUE(Near(hand->CurrentHint().from, {-1, -1}, 1e-6f));
    EXPECT_TRUE(Near(hand->CurrentHint().to, {3, 3}, 1e-6f));
    // The hint gives the end points of the drag, while the hand itself is still on its way between
    // them.
    EXPECT_FALSE(Near(HandWorld(), {3, 3}, 1e-2f));
    dropped = true;
    ASSERT_TRUE(FramesUntil([&] { return !Running(drag); }, 120));
    EXPECT_EQ(hand->CurrentHint().kind, Kind::None);
}

TEST_F(PointerHighlightTest, AnUnmetDragHintRepeatsItsPassFromTheStart) {
    const Vector2 from{-1, -1};
    const Vector2 to{3, 3};
    host->StartRoutine(hand->HighlightDrag(from, to, [] { return false; }));
    ASSERT_TRUE(FramesUntil([&] { return Near(HandWorld(), to, 1e-4f); }));
    // It fades out where the move ended, then starts over at the start, faded in again.
    float lowest = 1;
    ASSERT_TRUE(FramesUntil([&] {
        // Only alphas seen at the target count, so a low value proves that the hand faded before
        // it jumped back and not after.
        if (Near(HandWorld(), to, 1e-4f)) lowest = std::min(lowest, HandAlpha());
        return Near(HandWorld(), from, 1e-4f);
    }, 60));
    EXPECT_LT(lowest, 0.2f);
    // Back at the start the hand must still be faint, or the second pass would begin without a
    // fade-in.
    EXPECT_LT(HandAlpha(), 0.5f);
    // The move starts in the frame the fade-in ends.
    ASSERT_TRUE(FramesUntil([&] { return HandAlpha() == 1; }, 60));
    // The first step of the move may already have been taken, so the hand is allowed 5% of the
    // way: about 0.28 of the 5.66 units between the two points.
    EXPECT_LT(Vector2::Distance(HandWorld(), from), 0.05f * Vector2::Distance(from, to));
    ASSERT_TRUE(FramesUntil([&] { return Near(HandWorld(), to, 1e-4f); }));
    EXPECT_TRUE(hand->HandVisible());
}

TEST_F(PointerHighlightTest, ClearHidesTheHandOfARunningHint) {
    auto h = host->StartRoutine(hand->HighlightClick({1, 1}, [] { return false; }));
    hand->Clear();
    EXPECT_FALSE(hand->HandVisible());
    // Clear hides the hand but does not stop the routine; whoever started the hint still has to
    // stop it.
    EXPECT_TRUE(Running(h));
}

struct AlphaCase {
    float from;
    float to;
};
void PrintTo(const AlphaCase& c, std::ostream* out) { *out << "from " << c.from << " to " << c.to; }

class AnimAlphaTest : public PointerHighlightTest, public testing::WithParamInterface<AlphaCase> {};

TEST_P(AnimAlphaTest, EasesFromTheCurrentAlphaAndEndsExactlyOnTheTarget) {
    platform::Image* image = hand->HandImage();
    image->SetAlpha(GetParam().from);
    auto h = host->StartRoutine(PointerHighlightPanel::AnimAlpha(image, GetParam().to, PointerHighlightPanel::FADE_SPEED));
    float previous = GetParam().from;
    int frames = 0;
    // The cap turns a fade that never ends into a failure below instead of a hang.
    while (Running(h) && frames < 300) {
        // Read before the step, so the loop covers the values up to the last running frame, and
        // the final one is checked after it. Fading from 1 to 0, the distance to the target may
        // only shrink from 1 towards 0.
        const float now = image->Alpha();
        // Never overshoots and never goes back.
        EXPECT_LE(std::abs(GetParam().to - now), std::abs(GetParam().to - previous) + 1e-6f);
        previous = now;
        Frames(1);
        ++frames;
    }
    EXPECT_GT(frames, 1) << "a fade takes more than a frame";
    EXPECT_FALSE(Running(h));
    EXPECT_FLOAT_EQ(image->Alpha(), GetParam().to);
}

// The last case starts halfway, which fails if the fade begins from a full alpha instead of the
// one the image has.
INSTANTIATE_TEST_SUITE_P(Fades, AnimAlphaTest,
                         testing::Values(AlphaCase{0, 1}, AlphaCase{1, 0}, AlphaCase{0.5f, 0}));

} // namespace
} // namespace tutorial_test
