/*
 * Checks the coroutines that move a RectTransform: how long they take, what progress they report,
 * where they end and what happens when their object disappears. A routine is handed to a host,
 * which runs its first step at once, and the engine is then stepped until the finish callback has
 * run. Callbacks gather progress and positions into local vectors that are compared afterwards.
 * One parameterised test covers three coordinate spaces through a table of move and read
 * functions, and separate tests cover start position, easing, early destruction and the self-made
 * host.
 */
#include "tween/TransformCoroutine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "TweenTest.h"
#include "platform/RectTransform.h"

using namespace platform;
using Game::TransformCoroutine;
using tween_test::TweenTest;

namespace {

// Where each kind of move reads and writes, so one table covers all three.
struct Space {
    // Becomes part of the generated test name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    std::function<Routine(RectTransform*, Vector3 to, float speed, std::function<void(float)>, std::function<void()>)>
        move;
    // Must read the same space that move writes, or the straight-line check on the positions would
    // not hold.
    std::function<Vector3(const RectTransform&)> read;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// raw bytes.
void PrintTo(const Space& c, std::ostream* out) { *out << c.name; }

const Space SPACES[] = {
    {"World",
     [](RectTransform* t, Vector3 to, float speed, auto onFrame, auto done) {
         return TransformCoroutine::MoveTowards(t, to, speed, onFrame, done);
     },
     [](const RectTransform& t) { return t.Position(); }},
    {"Local",
     [](RectTransform* t, Vector3 to, float speed, auto onFrame, auto done) {
         return TransformCoroutine::MoveTowardsLocalSpace(t, to, speed, onFrame, done);
     },
     [](const RectTransform& t) { return t.LocalPosition(); }},
    {"Anchored",
     [](RectTransform* t, Vector3 to, float speed, auto onFrame, auto done) {
         // Anchored positions are two-dimensional, so z is dropped here and read back through a
         // Vector3 built from x and y.
         return TransformCoroutine::MoveTowardsAnchorPosition(t, to.XY(), speed, onFrame, done);
     },
     [](const RectTransform& t) { return Vector3(t.AnchoredPosition()); }},
};

class TransformMove : public TweenTest, public testing::WithParamInterface<std::tuple<Space, float>> {
protected:
    TransformMove() {
        // A scaled, offset parent, so world, local and anchored positions all differ.
        parent->Transform()->SetLocalScale(2);
        parent->Transform()->SetAnchoredPosition({5, -3});
        moved->Transform()->SetAnchoredPosition({1, 2});
    }
    // Has to stay above moved: members are initialised in declaration order, and moved needs its
    // parent to exist.
    GameObject* parent = GameObject::Create("Parent");
    GameObject* moved = GameObject::Create("Moved", parent);
};

TEST_P(TransformMove, TakesOneOverSpeedSecondsWhateverTheDistance) {
    const auto& [space, distance] = GetParam();
    RectTransform* t = moved->Transform();
    const Vector3 start = space.read(*t);
    // The factors 0.6 and 0.8 form a vector of length 1, so the offset is exactly as long as
    // distance; 250 gives (150, 200).
    const Vector3 to = start + Vector3{distance * 0.6f, distance * 0.8f, 0};
    std::vector<float> progress;
    std::vector<Vector3> positions;
    // Captures locals by reference, which works because the routine finishes before the test body
    // returns.
    const auto onFrame = [&](float n) {
        progress.push_back(n);
        positions.push_back(space.read(*t));
    };
    host->StartRoutine(space.move(t, to, 2, onFrame, Finish()));
    StepUntilFinished();

    // Speed is the share of the path covered per second: at 2, a 0.1 s frame covers 0.2, so five
    // frames complete it for both distances.
    ASSERT_EQ(progress.size(), 5u); // 0.5 s at 0.1 s a frame
    EXPECT_GT(progress.front(), 0.0f);
    // Compared exactly, since the last report must be 1 itself and not a rounded sum near it.
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(finishes, 1);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // The object was already moved when the progress was reported.
        const Vector3 expected = start + (to - start) * progress[i];
        EXPECT_NEAR(positions[i].x, expected.x, 1e-3) << i;
        EXPECT_NEAR(positions[i].y, expected.y, 1e-3) << i;
    }
    EXPECT_NEAR(positions.back().x, to.x, 1e-3);
    EXPECT_NEAR(positions.back().y, to.y, 1e-3);
}

// Three spaces by two distances make six tests, with names such as World_1 and Anchored_250.
INSTANTIATE_TEST_SUITE_P(Moves, TransformMove,
                         testing::Combine(testing::ValuesIn(SPACES), testing::Values(1.0f, 250.0f)),
                         [](const testing::TestParamInfo<std::tuple<Space, float>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(static_cast<int>(std::get<1>(info.param)));
                         });

TEST_F(TweenTest, MoveStartsFromWhereTheObjectIsWhenItsFirstStepRuns) {
    GameObject* moved = GameObject::Create("Moved");
    moved->Transform()->SetPosition({0, 0, 0});
    // Creating the routine runs none of its body, so the start position is not read yet. The frame
    // callback may be null.
    Routine routine = TransformCoroutine::MoveTowards(moved->Transform(), {10, 0, 0}, 5, nullptr, Finish());
    moved->Transform()->SetPosition({4, 0, 0}); // moved again before the routine starts
    host->StartRoutine(std::move(routine));
    // No Step is needed, because StartRoutine has already run the first step. That covers 0.1 * 5
    // = 0.5 of the way, and 4 + 6 * 0.5 = 7; a start read at creation would give 5.
    EXPECT_NEAR(moved->Transform()->Position().x, 7.0f, 1e-4); // half way from 4 to 10
}

TEST_F(TweenTest, LerpWithItsDefaultsEasesTowardsTheTargetAndEndsOnIt) {
    GameObject* moved = GameObject::Create("Moved");
    moved->Transform()->SetPosition({0, 0, 0});
    std::vector<float> progress, xs;
    host->StartRoutine(TransformCoroutine::Lerp(moved->Transform(), {10, 20, 0}, 1, 0,
                                                TransformCoroutine::DEFAULT_LERP_TARGET, [&](float n) {
        progress.push_back(n);
        xs.push_back(moved->Transform()->Position().x);
    }, Finish()));
    StepUntilFinished();
    // Three reports are the least that give two step comparisons below.
    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(finishes, 1);
    // Eased: every step shorter than the one before, aiming past the end so it arrives.
    float previousStep = progress[0];
    for (std::size_t i = 1; i < progress.size(); ++i) {
        const float step = progress[i] - progress[i - 1];
        EXPECT_LT(step, previousStep) << i;
        previousStep = step;
    }
    // The target x is 10 and the start is 0, so x must be ten times the progress reported in the
    // same frame.
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], 10 * progress[i], 1e-3) << i;
    EXPECT_NEAR(moved->Transform()->Position().y, 20.0f, 1e-3);
}

TEST_F(TweenTest, MoveOfADestroyedObjectEndsWithAnErrorAndNoFinish) {
    GameObject* moved = GameObject::Create("Moved");
    host->StartRoutine(TransformCoroutine::MoveTowards(moved->Transform(), {10, 0, 0}, 1, nullptr, Finish()));
    // The first step has already run on a living object, and at speed 1 the move needs ten frames,
    // so this lands in the middle of it. A later step finds the object gone, logs one error and
    // ends without calling the finish callback.
    DestroyImmediate(moved);
    Step(20);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(engine->Routines().Count(), 0u);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(TweenTest, TransformHostMakesItsOwnNamedObjectAndRemovesIt) {
    TransformCoroutine* created = TransformCoroutine::Create();
    // Held as a Ref so it can still be tested after the host has removed itself; created must not
    // be used from then on.
    Ref<GameObject> hostObject(created->GetGameObject());
    EXPECT_EQ(hostObject->Name(), "TransformCoroutine");
    EXPECT_TRUE(created->IsMineObject());
    GameObject* moved = GameObject::Create("Moved");
    // The finish callback goes to the host here and not to the move, which is left with its
    // default callbacks.
    created->Coroutine(TransformCoroutine::MoveTowards(moved->Transform(), {1, 1, 0}, 5), Finish());
    StepUntilFinished();
    // One more frame gives the host's removal time to take effect before the Ref is checked.
    Step();
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(hostObject);
    EXPECT_NEAR(moved->Transform()->Position().x, 1.0f, 1e-4);
}

} // namespace
