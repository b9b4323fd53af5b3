// Every label shows all of its words inside its box. A walk through the
// screens a player meets (the game screen, the level-complete caption, the
// options, settings, statistics, the level map at both ends, the calendar, a
// daily puzzle and its result card, the key help, the consent form, a
// rewarded ad, the tutorial) is made once per look: light and dark theme,
// normal and large numbers. In each dump every visible label is checked
// against what the drawing lays out for it ("shown" in the dump, the lines a
// backend draws): the same words, no line left out, and a clear edge around
// the text.
//
// A variant is the look switched on in Settings plus any command-line
// arguments, so another language is one more row of VARIANTS.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "platform/Assets.h"

namespace {

using namespace scenes_test;

struct Variant {
    const char* name;
    // The switches of the settings panel tapped before the walk.
    std::vector<std::string> switches;
    std::vector<std::string> args;
};

const std::vector<Variant> VARIANTS = {
    {"light", {}, {}},
    {"dark", {"Dark theme"}, {}},
    {"light-large", {"Large numbers"}, {}},
    {"dark-large", {"Dark theme", "Large numbers"}, {}},
};

void PrintTo(const Variant& variant, std::ostream* out) { *out << variant.name; }

// Kept clear between the text and each side of its box, in canvas pixels.
constexpr double EDGE = 2;

std::string Words(const std::string& text) {
    std::istringstream in(text);
    std::string word, out;
    while (in >> word) out += (out.empty() ? "" : " ") + word;
    return out;
}

Script Walk(const Variant& variant) {
    Script s;
    s.ReachGame();
    if (!variant.switches.empty()) {
        s.Tap("More").Wait(0.6).Tap("Settings").Wait(0.6);
        for (const auto& name : variant.switches) s.Tap(name).Wait(0.3);
        s.Tap("Close").Wait(0.6);
    }
    s.Dump("game");
    s.SolveByTaps(BlanksOfLevel(SourceDir() / "data" / "Levels.json", 1)).Wait(0.5).Dump("caption").Wait(3);
    s.Tap("More").Wait(0.6).Dump("more");
    s.Tap("Settings").Wait(0.6).Dump("settings").Tap("Close").Wait(0.6);
    s.Tap("More").Wait(0.6).Tap("Statistics").Wait(0.6).Dump("statistics").Tap("Close").Wait(0.6);
    s.Tap("More").Wait(0.6).Tap("Level map").Wait(0.8).Dump("map");
    s.Line("wheel 540 900 100000").Frames(3).Dump("map-end").Tap("Close").Wait(0.6);
    s.Tap("More").Wait(0.6).Tap("Daily puzzle").Wait(0.8).Dump("calendar");
    s.Tap("Play today").Wait(2.5).Dump("daily");
    for (int i = 0; i < 3; ++i) s.Tap("Hint").Wait(1.2);
    s.Wait(3).Dump("result").Tap("Back").Wait(1.5);
    s.Line("key F1").Wait(0.8).Dump("keys").Line("key Escape").Wait(0.8);
    s.Tap("More").Wait(0.6).Tap("Ad choices").Wait(0.8).Dump("consent").Tap("Consent").Wait(0.8).Tap("Close").Wait(0.8);
    s.Tap("Skip").Wait(0.8).Dump("skip").Tap("Yes").Wait(1).Dump("ad").Wait(11).TapIfThere("Close").Wait(3);
    s.Tap("More").Wait(0.6).Tap("Tutorial").Wait(2.5).Dump("tutorial");
    return s;
}

// What is wrong with a label as drawn, or "" when nothing is.
std::string Fault(const nlohmann::json& label) {
    const auto& shown = label.at("shown");
    const auto& rect = label.at("rect");
    const std::string text = label.at("text");
    const double width = rect.at("width"), height = rect.at("height");
    std::ostringstream why;
    if (Words(shown.at("text")) != Words(text))
        why << "shows \"" << shown.at("text").get<std::string>() << "\"";
    else if (shown.at("width").get<double>() > width - 2 * EDGE)
        why << "is " << shown.at("width").get<double>() << " px wide in a box of " << width;
    else if (shown.at("height").get<double>() > height + 0.5)
        why << "is " << shown.at("height").get<double>() << " px high in a box of " << height;
    return why.str();
}

class TextFitTest : public ::testing::TestWithParam<Variant> {};

TEST_P(TextFitTest, EveryLabelOnEveryScreenShowsAllItsWords) {
    platform::Assets::SetDataDir(SourceDir() / "data");
    const Variant& variant = GetParam();
    TempDir save(std::string("fit-") + variant.name);
    std::vector<std::string> args = {"--date", "2027-12-20"};
    args.insert(args.end(), variant.args.begin(), variant.args.end());
    const Script walk = Walk(variant);
    const RunResult run = RunGame(walk, save.Path(), args);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), walk.Dumps().size()) << run.log;
    int checked = 0;
    for (const auto& [screen, dump] : run.dumps) {
        for (const auto& label : dump.at("labels")) {
            const auto& rect = label.at("rect");
            const double x = rect.at("x"), y = rect.at("y");
            // Off the canvas (a list scrolled away) or faded out: nothing a player reads.
            if (x + rect.at("width").get<double>() <= 0 || y + rect.at("height").get<double>() <= 0 || x >= 1080 ||
                y >= 1920 || label.at("alpha").get<double>() < 0.05)
                continue;
            ++checked;
            const std::string fault = Fault(label);
            EXPECT_EQ(fault, "") << screen << ": \"" << label.at("text").get<std::string>() << "\" ("
                                 << label.at("path").get<std::string>() << ")";
        }
    }
    EXPECT_GT(checked, 100);
}

INSTANTIATE_TEST_SUITE_P(Looks, TextFitTest, ::testing::ValuesIn(VARIANTS),
                         [](const ::testing::TestParamInfo<Variant>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// The two captions that once lost text are drawn whole: the daily caption and
// the last tile of the level map.
TEST(TextFitCases, TheDailyCaptionAndTheLastLevelTileAreWhole) {
    platform::Assets::SetDataDir(SourceDir() / "data");
    TempDir save("fit-cases");
    Script s;
    s.ReachGame().Tap("More").Wait(0.6).Tap("Daily puzzle").Wait(0.8).Tap("Play today").Wait(2.5).Dump("daily");
    s.Tap("LevelCaption").Wait(0.8).Line("wheel 540 900 100000").Frames(3).Dump("end");
    const RunResult run = RunGame(s, save.Path(), {"--date", "2027-12-20"});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    auto find = [](const nlohmann::json& dump, const std::string& text) -> const nlohmann::json* {
        for (const auto& label : dump.at("labels"))
            if (label.at("text") == text) return &label;
        return nullptr;
    };
    for (const auto& [screen, text] : std::vector<std::pair<std::string, std::string>>{{"daily", "Daily Dec 20"},
                                                                                        {"end", "1000"}}) {
        const nlohmann::json* label = find(run.dumps.at(screen), text);
        ASSERT_NE(label, nullptr) << screen << " has no label \"" << text << "\"";
        EXPECT_EQ(label->at("shown").at("text"), text);
        EXPECT_EQ(Fault(*label), "");
    }
}

} // namespace
