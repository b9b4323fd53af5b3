/*
 * Evaluates gradients at chosen times and compares the colour channel by channel, then checks how
 * gradients are read from and written to JSON. A table of named cases feeds one parameterised
 * test, covering blended and fixed modes, separate alpha keys, clamping and missing keys. The JSON
 * tests fix which spellings are accepted, that a written gradient reads back equal, and that
 * malformed input throws.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Gradient.h"

namespace {

using platform::Color;
using platform::Gradient;
using platform::GradientAlphaKey;
using platform::GradientColorKey;
using platform::GradientMode;

const Color kBlue{0, 0, 1, 1};
const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

struct GradientCase {
    std::string name;
    Gradient gradient;
    float time;
    Color expected;
};

// Lets the test library print a failing case by its name instead of dumping the bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, const GradientCase& c) { return out << c.name; }

class GradientEvaluate : public ::testing::TestWithParam<GradientCase> {};

TEST_P(GradientEvaluate, GivesTheGradientColour) {
    const auto& c = GetParam();
    Color got = c.gradient.Evaluate(c.time);
    // The tolerance leaves room for float rounding in the blend.
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.name;
    EXPECT_NEAR(got.g, c.expected.g, 1e-5f) << c.name;
    EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.name;
    EXPECT_NEAR(got.a, c.expected.a, 1e-5f) << c.name;
}

// In fixed mode a time takes the first key at or after it, and the last key beyond that: 0.1 and
// 0.3 give red, 0.5 and 0.9 give green.
Gradient Fixed() { return Gradient({{kRed, 0.3f}, {kGreen, 0.7f}}, {}, GradientMode::Fixed); }
// A single colour key holds red at every time while alpha runs from 0 to 1, so time 0.25 gives red
// with alpha 0.25.
Gradient Fading() { return Gradient({{kRed, 0}}, {{0, 0}, {1, 1}}); }

// In the last case the key times 4 and -1 clamp to 1 and 0 and are put in order, so blue lies at
// 0, red at 1, and time 0.5 mixes them half and half.
INSTANTIATE_TEST_SUITE_P(
    Cases, GradientEvaluate,
    ::testing::Values(GradientCase{"blend start", Gradient::TwoColor(kBlue, kRed), 0, kBlue},
                      GradientCase{"blend end", Gradient::TwoColor(kBlue, kRed), 1, kRed},
                      GradientCase{"blend middle", Gradient::TwoColor(kBlue, kRed), 0.5f, {0.5f, 0, 0.5f, 1}},
                      GradientCase{"time below 0 is clamped", Gradient::TwoColor(kBlue, kRed), -2, kBlue},
                      GradientCase{"time above 1 is clamped", Gradient::TwoColor(kBlue, kRed), 3, kRed},
                      GradientCase{"alpha keys blend on their own", Fading(), 0.25f, {1, 0, 0, 0.25f}},
                      GradientCase{"fixed before the first key", Fixed(), 0.1f, kRed},
                      GradientCase{"fixed between keys takes the next", Fixed(), 0.5f, kGreen},
                      GradientCase{"fixed on a key takes that key", Fixed(), 0.3f, kRed},
                      GradientCase{"fixed after the last key", Fixed(), 0.9f, kGreen},
                      GradientCase{"no keys is opaque white", Gradient(), 0.4f, Color::White()},
                      GradientCase{"colour key alpha is ignored", Gradient({{Color(0, 1, 0, 0.2f), 0}}, {}), 0.5f,
                                   kGreen},
                      GradientCase{"keys out of order and range are sorted and clamped",
                                   Gradient({{kRed, 4}, {kBlue, -1}}, {}), 0.5f, {0.5f, 0, 0.5f, 1}}));

TEST(Gradient, JsonAcceptsModeNamesAndNumbersAndRoundTrips) {
    auto named = nlohmann::json::parse(R"({"mode": "Fixed", "colorKeys": [{"color": "#FF0000", "time": 0.5}],
                                          "alphaKeys": [{"alpha": 0.5, "time": 0}]})")
                     .get<Gradient>();
    EXPECT_EQ(named.Mode(), GradientMode::Fixed);
    ASSERT_EQ(named.ColorKeys().size(), 1u);
    EXPECT_EQ(named.ColorKeys()[0].color, kRed);
    // The number 1 stands for the same mode as the name, and the key lists may be left out.
    EXPECT_EQ(nlohmann::json::parse(R"({"mode": 1})").get<Gradient>().Mode(), GradientMode::Fixed);
    EXPECT_EQ(nlohmann::json::parse(R"({})").get<Gradient>(), Gradient());

    // A red of 0.1 is 25.5 of 255, which two hex digits cannot hold exactly.
    Gradient original({{Color(0.1f, 0.2f, 0.3f), 0}, {kGreen, 0.6f}}, {{0.25f, 0.1f}, {1, 1}}, GradientMode::Fixed);
    nlohmann::json j = original;
    EXPECT_EQ(j.get<Gradient>(), original);
}

TEST(Gradient, MalformedJsonIsAnError) {
    // In turn: an unknown mode name, a mode number out of range, a colour key without its colour,
    // text in place of an alpha, and a bare string where an object is needed.
    for (const char* text : {R"({"mode": "Smooth"})", R"({"mode": 2})", R"({"colorKeys": [{"time": 0}]})",
                             R"({"alphaKeys": [{"alpha": "x", "time": 0}]})", R"("#FF0000")"}) {
        EXPECT_THROW(nlohmann::json::parse(text).get<Gradient>(), nlohmann::json::exception) << text;
    }
}

TEST(Gradient, EmptyOnlyWithoutAnyKey) {
    EXPECT_TRUE(Gradient().Empty());
    EXPECT_FALSE(Fading().Empty());
    // Alpha keys alone are enough to make a gradient count as not empty.
    EXPECT_FALSE(Gradient({}, {{1, 0}}).Empty());
}

} // namespace
