/*
 * Runs the timed components on the fixture's fixed 0.1 s frames, so that a delay in seconds
 * becomes a count of frames and a speed becomes an angle. Destroyers are built by Make and then
 * stepped until the reference to their object turns empty. Where settings must be in place when a
 * component wakes, it is built inside a ConstructionScope; elsewhere they are set on the live
 * component. The controller tests switch the controller or its object and look at the listed
 * targets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "TweenTest.h"
#include "platform/Engine.h"
#include "platform/Errors.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/media/Animator.h"
#include "platform/media/AnimatorController.h"
#include "platform/media/ParticleSystem.h"
#include "tween/BehaviourEnableController.h"
#include "tween/DelayDestroyer.h"
#include "tween/ObjectActiveController.h"
#include "tween/RotationAnim.h"

using namespace platform;
using Game::DelayDestroyer;
using tween_test::Host;
using tween_test::TweenTest;

namespace {

// --- DelayDestroyer

class DelayDestroyerTest : public TweenTest {
protected:
    // Built in a construction scope, as scenes are, so the settings are in place before Awake.
    DelayDestroyer* Make(DelayDestroyer::Type type, float delay = 0,
                         const std::function<void(GameObject&)>& addSource = {}) {
        Engine::ConstructionScope scope(*engine);
        object = GameObject::Create("Effect");
        auto* destroyer = object->AddComponent<DelayDestroyer>();
        destroyer->SetType(type);
        destroyer->SetDelay(delay);
        // Still inside the scope, so the effect or animator is on the object before Awake, even
        // though it is added after the destroyer.
        if (addSource) addSource(*object);
        return destroyer;
    }
    // Frames from the one the component starts in until its object is gone.
    int FramesUntilDestroyed(int limit = 200) {
        Step(); // Start runs here
        // Checks before it steps, so the start frame isn't counted: an object gone after the start
        // frame gives 0, one gone after twenty more gives 20.
        for (int frames = 0; frames < limit; ++frames) {
            if (!object) return frames;
            Step();
        }
        return -1;
    }
    // Tests as empty once the object is destroyed, which is what the frame count rests on.
    Ref<GameObject> object;
};

TEST_F(DelayDestroyerTest, CustomDelayDestroysTheObjectThatLongAfterItStarted) {
    Make(DelayDestroyer::Type::Custom, 2);
    EXPECT_EQ(FramesUntilDestroyed(), 20); // 2 s at 0.1 s a frame
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(DelayDestroyerTest, DelayComesFromTheEffectOrTheAnimatorOnTheSameObject) {
    // The 99 s set here must be ignored for this type: the effect's 0.5 s counts, which is five
    // frames.
    auto* fromEffect = Make(DelayDestroyer::Type::Particle, 99, [](GameObject& go) {
        ParticleSettings settings;
        settings.duration = 0.5f;
        go.AddComponent<ParticleSystem>(settings);
    });
    EXPECT_FLOAT_EQ(fromEffect->GetTime(), 0.5f);
    EXPECT_EQ(FramesUntilDestroyed(), 5);

    auto* fromAnimator = Make(DelayDestroyer::Type::Animator, 99, [](GameObject& go) {
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Pop", 0.8f, false);
        go.AddComponent<Animator>(controller)->SetSpeed(2);
    });
    // The state plays out in its length over the speed it runs at.
    EXPECT_FLOAT_EQ(fromAnimator->GetTime(), 0.4f);
    EXPECT_EQ(FramesUntilDestroyed(), 4);
}

TEST_F(DelayDestroyerTest, AnAnimatorsDelayIsTheStateLengthOverTheAnimatorsSpeedMultiplier) {
    struct Case {
        float stateSpeed;
        float animatorSpeed;
        float delay;
    };
    // The state's own speed doesn't enter: with state speed 2 and animator speed 1 the delay stays
    // 0.8 / 1 = 0.8 s, and with 2 and 4 it is 0.8 / 4 = 0.2 s.
    for (const Case& c : {Case{1, 2, 0.4f}, Case{2, 1, 0.8f}, Case{2, 4, 0.2f}, Case{0.5f, 1, 0.8f}}) {
        SCOPED_TRACE(testing::Message() << "state speed " << c.stateSpeed << ", animator speed " << c.animatorSpeed);
        auto* destroyer = Make(DelayDestroyer::Type::Animator, 99, [&](GameObject& go) {
            auto controller = std::make_shared<AnimatorController>();
            AnimatorState pop;
            pop.name = "Pop";
            pop.duration = 0.8f;
            pop.speed = c.stateSpeed;
            controller->AddState(std::move(pop));
            go.AddComponent<Animator>(controller)->SetSpeed(c.animatorSpeed);
        });
        EXPECT_FLOAT_EQ(destroyer->GetTime(), c.delay);
        EXPECT_EQ(FramesUntilDestroyed(), static_cast<int>(c.delay * 10 + 0.5f)); // 0.1 s a frame
    }
}

TEST_F(DelayDestroyerTest, MissingEffectOrAnimatorFailsAndKeepsTheObject) {
    for (auto type : {DelayDestroyer::Type::Particle, DelayDestroyer::Type::Animator}) {
        SCOPED_TRACE(static_cast<int>(type));
        // The log lasts across both passes. The first pass's object lives on during the second, so
        // the count of one also shows that it doesn't report again.
        log.Clear();
        Make(type, 1);
        // Fifty frames are 5 s, well past the 1 s set, so that delay doesn't serve as a fallback.
        EXPECT_EQ(FramesUntilDestroyed(50), -1);
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        EXPECT_NE(log.Texts(LogLevel::Error)[0].find("Effect"), std::string::npos); // names the object
    }
}

TEST_F(DelayDestroyerTest, UnknownTypeIsOutOfRange) {
    auto* destroyer = Make(static_cast<DelayDestroyer::Type>(7));
    EXPECT_THROW(destroyer->GetTime(), ArgumentOutOfRangeError);
}

TEST_F(DelayDestroyerTest, DestroyingTheObjectEarlyEndsTheWait) {
    Make(DelayDestroyer::Type::Custom, 1);
    Step(3);
    // Three frames in, the 1 s wait is still running. The twenty frames that follow go past its
    // end, so a routine left behind would show in the count or as an error.
    DestroyImmediate(object.Get());
    Step(20);
    EXPECT_EQ(engine->Routines().Count(), 0u);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

// --- RotationAnim

TEST_F(TweenTest, RotationSpeedIsDrawnOnceWithinTheRangeEitherWayRound) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Random::Seed(seed);
        auto* spin = GameObject::Create("Spin")->AddComponent<Game::RotationAnim>();
        // With the larger bound first, the speed must still fall between 30 and 90. Fixed seeds
        // make the twenty draws repeatable.
        spin->SetRotationRange({90, 30});
        const float speed = spin->Speed();
        EXPECT_GE(speed, 30.0f);
        EXPECT_LE(speed, 90.0f);
        EXPECT_EQ(spin->Speed(), speed);
    }
}

TEST_F(TweenTest, RotationTurnsAboutTheViewAxisAtItsSpeed) {
    auto* spin = GameObject::Create("Spin")->AddComponent<Game::RotationAnim>();
    spin->SetSpeed(45);
    Step(11); // the first frame starts it, ten more turn it
    // The expected angle counts all eleven frames, 45 * 1.1 = 49.5, so the frame it starts in
    // turns it as well.
    EXPECT_NEAR(spin->Transform()->LocalRotation(), 45.0f * 1.1f, 1e-3);
}

TEST_F(TweenTest, RandomAxisIsAUnitVectorChosenWhenCreated) {
    Game::RotationAnim* spin = nullptr;
    {
        Engine::ConstructionScope scope(*engine);
        spin = GameObject::Create("Spin")->AddComponent<Game::RotationAnim>();
        spin->SetRandomAxis(true);
        // A zero axis has length 0, so the check below passes only if Awake has replaced it.
        spin->SetAxis({0, 0, 0});
    } // Awake runs here
    const Vector3 axis = spin->Axis();
    EXPECT_NEAR(axis.Magnitude(), 1.0f, 1e-5);
}

// --- Controllers that follow their own enabled state

TEST_F(TweenTest, BehaviourControllerSetsEachListedComponentByItsInvertFlag) {
    auto* target = GameObject::Create("Targets");
    auto* plain = target->AddComponent<Host>();
    auto* inverted = target->AddComponent<Host>();
    auto* controller = GameObject::Create("Controller")->AddComponent<Game::BehaviourEnableController>();
    controller->SetBehaviorAndStates({{plain, false}, {inverted, true}});
    // A target is enabled when the controller's state differs from its invert flag: true with
    // false gives on, true with true gives off.
    for (bool enabled : {false, true, false}) {
        controller->SetEnabled(enabled);
        EXPECT_EQ(plain->Enabled(), enabled);
        EXPECT_EQ(inverted->Enabled(), !enabled);
    }
}

TEST_F(TweenTest, ObjectControllerShowsAndHidesEachListedObjectByItsInvertFlag) {
    auto* plain = GameObject::Create("Plain");
    auto* inverted = GameObject::Create("Inverted");
    GameObject* owner = nullptr;
    {
        Engine::ConstructionScope scope(*engine);
        owner = GameObject::Create("Controller");
        owner->AddComponent<Game::ObjectActiveController>()->SetGoAndStates({{plain, false}, {inverted, true}});
    }
    // Enabled from the start: the inverted one is hidden at once.
    EXPECT_TRUE(plain->ActiveSelf());
    EXPECT_FALSE(inverted->ActiveSelf());
    // Switches the owner object, not the component. The targets aren't its children, so their
    // change comes from the controller.
    owner->SetActive(false);
    EXPECT_FALSE(plain->ActiveSelf());
    EXPECT_TRUE(inverted->ActiveSelf());
    owner->SetActive(true);
    EXPECT_TRUE(plain->ActiveSelf());
    EXPECT_FALSE(inverted->ActiveSelf());
}

TEST_F(TweenTest, ControllerSkipsEntriesWhoseTargetIsGone) {
    auto* gone = GameObject::Create("Gone");
    auto* kept = GameObject::Create("Kept");
    auto* controller = GameObject::Create("Controller")->AddComponent<Game::ObjectActiveController>();
    // The entry that goes missing stands first, so the other object is hidden only if the
    // controller carries on past it.
    controller->SetGoAndStates({{gone, false}, {kept, false}});
    DestroyImmediate(gone);
    controller->SetEnabled(false);
    EXPECT_FALSE(kept->ActiveSelf());
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

} // namespace
