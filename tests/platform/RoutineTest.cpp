/*
 * Pins down when coroutine routines run on the engine's frame loop: the first step inside
 * StartRoutine, later ones as frames, the game clock, a predicate or the end of a frame allow.
 * Most coroutines append words to a shared list, the tests advance the engine with Frames, and the
 * list's order and length show which step ran when. Further tests end routines early through a
 * handle, the host or an exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineTest.h"

using namespace platform;

namespace {

class Host : public Component {};

class RoutineTest : public testing_support::EngineTest {
protected:
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    std::vector<std::string> steps;
};

Routine Steps(std::vector<std::string>& out) {
    out.push_back("first");
    co_await NextFrame();
    out.push_back("second");
    co_await NextFrame();
    out.push_back("third");
}

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOneStepPerFrame) {
    auto handle = host->StartRoutine(Steps(steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(engine->Routines().IsRunning(handle));
    Frames(1);
    EXPECT_EQ(steps.size(), 2u);
    Frames(1);
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_FALSE(engine->Routines().IsRunning(handle));
}

// Update runs inside the frame loop, so a routine started there could be resumed later in the same
// frame. One entry after one frame shows that NextFrame really waited for the next.
TEST_F(RoutineTest, RoutineStartedInUpdateResumesNextFrameNotTheSameOne) {
    struct Starter : Component {
        std::vector<std::string>* out = nullptr;
        bool started = false;
        void Update() override {
            if (started) return;
            started = true;
            StartRoutine(Steps(*out));
        }
    };
    auto* s = GameObject::Create("S")->AddComponent<Starter>();
    s->out = &steps;
    Frames(1);
    EXPECT_EQ(steps.size(), 1u);
    Frames(1);
    EXPECT_EQ(steps.size(), 2u);
}

Routine WaitThenNote(double seconds, std::vector<std::string>& out) {
    co_await WaitSeconds(seconds);
    out.push_back("woke");
}

// Three frames of 0.1 s make 0.3, short of 0.35; the fourth makes 0.4 and wakes the routine.
TEST_F(RoutineTest, WaitSecondsFollowsTheGameClock) {
    host->StartRoutine(WaitThenNote(0.35, steps));
    Frames(3, 0.1f);
    EXPECT_TRUE(steps.empty());
    Frames(1, 0.1f);
    EXPECT_EQ(steps.size(), 1u);
}

// Ten frames of 0.1 s would cover the wait ten times over, but at scale 0 none of that time
// counts. The full 0.1 s is still owed once the scale is 1 again.
TEST_F(RoutineTest, WaitSecondsFreezesWithTimeScaleZero) {
    host->StartRoutine(WaitThenNote(0.1, steps));
    engine->SetTimeScale(0);
    Frames(10, 0.1f);
    EXPECT_TRUE(steps.empty());
    engine->SetTimeScale(1);
    Frames(1, 0.1f);
    EXPECT_EQ(steps.size(), 1u);
}

TEST_F(RoutineTest, WaitUntilGoesOnAtOnceWhenAlreadyTrueElseOncePerFrame) {
    bool flag = true;
    int checks = 0;
    // A coroutine lambda reads its captures through the closure object, not from its own frame.
    // The closure is therefore a named local that outlives the Frames calls; a temporary would
    // leave dangling captures after the first suspension.
    auto routine = [&]() -> Routine {
        co_await WaitUntil([&] { ++checks; return flag; });
        steps.push_back("a");
        flag = false;
        co_await WaitUntil([&] { ++checks; return flag; });
        steps.push_back("b");
    };
    host->StartRoutine(routine());
    EXPECT_EQ(steps, (std::vector<std::string>{"a"}));
    Frames(3);
    EXPECT_EQ(steps.size(), 1u);
    flag = true;
    Frames(1);
    EXPECT_EQ(steps.size(), 2u);
    EXPECT_EQ(checks, 6); // 1 + 1 at once, then one a frame over four frames
}

Routine Inner(std::vector<std::string>& out) {
    out.push_back("inner start");
    co_await NextFrame();
    out.push_back("inner end");
}

Routine Outer(std::vector<std::string>& out) {
    out.push_back("outer start");
    co_await Inner(out);
    out.push_back("outer end");
}

TEST_F(RoutineTest, NestedRoutineRunsItsFirstStepAtOnceAndResumesTheOuterWhenDone) {
    host->StartRoutine(Outer(steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start"}));
    Frames(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

Routine WithFinish(std::vector<std::string>& out, std::function<void()> onFinish) {
    co_await WaitSeconds(1);
    onFinish();
    out.push_back("finished");
}

// The frames run on past the one-second wait, so a surviving routine would have called onFinish. A
// zero Count shows that the ended routine has also left the scheduler.
TEST_F(RoutineTest, StoppingOrDestroyingTheHostEndsTheRoutineWithoutItsFinish) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy host" : "StopAllRoutines");
        auto* h = GameObject::Create("H")->AddComponent<Host>();
        int finishCalls = 0;
        h->StartRoutine(WithFinish(steps, [&] { ++finishCalls; }));
        if (destroy) DestroyImmediate(h->GetGameObject());
        else h->StopAllRoutines();
        Frames(120);
        EXPECT_EQ(finishCalls, 0);
        EXPECT_EQ(engine->Routines().Count(), 0u);
    }
}

// Destroying the host does not cut the current step short: it runs on to its next co_await and is
// not resumed after that.
TEST_F(RoutineTest, RoutineMayDestroyItsOwnHost) {
    auto routine = [&]() -> Routine {
        co_await NextFrame();
        DestroyImmediate(host->GetGameObject());
        steps.push_back("after destroy");
        co_await NextFrame();
        steps.push_back("never");
    };
    host->StartRoutine(routine());
    Frames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"after destroy"}));
}

Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("routine failed");
}

Routine CatchesNested(std::vector<std::string>& out) {
    try {
        co_await Throws();
    } catch (const std::runtime_error& e) {
        out.push_back(e.what());
    }
}

// Routines resume in the order they were started. In frame one the bare Throws is logged, Steps
// adds "second" and CatchesNested catches at its co_await and adds the message; frame two adds
// "third".
TEST_F(RoutineTest, ExceptionEndsOnlyItsRoutineOrReachesTheAwaiter) {
    host->StartRoutine(Throws());
    host->StartRoutine(Steps(steps));
    host->StartRoutine(CatchesNested(steps));
    Frames(2);
    EXPECT_TRUE(log.Contains("routine failed"));
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "second", "routine failed", "third"}));
}

// Awaiting EndOfFrame while already at the end of a frame must wait for the next one, which is why
// a second "late" comes between the two entries.
TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdate) {
    struct Late : Component {
        std::vector<std::string>* out = nullptr;
        void LateUpdate() override { out->push_back("late"); }
    };
    GameObject::Create("L")->AddComponent<Late>()->out = &steps;
    auto routine = [&]() -> Routine {
        co_await EndOfFrame();
        steps.push_back("end of frame");
        co_await EndOfFrame();
        steps.push_back("end of next frame");
    };
    host->StartRoutine(routine());
    Frames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"late", "end of frame", "late", "end of next frame"}));
}

TEST_F(RoutineTest, StopOneRoutineByHandle) {
    auto a = host->StartRoutine(Steps(steps));
    host->StopRoutine(a);
    Frames(3);
    EXPECT_EQ(steps, (std::vector<std::string>{"first"}));
}

} // namespace

namespace {
// Without a suspension nothing is left to stop or track, so the handle tests false.
TEST_F(RoutineTest, RoutineThatEndsInItsFirstStepGivesAnEmptyHandle) {
    auto immediate = []() -> Routine { co_return; };
    auto handle = host->StartRoutine(immediate());
    EXPECT_FALSE(handle);
    EXPECT_EQ(engine->Routines().Count(), 0u);
}
} // namespace
