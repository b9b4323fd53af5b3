// When a game with nothing to do may wait for an event instead of stepping:
// what keeps the next frame busy (input, a routine tested every frame, an
// animation on its way, a wake asked for) and how long a quiet game may wait
// (to the next routine's or timed destroy's time, in real seconds).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameLoop.h"
#include "platform/SceneManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/media/Animator.h"
#include "platform/media/AnimatorController.h"
#include "support/EngineTest.h"

using namespace platform;

namespace {

// Works out by hand how long a game may sleep and holds the engine and the loop to that figure.
// Each parameterized case arranges one reason to be busy or quiet on a host object, steps a single
// frame and reads `IdleSeconds`. The `IdleFrameTest` cases watch the same figure change from frame
// to frame. The loop test goes one level up: it runs `GameLoop` on a backend that records the
// waits asked of it, so it sees when the loop really uses the engine's answer.
class Host : public Component {};

// Never finishes and comes due again at the next frame, so the expected wait is 0 however long it
// runs.
Routine WaitFrames() {
    for (;;) co_await NextFrame();
}
Routine WaitFor(double seconds) { co_await WaitSeconds(seconds); }
// The condition never holds, so only the kind of wait matters. The plain form has to be tested
// every frame and allows no wait; the `Outside` form leaves the game free to wait the longest
// time.
Routine WaitForever(bool outside) {
    auto never = [] { return false; };
    if (outside) co_await WaitUntil::Outside(never);
    else co_await WaitUntil(never);
}

// Asks anew in every `Update`, so the frame just stepped has always left a fresh request behind.
// Set `within` before that frame is stepped.
struct Waker : Component {
    double within = 0;
    void Update() override { Engine::Current().WakeWithin(within); }
};

// Queues its load from inside `Update`, so the request is made during the frame the test steps and
// not before it.
struct Loader : Component {
    void Update() override { Engine::Current().QueueSceneLoad([] {}); }
};

struct IdleCase {
    std::string name;
    std::function<void(Engine&, Host&)> arrange;
    double expected;  // real seconds the game may wait after one more frame
};

class IdleTest : public testing_support::EngineTest, public ::testing::WithParamInterface<IdleCase> {};

// The timer cases take this off their waits, because the one frame stepped by the test has already
// used that much: a 0.3 s timer has about 0.2833 s left.
constexpr double FRAME = 1.0 / 60.0;

TEST_P(IdleTest, WaitsOnlyAsLongAsNothingIsDue) {
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    GetParam().arrange(*engine, *host);
    Frames(1);
    // The tolerance absorbs rounding, as some of the times and scales pass through `float`.
    EXPECT_NEAR(engine->IdleSeconds(), GetParam().expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdleTest,
    ::testing::Values(
        IdleCase{"NothingRunningWaitsTheLongest", [](Engine&, Host&) {}, Engine::MAX_IDLE_SECONDS},
        IdleCase{"ARoutineEveryFrame", [](Engine&, Host& h) { h.StartRoutine(WaitFrames()); }, 0},
        IdleCase{"AConditionTestedEveryFrame", [](Engine&, Host& h) { h.StartRoutine(WaitForever(false)); }, 0},
        IdleCase{"AConditionOnlyTheOutsideMeets", [](Engine&, Host& h) { h.StartRoutine(WaitForever(true)); },
                 Engine::MAX_IDLE_SECONDS},
        IdleCase{"ARoutineTimerComesFirst", [](Engine&, Host& h) { h.StartRoutine(WaitFor(0.3)); }, 0.3 - FRAME},
        IdleCase{"ATimerBeyondTheLongestWait", [](Engine&, Host& h) { h.StartRoutine(WaitFor(5)); },
                 Engine::MAX_IDLE_SECONDS},
        IdleCase{"HalfSpeedGameTimeDoublesTheWait",
                 [](Engine& e, Host& h) {
                     // One real frame moves game time by only 1/120 s, so 0.2 - 0.00833 = 0.19167
                     // game seconds remain. At half speed they take 0.38333 real seconds.
                     e.SetTimeScale(0.5f);
                     h.StartRoutine(WaitFor(0.2));
                 },
                 (0.2 - FRAME / 2) * 2},
        IdleCase{"StoppedGameTimeNeverBringsTheTimer",
                 [](Engine& e, Host& h) {
                     // Game time stands still, so the 0.2 s timer gets no nearer and must not
                     // shorten the wait.
                     e.SetTimeScale(0);
                     h.StartRoutine(WaitFor(0.2));
                 },
                 Engine::MAX_IDLE_SECONDS},
        IdleCase{"ATimedDestroy", [](Engine& e, Host&) { e.DestroyAfter(GameObject::Create("Doomed"), 0.25f); },
                 0.25 - FRAME},
        IdleCase{"AnEventWaitingForTheNextFrame",
                 [](Engine& e, Host&) {
                     e.GetInput().QueuePointerDown({10, 10});
                     e.GetInput().QueuePointerUp({10, 10});
                     // This case steps a frame of its own, so the move below is queued between two
                     // frames and is first met by the one the test body steps.
                     e.Step(FRAME);
                     e.GetInput().QueuePointerMove({20, 20});
                 },
                 0},
        IdleCase{"APointerHeldDown", [](Engine& e, Host&) { e.GetInput().QueuePointerDown({10, 10}); }, 0},
        IdleCase{"AWakeAskedForInUpdate",
                 [](Engine&, Host& h) { h.GetGameObject()->AddComponent<Waker>()->within = 0.2; }, 0.2},
        IdleCase{"ASceneLoadQueued", [](Engine&, Host& h) { h.GetGameObject()->AddComponent<Loader>(); }, 0}),
    [](const auto& info) { return info.param.name; });

class IdleFrameTest : public testing_support::EngineTest {};

TEST_F(IdleFrameTest, AnInputEventOfThisFrameKeepsTheNextOneBusyButNotTheOneAfter) {
    engine->GetInput().QueuePointerDown({10, 10});
    engine->GetInput().QueuePointerUp({10, 10});
    Frames(1);
    EXPECT_EQ(engine->IdleSeconds(), 0);
    // Nothing was queued for this second frame, so the busy mark left by the click must be gone
    // after it.
    Frames(1);
    EXPECT_EQ(engine->IdleSeconds(), Engine::MAX_IDLE_SECONDS);
}

TEST_F(IdleFrameTest, AnAnimatorStateOnItsWayKeepsEveryFrameUntilItsLastPose) {
    auto controller = AnimatorController::ShowHide();
    auto* animator = GameObject::Create("Panel")->AddComponent<Animator>();
    animator->SetController(controller);
    Frames(1);
    EXPECT_EQ(engine->IdleSeconds(), Engine::MAX_IDLE_SECONDS) << "the shown pose needs no frames";
    animator->SetTrigger("Hide");
    Frames(1);
    EXPECT_EQ(engine->IdleSeconds(), 0) << "hiding";
    // Sixty frames are one second, by which time the hide must have reached its last pose.
    Frames(60);
    EXPECT_EQ(engine->IdleSeconds(), Engine::MAX_IDLE_SECONDS) << "hidden";
}

// A backend that draws the same picture every frame and counts the waits asked of it.
class StillBackend : public HeadlessBackend {
public:
    bool PictureChanged() const override { return changed; }
    // Records the request and returns at once, so the test never really sleeps.
    void WaitForEvents(double seconds) override { waits.push_back(seconds); }
    std::unique_ptr<PreferenceStore> OpenPreferenceStore() override { return std::make_unique<MemoryPreferenceStore>(); }
    bool changed = false;
    std::vector<double> waits;
};

struct LoopCase {
    std::string name;
    bool headless;
    bool changed;
    std::size_t waits;  // of 2 × QUIET_FRAMES frames
};

class IdleLoopTest : public ::testing::TestWithParam<LoopCase> {};

// With N for `QUIET_FRAMES`, the loop runs 2N frames and a still window must wait N + 1 times. So
// N - 1 frames pass without a wait, and a wait does not start the count of quiet frames again.
TEST_P(IdleLoopTest, WaitsOnlyInAWindowAfterQuietFramesInARow) {
    RunOptions options;
    options.headless = GetParam().headless;
    options.dataDir = std::string(SUMWEAVE_SOURCE_DIR) + "/data";
    options.seed = 1;
    StillBackend backend;
    backend.changed = GetParam().changed;
    GameLoop loop(options, backend);
    ASSERT_TRUE(loop.Start([] {
        SceneManager::Register("Empty", 0, [] {});
        return std::string("Empty");
    }));
    for (int i = 0; i < 2 * GameLoop::QUIET_FRAMES; ++i) ASSERT_TRUE(loop.Frame());
    EXPECT_EQ(backend.waits.size(), GetParam().waits);
    // The scene is empty, so no timer can shorten a wait.
    for (double w : backend.waits) EXPECT_EQ(w, Engine::MAX_IDLE_SECONDS);
    loop.Finish();
    // Takes this run's preference store out, so that the next case in the process does not start
    // with it.
    Prefs::Install(nullptr);
}

// The second and third cases each change one condition of the first, which shows that either one
// alone stops the waiting.
INSTANTIATE_TEST_SUITE_P(Cases, IdleLoopTest,
                         ::testing::Values(LoopCase{"AWindowWithAStillPicture", false, false, GameLoop::QUIET_FRAMES + 1},
                                           LoopCase{"AWindowWhosePictureChanges", false, true, 0},
                                           LoopCase{"HeadlessKeepsItsFixedStep", true, false, 0}),
                         [](const auto& info) { return info.param.name; });

} // namespace
