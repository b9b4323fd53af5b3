/*
 * Drives the coroutine factories of SimpleCoroutine directly, without a SimpleCoroutine component:
 * a test hands the routine to the fixture's plain host, steps the engine and compares the recorded
 * reports and finish with expected values and frames. A frame lasts 0.1 s, so a speed of 2 a
 * second means 0.2 a frame. StartRoutine runs a routine up to its first wait, which is why first
 * reports fall in the starting frame and short routines finish inside the call. Later tests
 * combine routines in parallel and in sequence, and the last ones cover swings and bounces.
 */
#include "tween/SimpleCoroutine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TweenTest.h"
#include "platform/AnimationCurve.h"

using namespace platform;
using Game::SimpleCoroutine;
using tween_test::FRAME;
using tween_test::Host;
using tween_test::TweenTest;

namespace {

// --- Number moves at a constant speed

struct MoveCase {
    const char* name;
    float start;
    float end;
    float speed;
    // The reports in order, one per frame. The start value isn't among them: the first entry is
    // the value after one step.
    std::vector<float> expected;
};
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class ConstantSpeedMove : public TweenTest, public testing::WithParamInterface<MoveCase> {};

// Compares the whole list of reports, then the end value exactly, because the last step is cut to
// land on the end instead of passing it.
TEST_P(ConstantSpeedMove, ReportsOneStepPerFrameAndEndsExactlyOnTheEnd) {
    const MoveCase& c = GetParam();
    const auto startFrame = Frame();
    host->StartRoutine(SimpleCoroutine::MoveTowardsEnumerator(c.start, c.end, Record(), Finish(), c.speed));
    StepUntilFinished();
    ExpectValues(Values(), c.expected);
    ExpectOnePerFrameFrom(startFrame);
    // A move whose start equals its end reports nothing, and back() must not be called on an empty
    // vector.
    if (!reports.empty()) {
        EXPECT_EQ(reports.back().value, c.end); // exactly, not merely close
    }
    EXPECT_EQ(engine->Routines().Count(), 0u);
}

// The frame step is speed times 0.1. At 2.5 it is 0.25, which a float holds exactly, so four steps
// reach 0 with nothing left over. From 0 to 0.25 at speed 1 the third step would give 0.3 and is
// cut to 0.25.
INSTANTIATE_TEST_SUITE_P(
    Moves, ConstantSpeedMove,
    testing::Values(MoveCase{"UpAtTwo", 0, 1, 2, {0.2f, 0.4f, 0.6f, 0.8f, 1}},
                    MoveCase{"DownInQuarters", 1, 0, 2.5f, {0.75f, 0.5f, 0.25f, 0}},
                    // In 32-bit steps of 0.2 down from 1, 2^-25 is left before the end.
                    MoveCase{"DownAtTwo", 1, 0, 2, {0.8f, 0.6f, 0.4f, 0.2f, 0x1p-25f, 0}},
                    MoveCase{"FastEnoughForOneStep", 0, 1, 20, {1}},
                    MoveCase{"StartEqualsEnd", 0.5f, 0.5f, 3, {}},
                    MoveCase{"NegativeValues", -1, -2, 5, {-1.5f, -2}},
                    MoveCase{"LastStepShorter", 0, 0.25f, 1, {0.1f, 0.2f, 0.25f}}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// The step of 2 is longer than the way of 1. No frame is stepped before the checks, so both the
// report and the finish must come from StartRoutine itself.
TEST_F(TweenTest, FastMoveFinishesInsideTheCallThatStartsIt) {
    host->StartRoutine(SimpleCoroutine::MoveTowardsEnumerator(0, 1, Record(), Finish(), 20));
    EXPECT_EQ(finishes, 1);
    ExpectValues(Values(), {1});
}

TEST_F(TweenTest, MoveWithEqualEndsOnlyFinishesAtOnce) {
    host->StartRoutine(SimpleCoroutine::MoveTowardsEnumerator(2, 2, Record(), Finish(), 1));
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(reports.empty());
}

// --- Speed given as a function of the current value

TEST_F(TweenTest, SpeedFunctionIsAskedWithTheCurrentValueEachStep) {
    std::vector<float> asked;
    auto speed = [&](float current) {
        asked.push_back(current);
        // From 0 the speed 5 gives a step of 0.5. At 0.5 the test is no longer true, so the speed
        // drops to 1 and the other steps are 0.1.
        return current < 0.5f ? 5.0f : 1.0f;
    };
    host->StartRoutine(
        SimpleCoroutine::MoveTowardsEnumerator(0, 1, Record(), Finish(), SimpleCoroutine::SpeedFunction(speed)));
    StepUntilFinished();
    ExpectValues(Values(), {0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1});
    // Each question carries the value before its step. The final 1 is missing because the move
    // ends on reaching it without asking again.
    ExpectValues(asked, {0, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f});
}

// An empty function is accepted and stands for speed 1, so the steps are 0.1 and the last is cut
// to 0.25.
TEST_F(TweenTest, NoSpeedFunctionMeansOneUnitPerSecond) {
    host->StartRoutine(SimpleCoroutine::MoveTowardsEnumerator(0, 0.25f, Record(), Finish(), SimpleCoroutine::SpeedFunction{}));
    StepUntilFinished();
    ExpectValues(Values(), {0.1f, 0.2f, 0.25f});
}

// --- Curve sweeps

class CurveSweep : public TweenTest, public testing::WithParamInterface<bool> {
protected:
    // Keys at t = 1 and t = 3 with values 0 and 10: swept in 1 s, the time
    // runs 0.2 per frame and the value 1 per frame.
    AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 10);
};

// The sweep runs over the time between the first and last keys, here 1 to 3, not from 0. Forward
// it reports 1, 2 up to 10, in reverse 9, 8 down to 0. As with number moves, the value it starts
// from isn't reported.
TEST_P(CurveSweep, ReportsTheCurveFromOneEndKeyToTheOther) {
    const bool reverse = GetParam();
    const auto startFrame = Frame();
    host->StartRoutine(SimpleCoroutine::MoveTowardsEnumerator(curve, Record(), Finish(), 1, reverse));
    StepUntilFinished();
    ASSERT_EQ(reports.size(), 10u);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        float forward = static_cast<float>(i + 1);
        EXPECT_NEAR(reports[i].value, reverse ? 10 - forward : forward, 1e-4) << "report " << i;
    }
    EXPECT_EQ(reports.back().value, reverse ? 0.0f : 10.0f); // the end key's own value
    ExpectOnePerFrameFrom(startFrame);
}

INSTANTIATE_TEST_SUITE_P(Directions, CurveSweep, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Reverse" : "Forward"; });

// The missing keys show up only when the routine runs, as one logged error. The caller gets
// neither a report nor a finish, so code waiting for the finish would wait on.
TEST_F(TweenTest, CurveWithoutKeysFailsWhenStartedAndCallsNothing) {
    host->StartRoutine(SimpleCoroutine::MoveTowardsEnumerator(AnimationCurve{}, Record(), Finish(), 1));
    Step(3);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

// A duration of zero or less skips the sweep: the last key's value 7 is reported once and the
// finish follows within the starting call. The recorder is cleared on each pass because both
// durations share one fixture.
TEST_F(TweenTest, CurveSweepOfNoDurationLandsOnItsFarEndAtOnce) {
    for (float time : {0.0f, -1.0f}) {
        SCOPED_TRACE(time);
        reports.clear();
        finishes = 0;
        host->StartRoutine(
            SimpleCoroutine::MoveTowardsEnumerator(AnimationCurve::Linear(0, 2, 1, 7), Record(), Finish(), time));
        EXPECT_EQ(finishes, 1);
        ExpectValues(Values(), {7});
    }
}

// --- Angle turns

struct AngleCase {
    const char* name;
    float start;
    float end;
    // In degrees per second: 100 turns 10 degrees a frame.
    float speed;
    std::vector<float> expected;
};
void PrintTo(const AngleCase& c, std::ostream* out) { *out << c.name; }

class AngleTurn : public TweenTest, public testing::WithParamInterface<AngleCase> {};

// Reports run on past 0 and 360 instead of wrapping, and only the last is the end as given. The
// turn is over when the value equals the end as a number. From 350 to 10 the second step gives
// 370, the same direction but not the same number, so one more frame reports 10.
TEST_P(AngleTurn, TurnsTheShortWayWithoutWrappingTheReports) {
    const AngleCase& c = GetParam();
    const auto startFrame = Frame();
    host->StartRoutine(SimpleCoroutine::MoveTowardsAngleEnumerator(c.start, c.end, Record(), Finish(), c.speed));
    StepUntilFinished();
    ExpectValues(Values(), c.expected);
    ExpectOnePerFrameFrom(startFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, AngleTurn,
    testing::Values(AngleCase{"Plain", 0, 90, 300, {30, 60, 90}},
                    // Down through 0 into negative angles, then 350 once within a step.
                    AngleCase{"DownThroughZero", 10, 350, 100, {0, -10, 350}},
                    AngleCase{"UpPastFullTurn", 350, 10, 100, {360, 370, 10}},
                    AngleCase{"AlreadyThere", 45, 45, 100, {}}),
    [](const testing::TestParamInfo<AngleCase>& info) { return std::string(info.param.name); });

// --- Eased approach

struct LerpCase {
    const char* name;
    float speed;
    float start;
    std::vector<float> expected;
};
void PrintTo(const LerpCase& c, std::ostream* out) { *out << c.name; }

class LerpNormalized : public TweenTest, public testing::WithParamInterface<LerpCase> {};

// Each frame covers the share speed times 0.1 of the way left to the target, at most all of it.
// The default target lies above 1, so the value passes 1 in finite time and is cut to it there.
// From 0.5 at speed 5: 0.8, 0.95, then 1.025, reported as 1.
TEST_P(LerpNormalized, ApproachesTheDefaultTargetAndStopsAtOne) {
    const LerpCase& c = GetParam();
    const auto startFrame = Frame();
    host->StartRoutine(SimpleCoroutine::LerpNormalizedEnumerator(Record(), Finish(), c.speed, c.start));
    StepUntilFinished();
    ExpectValues(Values(), c.expected);
    EXPECT_EQ(reports.back().value, 1.0f);
    ExpectOnePerFrameFrom(startFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, LerpNormalized,
    testing::Values(LerpCase{"Speed40JumpsToTheTarget", 40, 0, {1}},
                    // Half the remaining way to 1.1 each frame.
                    LerpCase{"HalfWayEachFrame", 5, 0, {0.55f, 0.825f, 0.9625f, 1}},
                    LerpCase{"FromAStartValue", 5, 0.5f, {0.8f, 0.95f, 1}}),
    [](const testing::TestParamInfo<LerpCase>& info) { return std::string(info.param.name); });

// Only reaching 1 ends the approach, so with a target of 0.9 the value settles there and keeps
// being reported. The 201 reports are one from the start and one for each of the 200 steps, and
// the routine is still running at the end.
TEST_F(TweenTest, LerpTowardsATargetBelowOneNeverFinishes) {
    host->StartRoutine(SimpleCoroutine::LerpNormalizedEnumerator(Record(), Finish(), 5, 0, 0.9f));
    Step(200);
    EXPECT_EQ(finishes, 0);
    ASSERT_EQ(reports.size(), 201u);
    EXPECT_NEAR(reports.back().value, 0.9f, 1e-6);
    EXPECT_EQ(engine->Routines().Count(), 1u);
}

// --- Waits and per-frame calls

TEST_F(TweenTest, DelayFinishesOnceItsSecondsOfGameTimeHavePassed) {
    // After three frames 0.3 s have passed, which is short of 0.35. The fourth brings 0.4 s, so a
    // delay ends on the first frame at or past its time, not between frames.
    const auto startFrame = Frame();
    host->StartRoutine(SimpleCoroutine::DelayEnumerator(0.35f, Finish()));
    Step(3);
    EXPECT_EQ(finishes, 0);
    StepUntilFinished();
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(finishFrame, startFrame + 4);
}

// A condition that already holds finishes the wait inside the starting call. Otherwise a change is
// seen at the next frame's check, one frame after setFrame. The second step there would show a
// repeated finish.
TEST_F(TweenTest, WaitUntilTestsAtOnceThenOncePerFrame) {
    bool ready = true;
    host->StartRoutine(SimpleCoroutine::WaitUntilEnumerator([&] { return ready; }, Finish()));
    EXPECT_EQ(finishes, 1);

    finishes = 0;
    ready = false;
    host->StartRoutine(SimpleCoroutine::WaitUntilEnumerator([&] { return ready; }, Finish()));
    Step(5);
    EXPECT_EQ(finishes, 0);
    ready = true;
    const auto setFrame = Frame();
    Step(2);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(finishFrame, setFrame + 1);
}

class EveryFrameCall : public TweenTest, public testing::WithParamInterface<int> {};

// The events spell out the order: T for a termination test, F for a frame call, a dot for the
// finish. One call gives "TFT.", and none gives "T.", so a condition true from the outset allows
// no frame call at all. The extra steps would show anything that still ran after the finish.
TEST_P(EveryFrameCall, TestsTerminationBeforeEachFrameCall) {
    const int callsBeforeTermination = GetParam();
    std::string events;
    int frameCalls = 0;
    host->StartRoutine(SimpleCoroutine::CallCoroutineForEveryFrameEnumerator(
        [&] {
            events += "T";
            return frameCalls == callsBeforeTermination;
        },
        [&] {
            events += "F";
            ++frameCalls;
        },
        [&] { events += "."; }));
    Step(callsBeforeTermination + 3);
    std::string expected;
    for (int i = 0; i < callsBeforeTermination; ++i) expected += "TF";
    EXPECT_EQ(events, expected + "T.");
}

INSTANTIATE_TEST_SUITE_P(Counts, EveryFrameCall, testing::Values(0, 1, 3));

// Without a termination test the loop could not end, so the routine fails with a logged error
// before calling either the frame action or the finish.
TEST_F(TweenTest, EveryFrameCallWithoutTerminationFailsAndCallsNothing) {
    int calls = 0;
    host->StartRoutine(
        SimpleCoroutine::CallCoroutineForEveryFrameEnumerator(nullptr, [&] { ++calls; }, [&] { ++calls; }));
    Step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains("Terminate Action important to Call this Coroutine"));
}

TEST_F(TweenTest, EveryFrameCallFailureReachesAnAwaitingRoutine) {
    std::string caught;
    // The string comes in as a parameter because a coroutine keeps its parameters in its own
    // frame, while captures would stay in the lambda object.
    auto outer = [](std::string& out) -> Routine {
        try {
            // The error of the inner routine is rethrown at the co_await, so an awaiting routine
            // can catch it by type. It arrives within the starting call, with no frame stepped.
            co_await SimpleCoroutine::CallCoroutineForEveryFrameEnumerator(nullptr, nullptr);
        } catch (const ArgumentError& e) {
            out = e.what();
        }
    };
    host->StartRoutine(outer(caught));
    EXPECT_EQ(caught, "Terminate Action important to Call this Coroutine");
}

// Wrapping a routine costs no extra frame: the finish comes in the same frame as the inner move's
// last report.
TEST_F(TweenTest, CoroutineEnumeratorCompletesInTheStepItsRoutineEnds) {
    host->StartRoutine(SimpleCoroutine::CoroutineEnumerator(
        SimpleCoroutine::MoveTowardsEnumerator(0, 1, Record(), nullptr, 5), Finish()));
    StepUntilFinished();
    ExpectValues(Values(), {0.5f, 1});
    EXPECT_EQ(finishFrame, reports.back().frame);
}

// --- Groups

class MergeTest : public TweenTest {
protected:
    // The routine keeps only the pointer, so the vector has to outlive it. The fixture's members
    // a, b and c do.
    Routine Move(float speed, std::vector<float>* out) {
        return SimpleCoroutine::MoveTowardsEnumerator(0, 1, [out](float v) { out->push_back(v); }, nullptr, speed);
    }
    std::vector<float> a, b, c;
};

// The three moves end out of their list order: b inside the starting call, c a frame later, a in
// its fifth frame. The index given to the callback is the place in the list, which makes the order
// 1, 2, 0.
TEST_F(MergeTest, ParallelRunsAllAtOnceOnTheGivenHostAndCompletesAfterTheLast) {
    auto* runner = GameObject::Create("Runner")->AddComponent<Host>();
    std::vector<Routine> routines;
    routines.push_back(Move(2, &a));  // five frames
    routines.push_back(Move(10, &b)); // one frame
    routines.push_back(Move(5, &c));  // two frames
    std::vector<std::size_t> order;
    host->StartRoutine(SimpleCoroutine::MergeParallel(std::move(routines), runner, Finish(),
                                                      [&](std::size_t index) { order.push_back(index); }));
    // Every routine took its first step at once, and they run on the runner.
    EXPECT_EQ(a.size(), 1u);
    EXPECT_EQ(b.size(), 1u);
    EXPECT_EQ(c.size(), 1u);
    // b took its single step and is already gone, which leaves the routines of a and c on the
    // runner.
    EXPECT_EQ(engine->Routines().CountFor(runner), 2u);
    while (a.size() < 5) {
        // Checked before each step, so the group must not finish while its slowest routine still
        // has reports to make.
        EXPECT_EQ(finishes, 0);
        Step();
    }
    StepUntilFinished(2);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(order, (std::vector<std::size_t>{1, 2, 0}));
}

// The member routines belong to the runner, not to the host that runs the merge. Destroying the
// runner stops a after its first report, and the merge on the surviving host must not take that
// for completion.
TEST_F(MergeTest, ParallelRoutinesStopWithTheirHost) {
    auto* runner = GameObject::Create("Runner")->AddComponent<Host>();
    std::vector<Routine> routines;
    routines.push_back(Move(2, &a));
    host->StartRoutine(SimpleCoroutine::MergeParallel(std::move(routines), runner, Finish()));
    DestroyImmediate(runner->GetGameObject());
    Step(10);
    EXPECT_EQ(a.size(), 1u);
    EXPECT_EQ(finishes, 0);
}

// An empty list has nothing to wait for and finishes at once. A list with no host to run on logs
// one error and starts none of its routines; the finish count of 1 is still that of the first
// part.
TEST_F(MergeTest, ParallelOfNothingCompletesAtOnceAndWithoutAHostFails) {
    host->StartRoutine(SimpleCoroutine::MergeParallel({}, host, Finish()));
    EXPECT_EQ(finishes, 1);

    std::vector<Routine> routines;
    routines.push_back(Move(2, &a));
    host->StartRoutine(SimpleCoroutine::MergeParallel(std::move(routines), nullptr, Finish()));
    Step(10);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

// The delay follows the last routine too, not just the gaps between. Each move takes two frames.
// Counting from the start, with 0.5 s a ends in frame 1, b runs in frames 6 and 7, and the finish
// comes in frame 12. With no delay b starts in the very frame a ends, and the finish comes in
// frame 2.
TEST_F(MergeTest, SequenceRunsEachInTurnAndWaitsItsDelayAfterEveryOne) {
    for (float delay : {0.0f, 0.5f}) {
        SCOPED_TRACE(delay);
        a.clear();
        b.clear();
        finishes = 0;
        std::vector<std::int64_t> aEnd, bStart;
        std::vector<Routine> routines;
        routines.push_back(SimpleCoroutine::MoveTowardsEnumerator(0, 1, [&](float v) {
            a.push_back(v);
            if (v == 1) aEnd.push_back(Frame());
        }, nullptr, 5));
        routines.push_back(SimpleCoroutine::MoveTowardsEnumerator(0, 1, [&](float v) {
            // Tested before the value is stored, so only b's first report records its start.
            if (b.empty()) bStart.push_back(Frame());
            b.push_back(v);
        }, nullptr, 5));
        host->StartRoutine(SimpleCoroutine::MergeSequence(std::move(routines), Finish(), delay));
        StepUntilFinished();
        ASSERT_EQ(a.size(), 2u);
        ASSERT_EQ(b.size(), 2u);
        const int delayFrames = delay > 0 ? 5 : 0;
        EXPECT_EQ(bStart.at(0), aEnd.at(0) + delayFrames);
        EXPECT_EQ(finishFrame, bStart.at(0) + 1 + delayFrames); // b ends one frame after it starts
    }
}

// --- Oscillation and bounce

class HarmonicTest : public TweenTest, public testing::WithParamInterface<int> {};

TEST_P(HarmonicTest, MovesThenSwingsAboutTheEndForItsTurningPoints) {
    const int peaks = GetParam();
    host->StartRoutine(SimpleCoroutine::SimpleHarmonicEnumerator(0, 1, 2, 5, 0.1f, peaks, Record(), Finish()));
    StepUntilFinished();
    ASSERT_EQ(finishes, 1);
    auto values = Values();
    // The plain move first: 0.2 a frame up to exactly the end.
    ASSERT_GE(values.size(), 6u);
    ExpectValues(std::vector<float>(values.begin(), values.begin() + 5), {0.2f, 0.4f, 0.6f, 0.8f, 1});
    // Leaves out the five reports of the plain move and the final one, which is the end itself and
    // would count as part of the swing.
    std::vector<float> swing(values.begin() + 5, values.end() - 1);
    EXPECT_EQ(values.back(), 1.0f);
    // Turning points of the swing, seen as changes of direction of the reports.
    int turns = 0;
    // A turn is a report whose steps before and after have opposite signs, which makes their
    // product negative. Both neighbours are needed, so the first and last reports of the swing
    // can't count.
    for (std::size_t i = 1; i + 1 < swing.size(); ++i)
        if ((swing[i] - swing[i - 1]) * (swing[i + 1] - swing[i]) < 0) ++turns;
    EXPECT_EQ(turns, peaks);
    EXPECT_GT(swing.front(), 1.0f); // it overshoots first
    // It stops at a crossing of the end: the last swing value lies on the side it came from.
    const bool headingUp = peaks % 2 == 0;
    if (headingUp) {
        EXPECT_LT(swing.back(), 1.0f);
    } else {
        EXPECT_GT(swing.back(), 1.0f);
    }
    if (peaks >= 2) {
        EXPECT_LT(*std::min_element(swing.begin(), swing.end()), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Peaks, HarmonicTest, testing::Values(1, 2, 3));

// The 2 passed before the callbacks is the number of rebounds, which the frame count at the end
// confirms. Until it comes to rest on the end value 1, the reports stay below it.
TEST_F(TweenTest, BounceFallsFromZeroAndRestsAfterItsRebounds) {
    const auto startFrame = Frame();
    host->StartRoutine(SimpleCoroutine::BounceEnumerator(-1, 1, 10, 0.5f, 2, Record(), Finish()));
    StepUntilFinished();
    ASSERT_EQ(finishes, 1);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().value, 0.0f); // the position starts at 0, not at start
    EXPECT_EQ(reports.front().frame, startFrame);
    EXPECT_EQ(reports.back().value, 1.0f);
    EXPECT_EQ(finishFrame, reports.back().frame);
    for (std::size_t i = 0; i + 1 < reports.size(); ++i) EXPECT_LT(reports[i].value, 1.0f) << "report " << i;
    // A rebound frame reports nothing: one gap in the frames per rebound.
    const auto frames = reports.back().frame - startFrame + 1;
    // Both the first and the last frame count, hence the added 1 above. If the last report came 9
    // frames after the start, that would be 10 frames with 8 reports.
    EXPECT_EQ(frames - static_cast<std::int64_t>(reports.size()), 2);
}

} // namespace
