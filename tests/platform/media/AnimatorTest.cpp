/*
 * Drives Animator components through frames of a fixed length and checks which state they are in,
 * how far along it is, and what was written to the object. AnimatorTest builds its controller in
 * code, with samplers that append to a shared `poses` list, so a test can compare the animator's
 * own clock with the last pose it set. ShowHideTest watches the ready-made show and hide
 * controller through alpha and scale. ControllerDataTest reads controllers from JSON, both a
 * working one with property tracks and malformed ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/media/Animator.h"
#include "support/EngineTest.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AnimatorTest : public testing_support::EngineTest {
protected:
    // "Idle" (looping, 1 s) is the default; "Pop" (0.5 s) exits to "Settle"
    // (0.25 s), which holds; "Spin" loops every 0.5 s. Every sampler writes
    // its state and normalised time into `poses`.
    std::shared_ptr<AnimatorController> Controller() {
        auto c = std::make_shared<AnimatorController>();
        // Makes a sampler that remembers its state's name. It captures the fixture through `this`,
        // so its samples land in the running test's `poses`.
        auto note = [this](std::string name) {
            return [this, name](GameObject&, float n) { poses.push_back({name, n}); };
        };
        c->AddState("Idle", 1, true, note("Idle"));
        // "Settle" is named as the next state before it is added, which AddState allows; an
        // unresolved name is refused later, when the controller is set on an Animator.
        c->AddState("Pop", 0.5f, false, note("Pop"), "Settle");
        c->AddState("Settle", 0.25f, false, note("Settle"));
        c->AddState("Spin", 0.5f, true, note("Spin"));
        c->AddAnyStateTransition("Pop", "Pop");
        c->AddTransition("Idle", "Spin", "Spin");
        // "Stop" leads out of "Spin" only, so raising it in "Idle" leaves it pending. The trigger
        // tests rely on that.
        c->AddTransition("Spin", "Stop", "Idle");
        return c;
    }
    Animator* Make() {
        auto* go = GameObject::Create("Panel");
        return go->AddComponent<Animator>(Controller());
    }
    struct Pose {
        std::string state;
        float n;
    };
    // Filled in call order by every animator of the fixture, so back() is the newest sample.
    std::vector<Pose> poses;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithItsPoseSet) {
    auto* anim = Make();
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0);
    // No frame has run yet: the sample comes from adding the component, so an object never shows a
    // frame without its starting pose.
    ASSERT_FALSE(poses.empty());
    EXPECT_EQ(poses.back().state, "Idle");
}

TEST_F(AnimatorTest, TriggersMoveBetweenStatesOnlyWhereATransitionAllows) {
    // One transition fires per trigger call or frame; a trigger with no
    // transition from the current state waits for one.
    struct Case {
        std::vector<std::string> triggers;
        std::string state;
        std::vector<std::string> stillSet;
        std::string afterFrame;
    };
    // Take {"Stop", "Spin"}: "Stop" finds no transition from "Idle" and stays set, then "Spin"
    // moves to "Spin". That call has used its one transition, so "Stop" is still pending until the
    // next frame takes it back to "Idle". With {"Pop", "Spin"} the second trigger keeps waiting,
    // because "Pop" has no transition for it.
    const Case cases[] = {
        {{"Pop"}, "Pop", {}, "Pop"},
        {{"Spin"}, "Spin", {}, "Spin"},
        {{"Spin", "Stop"}, "Idle", {}, "Idle"},
        {{"Stop"}, "Idle", {"Stop"}, "Idle"},
        {{"Stop", "Spin"}, "Spin", {"Stop"}, "Idle"},
        {{"Pop", "Spin"}, "Pop", {"Spin"}, "Pop"},
        {{"Unknown"}, "Idle", {"Unknown"}, "Idle"},
    };
    for (const auto& c : cases) {
        auto* anim = Make();
        for (auto& t : c.triggers) anim->SetTrigger(t);
        std::string label = testing::PrintToString(c.triggers);
        EXPECT_EQ(anim->CurrentStateName(), c.state) << label;
        EXPECT_TRUE(anim->IsName(c.state)) << label;
        // Triggers act inside SetTrigger, before any frame, so a state just entered stands at 0.
        EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0) << label;
        for (auto& t : c.stillSet) EXPECT_TRUE(anim->IsTriggerSet(t)) << label << " " << t;
        Frames(1);
        EXPECT_EQ(anim->CurrentStateName(), c.afterFrame) << label;
        Destroy(anim->GetGameObject());
        Frames(1);
    }
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
    auto* anim = Make();
    anim->SetTrigger("Stop");
    anim->ResetTrigger("Stop");
    // Had "Stop" stayed pending, the move to "Spin" would still succeed here; the check of
    // IsTriggerSet below is what shows the reset.
    anim->SetTrigger("Spin");
    EXPECT_EQ(anim->CurrentStateName(), "Spin");
    EXPECT_FALSE(anim->IsTriggerSet("Stop"));
}

TEST_F(AnimatorTest, NormalisedTimeFollowsGameTimeSpeedAndLooping) {
    struct Case {
        std::string state;
        float speed;
        int frames;
        std::string expectState;
        float expectTime;
        float expectSampled;  // what the sampler last saw
    };
    // Normalised time is frames / 60 * speed / state length. "Pop" at speed 2 for 6 frames gives
    // 0.1 * 2 / 0.5 = 0.4. "Settle" for 30 frames gives 0.5 / 0.25 = 2, while its sampler is held
    // at 1. "Pop" for 36 frames runs 0.6 s, of which 0.1 s is left after its end, and 0.1 / 0.25 =
    // 0.4 of "Settle".
    const Case cases[] = {
        {"Pop", 1, 15, "Pop", 0.5f, 0.5f},
        {"Pop", 2, 6, "Pop", 0.4f, 0.4f},
        {"Pop", 0, 90, "Pop", 0, 0},                  // speed 0 freezes
        {"Settle", 1, 30, "Settle", 2, 1},           // held at its last pose
        {"Spin", 1, 45, "Spin", 1.5f, 0.5f},         // whole part counts the loops
        {"Pop", 1, 36, "Settle", 0.4f, 0.4f},        // exits at 1; 6 frames carry into Settle
        {"Pop", 0.5f, 72, "Settle", 0.4f, 0.4f},
    };
    for (const auto& c : cases) {
        auto* anim = Make();
        anim->SetSpeed(c.speed);
        anim->Play(c.state);
        // Drops the samples made by Make and Play, so what is checked below was sampled during the
        // frames. The speed 0 case therefore also needs a frozen state to go on being sampled.
        poses.clear();
        Frames(c.frames, kFrame);
        std::string label = c.state + " x" + std::to_string(c.speed) + " " + std::to_string(c.frames);
        EXPECT_EQ(anim->CurrentStateName(), c.expectState) << label;
        EXPECT_NEAR(anim->NormalizedTime(), c.expectTime, 1e-4) << label;
        ASSERT_FALSE(poses.empty()) << label;
        EXPECT_EQ(poses.back().state, c.expectState) << label;
        EXPECT_NEAR(poses.back().n, c.expectSampled, 1e-4) << label;
        // The next case reads the last entry of the shared `poses`, so this animator must be gone
        // before then or it could add samples of its own.
        Destroy(anim->GetGameObject());
        Frames(1);
    }
}

TEST_F(AnimatorTest, ExitSetsTheFinalPoseOfTheEndingState) {
    auto* anim = Make();
    anim->Play("Pop");
    poses.clear();
    // 30 frames make up the 0.5 s of "Pop"; the 31st takes the clock past the end even if the
    // summed frame times fall slightly short.
    Frames(31, kFrame);
    // Searches backwards, because the samples of "Settle" follow those of "Pop". The last "Pop"
    // sample must be exactly 1, although no frame need land on the end.
    auto last = std::find_if(poses.rbegin(), poses.rend(), [](const Pose& p) { return p.state == "Pop"; });
    ASSERT_NE(last, poses.rend());
    EXPECT_FLOAT_EQ(last->n, 1);
    EXPECT_EQ(anim->CurrentStateName(), "Settle");
}

TEST_F(AnimatorTest, ReenablingStartsOverFromTheDefaultState) {
    auto* anim = Make();
    anim->SetTrigger("Spin");
    Frames(10);
    // No frame runs between the two calls, so the restart has to happen in the activation itself
    // and not in a later update.
    anim->GetGameObject()->SetActive(false);
    anim->GetGameObject()->SetActive(true);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0);
}

TEST_F(AnimatorTest, PlayOfAnUnknownStateWarnsAndKeepsTheState) {
    auto* anim = Make();
    anim->Play("Nowhere");
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    EXPECT_TRUE(log.Contains("has no state 'Nowhere'"));
    // An unknown state only warns, but a bad layer index throws; layer 0 is the one the state info
    // test reads.
    EXPECT_THROW(anim->GetCurrentAnimatorStateInfo(1), ArgumentOutOfRangeError);
}

TEST_F(AnimatorTest, StateInfoReportsLengthSpeedAndHashedNames) {
    auto* anim = Make();
    anim->SetSpeed(2);
    anim->Play("Pop");
    auto info = anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Pop"));
    // A state answers to its short name and to the name with the layer in front. The match is on
    // the whole name, so the prefix "Po" fails.
    EXPECT_TRUE(info.IsName("Base Layer.Pop"));
    EXPECT_FALSE(info.IsName("Po"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Pop"));
    EXPECT_NE(Animator::StringToHash("Show"), Animator::StringToHash("Hide"));
    // The length stays that of the state at speed 1; the speed of 2 is reported separately and
    // does not halve it.
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_FLOAT_EQ(info.speedMultiplier, 2);
}

TEST_F(AnimatorTest, BrokenControllerIsRefusedWithTheReason) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("A", 1, false, {}, "Missing");
    auto* anim = GameObject::Create("X")->AddComponent<Animator>();
    anim->SetController(c);
    // Refusal leaves the animator without a controller instead of throwing, and the reason goes to
    // the log. A duplicate state name, by contrast, throws at once from AddState.
    EXPECT_EQ(anim->Controller(), nullptr);
    EXPECT_TRUE(log.Contains("next state 'Missing'"));
    EXPECT_THROW(c->AddState("A", 1, false), ArgumentError);
}

class ShowHideTest : public testing_support::EngineTest {};

TEST_F(ShowHideTest, ShowAndHideFadeAndScaleAndReachTheirEnd) {
    // A value no fade produces, so the check for 1 below proves that adding the component already
    // called setAlpha.
    float alpha = -1;
    ShowHideOptions options;
    options.showSeconds = 0.25f;
    options.hideSeconds = 0.5f;
    options.setAlpha = [&](GameObject&, float a) { alpha = a; };
    auto* go = GameObject::Create("Panel");
    auto* anim = go->AddComponent<Animator>(AnimatorController::ShowHide(options));
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(alpha, 1);

    struct Step {
        const char* trigger;
        float seconds;
        float alphaAtStart;
        float scaleAtStart;
        int framesToEnd;  // frames until normalised time reaches 0.99
        float alphaAtEnd;
        float scaleAtEnd;
    };
    // 0.25 s is 15 frames and 0.5 s is 30. The scale of 0.8 at the hidden end comes from the
    // default options, since only the times and the alpha setter are given here. "Hide" must come
    // second, as it starts from the fully shown panel.
    const Step steps[] = {{"Show", 0.25f, 0, 0.8f, 15, 1, 1}, {"Hide", 0.5f, 1, 1, 30, 0, 0.8f}};
    for (const auto& s : steps) {
        anim->SetTrigger(s.trigger);
        EXPECT_EQ(anim->CurrentStateName(), s.trigger);
        EXPECT_FLOAT_EQ(alpha, s.alphaAtStart) << s.trigger;
        EXPECT_FLOAT_EQ(go->Transform()->LocalScale().x, s.scaleAtStart) << s.trigger;
        int frames = 0;
        // Waits for 0.99 and not 1 so that rounding cannot cost a frame: 14 of 15 frames give 0.93
        // and the 15th about 1. The limit of 600 turns a state that never gets there into a failed
        // check instead of an endless loop.
        while (!(anim->IsName(s.trigger) && anim->NormalizedTime() >= 0.99f) && frames < 600) {
            Frames(1, kFrame);
            ++frames;
        }
        EXPECT_EQ(frames, s.framesToEnd) << s.trigger;
        EXPECT_NEAR(alpha, s.alphaAtEnd, 1e-3) << s.trigger;
        EXPECT_NEAR(go->Transform()->LocalScale().x, s.scaleAtEnd, 1e-3) << s.trigger;
    }
}

class ControllerDataTest : public testing_support::EngineTest {};

TEST_F(ControllerDataTest, TracksDrivePropertiesOverNormalisedTime) {
    // The tangents of 1 make "scale" a straight line from 1 to 2. "glow" names no known property,
    // and the transition has no source state, so it also applies from "Rest".
    auto c = nlohmann::json::parse(R"({
        "defaultState": "Rest",
        "states": [
            {"name": "Grow", "duration": 0.5, "next": "Rest",
             "tracks": {"scale": {"keys": [{"time": 0, "value": 1, "outTangent": 1},
                                           {"time": 1, "value": 2, "inTangent": 1}]},
                        "y": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 0}]},
                        "glow": {"keys": [{"time": 0, "value": 0}]}}},
            {"name": "Rest", "loop": true}
        ],
        "transitions": [{"trigger": "Grow", "to": "Grow"}]
    })").get<AnimatorController>();
    auto* go = GameObject::Create("Cell");
    auto* anim = go->AddComponent<Animator>(std::make_shared<AnimatorController>(c));
    EXPECT_EQ(anim->CurrentStateName(), "Rest");
    anim->SetTrigger("Grow");
    // 15 frames are 0.25 s, half of the 0.5 s state, so the scale is 1 + 0.5 = 1.5.
    Frames(15, kFrame);
    EXPECT_NEAR(go->Transform()->LocalScale().x, 1.5f, 1e-4);
    EXPECT_TRUE(log.Contains("'glow'"));
    // 35 frames in all pass the end at 30. "Rest" has no tracks, so the scale keeps the final
    // value of 2 that "Grow" set on its way out.
    Frames(20, kFrame);
    EXPECT_EQ(anim->CurrentStateName(), "Rest");
    EXPECT_NEAR(go->Transform()->LocalScale().x, 2, 1e-4);
}

TEST_F(ControllerDataTest, MalformedControllersNameTheirFault) {
    struct Case {
        const char* json;
        const char* fault;
    };
    // `fault` is only a part of the message. For a value of the wrong type it is the path to it in
    // the document, where 0 is the index of the first state.
    const Case cases[] = {
        {R"({"states": [{"name": "A"}], "transitions": [{"trigger": "T", "to": "B"}]})", "unknown state 'B'"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "defined twice"},
        {R"({"states": [{"name": "A", "next": "Z"}]})", "next state 'Z'"},
        {R"({"states": [{"name": "A"}], "defaultState": "Q"})", "default state 'Q'"},
        {R"({"states": [{"name": "A", "duration": "long"}]})", "/states/0/duration"},
        {R"({"states": []})", "no states"},
        {R"([1, 2])", "must be an object"},
    };
    for (const auto& c : cases) {
        try {
            (void)nlohmann::json::parse(c.json).get<AnimatorController>();
            // Reached only when reading succeeds. An exception of another type is not caught below
            // and fails the test as well.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const nlohmann::json::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

} // namespace
