/*
 * Runs the one-shot operations of a SimpleCoroutine component and follows what becomes of the
 * component and its object. A test creates a host with Create, starts a move, wait or delay on it,
 * steps the engine in frames of 0.1 s, then reads the finish count, the log and weak Refs that
 * turn false once their target is destroyed. The first step of a move is taken inside the starting
 * call, so a short one can finish, and its host can go, before that call returns. The later tests
 * check the path and timing of vector and rotation moves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "TweenTest.h"
#include "platform/Quaternion.h"
#include "tween/SimpleCoroutine.h"

using namespace platform;
using Game::SimpleCoroutine;
using tween_test::TweenTest;

namespace {

using Callback = std::function<void()>;

// One way of starting work on a host. The start function must pass the given callback on as the
// operation's finish, since the shared test counts only that call.
struct HostOpCase {
    const char* name;
    std::function<void(SimpleCoroutine*, Callback)> start;
};
void PrintTo(const HostOpCase& c, std::ostream* out) { *out << c.name; }

const HostOpCase HOST_OPS[] = {
    {"Delay", [](SimpleCoroutine* h, Callback done) { h->Delay(0.2f, done); }},
    {"WaitUntil",
     [](SimpleCoroutine* h, Callback done) {
         // The counter is on the heap because this lambda returns while the wait is still running.
         // Copies of the predicate share it, and the third check is the first to pass.
         auto checks = std::make_shared<int>(0);
         h->WaitUntil([checks] { return ++*checks > 2; }, done);
     }},
    {"CallCoroutineForEveryFrame",
     [](SimpleCoroutine* h, Callback done) {
         auto frames = std::make_shared<int>(0);
         h->CallCoroutineForEveryFrame([frames] { return *frames >= 2; }, [frames] { ++*frames; }, done);
     }},
    {"LerpNormalized", [](SimpleCoroutine* h, Callback done) { h->LerpNormalized(nullptr, done, 5); }},
    {"Coroutine",
     [](SimpleCoroutine* h, Callback done) {
         h->Coroutine(SimpleCoroutine::MoveTowardsEnumerator(0, 1, nullptr, nullptr, 5), done);
     }},
    {"MoveTowards", [](SimpleCoroutine* h, Callback done) { h->MoveTowards(0, 1, nullptr, done, 5); }},
    {"MoveTowardsSpeedFunction",
     [](SimpleCoroutine* h, Callback done) {
         h->MoveTowards(0, 1, nullptr, done, SimpleCoroutine::SpeedFunction([](float) { return 4.0f; }));
     }},
    {"MoveTowardsVector",
     [](SimpleCoroutine* h, Callback done) { h->MoveTowards(Vector3{0, 0, 0}, Vector3{3, 4, 0}, nullptr, done, 10); }},
    {"MoveTowardsRotation",
     [](SimpleCoroutine* h, Callback done) {
         // A rotation's speed is a fraction of the whole turn per second, so 5 takes 0.2 s
         // whatever the angle. The angle move below counts degrees instead: 300 a second is 30 a
         // frame, or three frames for 90.
         h->MoveTowards(Quaternion::Identity(), Quaternion::AngleAxis(90, {0, 0, 1}), nullptr, done, 5);
     }},
    {"MoveTowardsAngle", [](SimpleCoroutine* h, Callback done) { h->MoveTowardsAngle(0, 90, nullptr, done, 300); }},
    {"MoveTowardsInOneStep", [](SimpleCoroutine* h, Callback done) { h->MoveTowards(0, 1, nullptr, done, 50); }},
};

class HostOperation : public TweenTest, public testing::WithParamInterface<std::tuple<HostOpCase, bool>> {};

// Runs each operation twice, once on an object of the caller's and once on one that Create makes
// for itself. The component removes itself after the finish in both cases, but takes the object
// with it only if it made that object.
TEST_P(HostOperation, CallsTheCallerOnceThenRemovesTheHost) {
    const auto& [op, onCallersObject] = GetParam();
    GameObject* callers = onCallersObject ? GameObject::Create("Caller") : nullptr;
    SimpleCoroutine* created = SimpleCoroutine::Create(callers);
    // Both Refs are taken before the start, because an operation that ends in one step may remove
    // the host before start returns. The raw pointer must not be used after that.
    Ref<SimpleCoroutine> hostRef(created);
    Ref<GameObject> hostObject(created->GetGameObject());
    EXPECT_EQ(created->IsMineObject(), !onCallersObject);
    EXPECT_EQ(hostObject->Name(), onCallersObject ? "Caller" : "SimpleCoroutine");

    int calls = 0;
    bool hostAliveInCallback = false;
    op.start(created, [&] {
        ++calls;
        // Read during the finish itself: the host has to outlive the caller's callback and may go
        // only afterwards.
        hostAliveInCallback = static_cast<bool>(hostRef);
    });
    // The one-step move has already called back here, so it skips this loop. The five further
    // frames leave room for the removal and would show a second call of the finish.
    for (int i = 0; i < 50 && calls == 0; ++i) Step();
    Step(5);

    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(hostAliveInCallback);
    EXPECT_FALSE(hostRef);
    EXPECT_EQ(static_cast<bool>(hostObject), onCallersObject);
    EXPECT_EQ(engine->Routines().Count(), 0u);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(Operations, HostOperation, testing::Combine(testing::ValuesIn(HOST_OPS), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<HostOpCase, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_OnCallersObject" : "_OnOwnObject");
                         });

// A Ref whose object is destroyed counts as no object at all, so Create makes its own instead of
// failing.
TEST_F(TweenTest, HostOnADestroyedObjectMakesItsOwn) {
    GameObject* gone = GameObject::Create("Gone");
    Ref<GameObject> goneRef(gone);
    DestroyImmediate(gone);
    SimpleCoroutine* created = SimpleCoroutine::Create(goneRef);
    EXPECT_TRUE(created->IsMineObject());
    EXPECT_EQ(created->GetGameObject()->Name(), "SimpleCoroutine");
}

// With the second argument false the host stays after a finish and can be used again. The count of
// 2 is the move's finish plus the delay's.
TEST_F(TweenTest, HostWithoutAutoDestructStaysAndRunsMoreRoutines) {
    SimpleCoroutine* created = SimpleCoroutine::Create({}, false);
    Ref<SimpleCoroutine> hostRef(created);
    created->MoveTowards(0, 1, Record(), Finish(), 5);
    StepUntilFinished();
    Step(2);
    ASSERT_TRUE(hostRef);
    created->Delay(0.1f, Finish());
    Step(3);
    EXPECT_EQ(finishes, 2);
    EXPECT_TRUE(hostRef);
}

TEST_F(TweenTest, StoppingManuallySkipsTheCallersFinishAndRemovesTheHost) {
    SimpleCoroutine* created = SimpleCoroutine::Create();
    Ref<GameObject> hostObject(created->GetGameObject());
    created->MoveTowards(0, 1, Record(), Finish(), 1);
    Step(2);
    created->StopCoroutineManually();
    Step(20);
    // One report comes from the starting call and one from each of the two steps: 0.1, 0.2, 0.3.
    // Left running, the move would have reached 1 well within the 20 frames that follow the stop.
    EXPECT_EQ(reports.size(), 3u);
    EXPECT_EQ(finishes, 0);
    EXPECT_FALSE(hostObject);
}

// At speed 20 a frame covers 2 units, so the only report is the end value 1, made inside
// MoveTowards. The stop thus arrives after the last value but before the finish, and must still
// suppress it. Whether the host then goes depends on autoDestruct alone.
TEST_F(TweenTest, StoppingManuallyFromTheLastReportStillSkipsTheFinish) {
    for (bool autoDestruct : {true, false}) {
        SCOPED_TRACE(autoDestruct);
        finishes = 0;
        SimpleCoroutine* created = SimpleCoroutine::Create({}, autoDestruct);
        Ref<SimpleCoroutine> hostRef(created);
        created->MoveTowards(0, 1, [&](float v) {
            if (v == 1) hostRef->StopCoroutineManually();
        }, Finish(), 20);
        Step(3);
        EXPECT_EQ(finishes, 0);
        EXPECT_EQ(static_cast<bool>(hostRef), !autoDestruct);
    }
}

// An exception from a report is logged and ends the routine without its finish. The host stays
// even though it would remove itself after a normal end, so whoever started it still has to
// dispose of it.
TEST_F(TweenTest, CallbackErrorEndsTheRoutineAndKeepsTheHost) {
    SimpleCoroutine* created = SimpleCoroutine::Create();
    Ref<SimpleCoroutine> hostRef(created);
    int reportsSeen = 0;
    created->MoveTowards(0, 1, [&](float) {
        if (++reportsSeen == 2) throw std::runtime_error("fade target missing");
    }, Finish(), 2);
    Step(10);
    EXPECT_EQ(reportsSeen, 2);
    EXPECT_EQ(finishes, 0);
    EXPECT_TRUE(hostRef);
    EXPECT_TRUE(log.Contains("fade target missing"));
    EXPECT_EQ(engine->Routines().Count(), 0u);
}

TEST_F(TweenTest, CallersFinishMayRemoveTheHostItself) {
    SimpleCoroutine* created = SimpleCoroutine::Create();
    Ref<GameObject> hostObject(created->GetGameObject());
    created->Delay(0.1f, [&] {
        ++finishes;
        // The host's own object dies while its finish is on the stack. The host must cope with
        // being gone when the callback returns, without logging an error.
        DestroyImmediate(hostObject.Get());
    });
    Step(3);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(hostObject);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(TweenTest, VectorMoveFollowsTheLineAtItsSpeed) {
    std::vector<Vector3> points;
    // 5 units at 10 a second: n grows by 0.2 a frame.
    SimpleCoroutine::Create()->MoveTowards(Vector3{1, 1, 0}, Vector3{4, 5, 0}, [&](Vector3 p) { points.push_back(p); },
                                           Finish(), 10);
    StepUntilFinished();
    ASSERT_EQ(points.size(), 5u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The first report is already one step along, so i = 0 expects n = 0.2, the point (1.6,
        // 1.8, 0).
        const float n = 0.2f * static_cast<float>(i + 1);
        EXPECT_NEAR(points[i].x, 1 + 3 * n, 1e-5) << i;
        EXPECT_NEAR(points[i].y, 1 + 4 * n, 1e-5) << i;
    }
    EXPECT_EQ(points.back(), (Vector3{4, 5, 0}));
    EXPECT_EQ(finishes, 1);
}

// With no distance to cover, the vector move still reports its end once before finishing. The
// number move differs: with equal ends it finishes without a report.
TEST_F(TweenTest, VectorMoveOfNoLengthArrivesAtOnce) {
    std::vector<Vector3> points;
    SimpleCoroutine::Create()->MoveTowards(Vector3{2, 2, 0}, Vector3{2, 2, 0}, [&](Vector3 p) { points.push_back(p); },
                                           Finish(), 3);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(points, (std::vector<Vector3>{{2, 2, 0}}));
}

TEST_F(TweenTest, RotationMoveTurnsInOneOverItsSpeedSeconds) {
    std::vector<float> angles;
    const Quaternion end = Quaternion::AngleAxis(90, {0, 0, 1});
    SimpleCoroutine::Create()->MoveTowards(Quaternion::Identity(), end, [&](Quaternion q) {
        // The blended rotations must stay of unit length.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5);
        // For a turn about z, q.z is the sine and q.w the cosine of half the angle, hence the
        // doubling.
        angles.push_back(2 * std::atan2(q.z, q.w) * 180.0f / 3.14159265f);
    }, Finish(), 2.5f);
    StepUntilFinished();
    ASSERT_EQ(angles.size(), 4u); // 0.4 s
    // Only growth is checked between reports, since the blend need not turn by equal angles each
    // frame.
    for (std::size_t i = 1; i < angles.size(); ++i) EXPECT_GT(angles[i], angles[i - 1]);
    EXPECT_NEAR(angles[1], 45.0f, 1e-3); // half way, by symmetry of the blend
    EXPECT_NEAR(angles.back(), 90.0f, 1e-3);
    EXPECT_EQ(finishes, 1);
}

TEST_F(TweenTest, RotationMoveTakesTheShorterWayRound) {
    std::vector<float> angles;
    // 170 to -170 degrees: 20 degrees through the half turn, not 340 back through 0.
    SimpleCoroutine::Create()->MoveTowards(Quaternion::AngleAxis(170, {0, 0, 1}), Quaternion::AngleAxis(-170, {0, 0, 1}),
                                           [&](Quaternion q) {
                                               float degrees = 2 * std::atan2(q.z, q.w) * 180.0f / 3.14159265f;
                                               // Doubling atan2 can give a negative angle, or one a
                                               // full turn off when q comes with its signs flipped.
                                               // Adding 360 and taking the remainder brings these
                                               // to one range: -170 becomes 190.
                                               angles.push_back(std::fmod(degrees + 360.0f, 360.0f));
                                           },
                                           Finish(), 2.5f);
    StepUntilFinished();
    ASSERT_EQ(angles.size(), 4u);
    for (float a : angles) {
        EXPECT_GE(a, 169.9f);
        EXPECT_LE(a, 190.1f);
    }
    EXPECT_NEAR(angles[1], 180.0f, 1e-3);
}

} // namespace
