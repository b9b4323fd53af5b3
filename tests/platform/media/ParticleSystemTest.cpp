/*
 * Runs particle systems for a set number of frames and checks the live particles: how many there
 * are, where they start, how they move and how they look. The systems are built from
 * ParticleSettings, mostly through the Burst helper, and emit during the frames, so a test has to
 * place the emitter before the first one. Frame counts translate to time at 60 a second, and the
 * checks keep a little away from moments where rounding would decide. The last test reads the
 * settings from JSON, good and bad.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/media/ParticleSystem.h"
#include "support/EngineTest.h"

using namespace platform;

namespace {

class ParticleSystemTest : public testing_support::EngineTest {
protected:
    // One burst at time 0 in a cycle of 1 s. Tests that count particles rely on nothing else being
    // emitted.
    static ParticleSettings Burst(int count, float lifetime) {
        ParticleSettings s;
        s.duration = 1;
        s.startLifetime = lifetime;
        s.bursts = {{0, count}};
        return s;
    }
    ParticleSystem* Make(ParticleSettings settings, const std::string& name = "Effect") {
        return GameObject::Create(name)->AddComponent<ParticleSystem>(std::move(settings));
    }
};

TEST_F(ParticleSystemTest, CountsFollowBurstsRatesAndLifetimes) {
    struct Case {
        const char* what;
        ParticleSettings settings;
        std::vector<std::pair<int, int>> framesAndCount;  // after this many frames in all, this many alive
    };
    // The second burst is due at 0.26 s, which is 15.6 frames, so it first shows on frame 16. Its
    // particles end at 0.76 s, or 45.6 frames, and are gone on frame 46.
    ParticleSettings twoBursts = Burst(10, 0.5f);
    twoBursts.bursts.push_back({0.26f, 5});
    ParticleSettings rate;
    rate.duration = 1;
    rate.rateOverTime = 60;
    rate.startLifetime = 10;
    ParticleSettings looping = Burst(4, 0.2f);
    looping.duration = 0.5f;
    looping.loop = true;
    ParticleSettings capped = Burst(50, 1);
    capped.maxParticles = 20;
    // The lifetime of 0 is only a filler, replaced by the range on the next line.
    ParticleSettings ranged = Burst(40, 0);
    ranged.startLifetime = FloatRange(0.2f, 0.4f);
    // 0.5 s is 30 frames, so the first case looks at 29 and 31 and avoids the edge. The rate case
    // stops at 60 because emission ends with the 1 s duration, while its particles live for 10 s.
    // The looping burst comes back every 30 frames and dies after 12, and the lifetime range of
    // 0.2 to 0.4 s runs out between frames 12 and 24.
    const Case cases[] = {
        {"one burst", Burst(10, 0.5f), {{1, 10}, {29, 10}, {31, 0}}},
        {"two bursts", twoBursts, {{1, 10}, {15, 10}, {16, 15}, {31, 5}, {46, 0}}},
        {"rate over the duration", rate, {{30, 30}, {60, 60}, {120, 60}}},
        {"looping bursts", looping, {{1, 4}, {14, 0}, {31, 4}, {61, 4}}},
        {"max particles", capped, {{1, 20}}},
        {"lifetime range", ranged, {{1, 40}, {11, 40}, {27, 0}}},
    };
    for (const auto& c : cases) {
        auto* ps = Make(c.settings);
        int done = 0;
        for (auto [frames, count] : c.framesAndCount) {
            // The table counts frames from the start, so only the difference is run: from 1 to 29
            // that is 28 frames.
            Frames(frames - done);
            done = frames;
            EXPECT_EQ(ps->ParticleCount(), count) << c.what << " after " << frames << " frames";
        }
        Destroy(ps->GetGameObject());
        Frames(1);
    }
}

TEST_F(ParticleSystemTest, TwoColourModePicksOnlyItsTwoColours) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};
    auto settings = Burst(200, 1);
    settings.startColor = ParticleColor::TwoColors(red, blue);
    auto* ps = Make(settings);
    Frames(1);
    int reds = 0, blues = 0;
    // Compares whole colours, so a blend of the two, or blue with another alpha, is reported as
    // unexpected.
    for (auto& p : ps->Particles()) {
        if (p.startColor == red) ++reds;
        else if (p.startColor == blue) ++blues;
        else ADD_FAILURE() << "unexpected colour " << p.startColor.ToHex();
    }
    EXPECT_EQ(reds + blues, 200);
    // An even pick gives about 100 of each with a standard deviation of about 7, so falling to 50
    // is practically impossible by chance.
    EXPECT_GT(reds, 50);
    EXPECT_GT(blues, 50);
}

TEST_F(ParticleSystemTest, PlayingAndAliveAcrossStopAndTheNaturalEnd) {
    struct Case {
        const char* what;
        bool loop;
        int stopAfter;  // frames; -1: never stopped
        ParticleStopBehavior behavior;
        // (frames in all, playing, alive)
        std::vector<std::tuple<int, bool, bool>> checks;
    };
    // At the natural end the system still counts as playing while its last particles live, as at
    // frame 70, which is 1.17 s. After Stop it is not playing at once, yet what it emitted lives
    // on: 10 + 30 frames, so it is gone by 45. Clearing removes the particles at the same moment.
    const Case cases[] = {
        // duration 1 s, lifetime 0.5 s: the last particles die at 1.5 s.
        {"natural end", false, -1, {}, {{30, true, true}, {70, true, true}, {95, false, false}}},
        {"stop", true, 10, ParticleStopBehavior::StopEmitting, {{10, false, true}, {45, false, false}}},
        {"stop and clear", true, 10, ParticleStopBehavior::StopEmittingAndClear, {{10, false, false}}},
        {"looping", true, -1, {}, {{200, true, true}}},
    };
    for (const auto& c : cases) {
        ParticleSettings s;
        s.loop = c.loop;
        s.rateOverTime = 20;
        s.startLifetime = 0.5f;
        auto* ps = Make(s);
        EXPECT_TRUE(ps->IsPlaying()) << c.what;
        int done = 0;
        for (auto [frames, playing, alive] : c.checks) {
            for (; done < frames; ++done) {
                Frames(1);
                // `done` goes up only after the body, so `done + 1` is the number of frames run so
                // far. Stop thus comes right after frame 10 and before the check at 10, and -1
                // never matches.
                if (done + 1 == c.stopAfter) ps->Stop(c.behavior);
            }
            EXPECT_EQ(ps->IsPlaying(), playing) << c.what << " at " << frames;
            EXPECT_EQ(ps->IsAlive(), alive) << c.what << " at " << frames;
        }
        Destroy(ps->GetGameObject());
        Frames(1);
    }
}

TEST_F(ParticleSystemTest, PlayOnAwakeFollowsTheObjectsActivation) {
    // The lifetime of 10 s outlasts the test, so a count only drops when the particles are
    // cleared. Had the first five survived the deactivation, the last count would be 10.
    auto settings = Burst(5, 10);
    settings.playOnAwake = false;
    auto* still = Make(settings, "Still");
    settings.playOnAwake = true;
    auto* go = GameObject::Create("Win", nullptr, false);
    auto* ps = go->AddComponent<ParticleSystem>(settings);
    Frames(2);
    EXPECT_FALSE(still->IsPlaying());
    EXPECT_FALSE(ps->IsPlaying());
    go->SetActive(true);
    Frames(2);
    EXPECT_EQ(ps->ParticleCount(), 5);
    go->SetActive(false);
    EXPECT_FALSE(ps->IsAlive());
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 5);  // played again from the start
}

TEST_F(ParticleSystemTest, ParticlesFallInWorldSpaceAndIgnoreTheMovingEmitter) {
    auto settings = Burst(3, 10);
    settings.startSpeed = 0;
    settings.gravity = 6;
    auto* ps = Make(settings);
    ps->Transform()->SetPosition({2, 1, 0});
    // The burst leaves the emitter in this frame, at (2, 1). The move after it must not carry the
    // particles along.
    Frames(1);
    ps->Transform()->SetPosition({-5, -5, 0});
    Frames(60);
    for (auto& p : ps->Particles()) {
        EXPECT_NEAR(p.position.x, 2, 1e-4);
        // 60 steps of adding up come to 2.95 or 3.05, depending on whether speed or position is
        // updated first; the bounds accept both.
        EXPECT_LT(p.position.y, 1 - 2.9f);  // about g t^2 / 2 = 3 below the start
        EXPECT_GT(p.position.y, 1 - 3.1f);
        // The tolerance leaves no room for a 61st step of gravity, which would give -6.1, so the
        // emitting frame must not add any.
        EXPECT_NEAR(p.velocity.y, -6, 1e-3);
    }
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimTheParticles) {
    struct Case {
        const char* what;
        ParticleShape shape;
        float rotation;                    // of the emitter, degrees
        float minOffset, maxOffset;        // distance of the start from the emitter
        float aim, spread;                 // direction (degrees from +x) and allowed deviation
    };
    // A spread of 180 accepts any direction. The cone points up at 90 degrees, and turning the
    // emitter by 90 moves its aim to 180. On the circle's edge the smallest and largest distance
    // are both the radius.
    const Case cases[] = {
        {"point", {ParticleShapeType::Point, 0, 0, false}, 0, 0, 0, 0, 180},
        {"circle", {ParticleShapeType::Circle, 2, 0, false}, 0, 0, 2, 0, 180},
        {"circle edge", {ParticleShapeType::Circle, 2, 0, true}, 0, 2, 2, 0, 180},
        {"cone up", {ParticleShapeType::Cone, 0.5f, 20, false}, 0, 0, 0.5f, 90, 20},
        {"cone turned left", {ParticleShapeType::Cone, 0, 10, false}, 90, 0, 0, 180, 10},
    };
    for (const auto& c : cases) {
        auto settings = Burst(100, 10);
        settings.shape = c.shape;
        auto* ps = Make(settings);
        // Must be set before the first frame, because the burst takes its direction from the
        // emitter at that moment.
        ps->Transform()->SetLocalRotation(c.rotation);
        Frames(1);
        ASSERT_EQ(ps->ParticleCount(), 100) << c.what;
        Vector2 origin = ps->Transform()->Position().XY();
        for (auto& p : ps->Particles()) {
            // Goes back along the path to the starting point. This holds only at constant
            // velocity, so the settings here must not add gravity.
            Vector2 start = p.position - p.velocity * p.age;
            float offset = Vector2::Distance(start, origin);
            EXPECT_GE(offset, c.minOffset - 1e-3f) << c.what;
            EXPECT_LE(offset, c.maxOffset + 1e-3f) << c.what;
            float angle = std::atan2(p.velocity.y, p.velocity.x) * 180 / std::numbers::pi_v<float>;
            // Wraps the difference into -180 to 180 before taking its size. For an aim of 180 and
            // an angle of -175 the raw difference is -355, which becomes 5.
            float off = std::fabs(std::remainder(angle - c.aim, 360.0f));
            EXPECT_LE(off, c.spread + 1e-2f) << c.what << " angle " << angle;
        }
        Destroy(ps->GetGameObject());
        Frames(1);
    }
}

TEST_F(ParticleSystemTest, SeededRunsRepeatExactly) {
    auto settings = Burst(20, 10);
    settings.startSpeed = FloatRange(1, 3);
    settings.startSize = FloatRange(0.1f, 0.3f);
    // Seeding comes first because the random values are drawn while the system runs. The particles
    // are copied out before their system is destroyed.
    auto run = [&] {
        Random::Seed(77);
        auto* ps = Make(settings);
        Frames(10);
        auto particles = ps->Particles();
        Destroy(ps->GetGameObject());
        Frames(1);
        return particles;
    };
    auto a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Compared without a tolerance: the same seed and the same steps must give the same bits.
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].startSize, b[i].startSize);
    }
}

TEST_F(ParticleSystemTest, OverLifetimeSettingsShapeColourAndSize) {
    auto settings = Burst(1, 1);
    settings.startColor = ParticleColor::Single({1, 1, 1, 1});
    settings.startSize = 2;
    // One white colour key and two alpha keys, from 1 at birth to 0 at death. The size curve below
    // falls the same way and multiplies the start size.
    settings.colorOverLifetime = Gradient({{Color::White(), 0}}, {{1, 0}, {0, 1}});
    settings.sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    auto* ps = Make(settings);
    Frames(31);
    ASSERT_EQ(ps->ParticleCount(), 1);
    const Particle& p = ps->Particles().front();
    // The expected values use the particle's own age, so it does not matter exactly how old it is
    // after 31 frames. At half its life the alpha would be 0.5 and the size 2 * 0.5 = 1.
    EXPECT_NEAR(ps->ColorOf(p).a, 1 - p.NormalizedAge(), 1e-3);
    EXPECT_NEAR(ps->SizeOf(p), 2 * (1 - p.NormalizedAge()), 1e-3);
}

TEST_F(ParticleSystemTest, SettingsReadFromData) {
    // A range can be written as a pair or as an object with min and max, and two colours in a list
    // choose the two-colour mode.
    auto s = nlohmann::json::parse(R"({
        "duration": 2, "loop": true, "startLifetime": [0.5, 1], "startSize": {"min": 0.1, "max": 0.2},
        "startColor": ["#FF0000", "#00FF00"], "bursts": [{"time": 0.5, "count": 12}],
        "shape": {"type": "Cone", "angle": 30, "radius": 1}, "renderShape": "Square"
    })").get<ParticleSettings>();
    EXPECT_FLOAT_EQ(s.duration, 2);
    EXPECT_TRUE(s.loop);
    EXPECT_EQ(s.startLifetime, FloatRange(0.5f, 1));
    EXPECT_EQ(s.startSize, FloatRange(0.1f, 0.2f));
    EXPECT_EQ(s.startColor, ParticleColor::TwoColors({1, 0, 0, 1}, {0, 1, 0, 1}));
    ASSERT_EQ(s.bursts.size(), 1u);
    EXPECT_EQ(s.bursts[0].count, 12);
    EXPECT_EQ(s.shape.type, ParticleShapeType::Cone);
    EXPECT_EQ(s.renderShape, ParticleRenderShape::Square);

    struct Bad {
        const char* json;
        const char* fault;
    };
    // Each fault is a part of the message: a wrong type is reported by its path in the document,
    // and a colour list with one entry is refused instead of being read as a single colour.
    const Bad bad[] = {
        {R"({"shape": {"type": "Star"}})", "unknown shape 'Star'"},
        {R"({"startColor": ["#FF0000"]})", "exactly two colours"},
        {R"({"startSpeed": "fast"})", "/startSpeed"},
        {R"({"maxParticles": -1})", "cannot be negative"},
    };
    for (const auto& b : bad) {
        try {
            (void)nlohmann::json::parse(b.json).get<ParticleSettings>();
            ADD_FAILURE() << "accepted " << b.json;
        } catch (const nlohmann::json::exception& e) {
            EXPECT_NE(std::string(e.what()).find(b.fault), std::string::npos) << e.what();
        }
    }
}

} // namespace
