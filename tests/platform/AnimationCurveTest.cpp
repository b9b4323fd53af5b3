/*
 * Checks a keyframed curve in three respects: the value it gives at a time, the order of its keys,
 * and its conversion to and from JSON. Evaluation runs from a table in which each row pairs a
 * curve and a time with the expected value, so a new case needs only a new row. The remaining
 * tests build small curves by hand and look at the stored keys. Sorting by time is checked on
 * every way in: construction, AddKey and JSON.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/AnimationCurve.h"

namespace {

using platform::AnimationCurve;
using platform::Keyframe;

struct CurveCase {
    std::string name;
    AnimationCurve curve;
    float time;
    float expected;
};

// GoogleTest prints a failing parameter through this operator, so the report shows the case's name
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const CurveCase& c) { return out << c.name; }

class AnimationCurveEvaluate : public ::testing::TestWithParam<CurveCase> {};

TEST_P(AnimationCurveEvaluate, GivesTheCurveValue) {
    const auto& c = GetParam();
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

// Used as the outgoing tangent of a first key: the curve then holds that key's value, 1 at time
// 0.9, and does not move towards the 9 at time 1.
const float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationCurveEvaluate,
    ::testing::Values(
        CurveCase{"no keys is zero", AnimationCurve(), 0.5f, 0},
        CurveCase{"one key holds everywhere", AnimationCurve{Keyframe(1, 7)}, -3, 7},
        CurveCase{"linear midpoint", AnimationCurve::Linear(0, 0, 1, 10), 0.5f, 5},
        CurveCase{"linear quarter", AnimationCurve::Linear(0, 0, 1, 10), 0.25f, 2.5f},
        CurveCase{"clamped before the first key", AnimationCurve::Linear(0, 2, 1, 10), -1, 2},
        CurveCase{"clamped after the last key", AnimationCurve::Linear(0, 2, 1, 10), 5, 10},
        CurveCase{"exactly on the last key", AnimationCurve::Linear(0, 2, 1, 10), 1, 10},
        // Flat tangents give the smoothstep 3s^2 - 2s^3.
        CurveCase{"ease in-out at a quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        CurveCase{"ease in-out is symmetric", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        // Tangents are slopes per unit of time, so a longer segment scales them.
        CurveCase{"line through keys two seconds apart",
                  AnimationCurve{Keyframe(2, 4, 0, 3), Keyframe(4, 10, 3, 0)}, 3, 7},
        CurveCase{"middle segment of three keys",
                  AnimationCurve{Keyframe(0, 0), Keyframe(1, 5), Keyframe(3, 5)}, 2, 5},
        CurveCase{"keys given out of order are sorted",
                  AnimationCurve{Keyframe(1, 10, 10, 0), Keyframe(0, 0, 0, 10)}, 0.5f, 5},
        CurveCase{"an infinite tangent steps", AnimationCurve{Keyframe(0, 1, 0, kInf), Keyframe(1, 9)}, 0.9f, 1},
        CurveCase{"a NaN time reads as the start", AnimationCurve::Linear(0, 3, 1, 9), std::nanf(""), 3}));

TEST(AnimationCurve, AddKeyKeepsTimeOrder) {
    AnimationCurve curve{Keyframe(0, 0), Keyframe(2, 2)};
    // AddKey returns the index where the key ended up: time 1 lands between 0 and 2 at index 1,
    // and time 3 goes last at index 3.
    EXPECT_EQ(curve.AddKey(Keyframe(1, 1)), 1u);
    EXPECT_EQ(curve.AddKey(Keyframe(3, 3)), 3u);
    ASSERT_EQ(curve.Length(), 4u);
    for (std::size_t i = 0; i < curve.Length(); ++i) EXPECT_EQ(curve.Keys()[i].time, static_cast<float>(i));
    EXPECT_EQ(curve.FirstKeyTime(), 0);
    EXPECT_EQ(curve.LastKeyTime(), 3);
}

TEST(AnimationCurve, JsonRoundTripsAndDefaultsTangents) {
    AnimationCurve curve{Keyframe(0, 1, 0.5f, -2), Keyframe(0.75f, 3, 1, 4)};
    nlohmann::json j = curve;
    // Exact equality is fair here, because values such as 0.5 and 0.75 have exact binary forms and
    // lose nothing on the way through JSON.
    EXPECT_EQ(j.get<AnimationCurve>(), curve);

    auto parsed = nlohmann::json::parse(R"({"keys": [{"time": 1, "value": 2}, {"time": 0, "value": 5}]})")
                      .get<AnimationCurve>();
    ASSERT_EQ(parsed.Length(), 2u);
    // The key at time 0 came second in the text but is stored first, and tangents left out of the
    // text read as zero.
    EXPECT_EQ(parsed.Keys()[0], Keyframe(0, 5, 0, 0));
    EXPECT_EQ(parsed.Keys()[1], Keyframe(1, 2, 0, 0));
}

TEST(AnimationCurve, MalformedJsonIsAnError) {
    // In turn: a key without a value, a time that is a string, an array where the object belongs,
    // and keys that are not a list. All four are well-formed JSON, so the exception comes from the
    // conversion and not from the parser.
    for (const char* text : {R"({"keys": [{"time": 1}]})", R"({"keys": [{"time": "a", "value": 1}]})", R"([1, 2])",
                             R"({"keys": 3})"}) {
        EXPECT_THROW(nlohmann::json::parse(text).get<AnimationCurve>(), nlohmann::json::exception) << text;
    }
}

} // namespace
