// Every word the player reads stands out from what is behind it: at least
// 4.5:1 in relative luminance (the web's accessibility measure), 3:1 for very
// large type. Measured on the game's own screenshots of the screens a new
// player meets: the first frames, the consent form, the tutorial and its
// completion card, the game
// screen, the "ads are off" notice, the more-options panel, the consent form
// opened again from there, and the level-complete sequence. The dump says
// where each label is and whether it is on top and live; the picture says
// what colours it really shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "GameRun.h"

namespace {

using namespace scenes_test;

double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(const Picture::Rgb& p) { return 0.2126 * Linear(p.r) + 0.7152 * Linear(p.g) + 0.0722 * Linear(p.b); }
double Contrast(const Picture::Rgb& a, const Picture::Rgb& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Measured {
    double ratio = 1;
    Picture::Rgb ground;
    Picture::Rgb ink;
};

// Inside the label's box: the ground is its most common colour, the ink the
// colour, among those covering a fair share of the box, that differs most
// from it (the solid middle of the strokes, not their soft edges).
Measured Measure(const Picture& picture, const nlohmann::json& rect) {
    const int x0 = std::max(0, static_cast<int>(rect.at("x").get<float>()));
    const int y0 = std::max(0, static_cast<int>(rect.at("y").get<float>()));
    const int x1 = std::min(picture.width, static_cast<int>(rect.at("x").get<float>() + rect.at("width").get<float>()));
    const int y1 = std::min(picture.height, static_cast<int>(rect.at("y").get<float>() + rect.at("height").get<float>()));
    std::map<int, int> counts;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto p = picture.At(x, y);
            ++counts[(p.r << 16) | (p.g << 8) | p.b];
        }
    Measured m;
    if (counts.empty()) return m;
    auto rgb = [](int key) { return Picture::Rgb{(key >> 16) & 255, (key >> 8) & 255, key & 255}; };
    const auto ground = std::max_element(counts.begin(), counts.end(),
                                         [](const auto& a, const auto& b) { return a.second < b.second; });
    m.ground = m.ink = rgb(ground->first);
    const int area = (x1 - x0) * (y1 - y0);
    const int enough = std::max(12, area / 400);
    for (const auto& [key, count] : counts) {
        if (count < enough) continue;
        const double ratio = Contrast(m.ground, rgb(key));
        if (ratio > m.ratio) m.ratio = ratio, m.ink = rgb(key);
    }
    return m;
}

std::string Hex(const Picture::Rgb& p) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", p.r, p.g, p.b);
    return text;
}

// Every live label on top on each screen reads on its ground; gives how many were measured.
int ExpectReadable(const RunResult& run, const std::vector<std::string>& screens) {
    int measured = 0;
    for (const auto& screen : screens) {
        if (!run.dumps.count(screen) || !run.pictures.count(screen)) {
            ADD_FAILURE() << screen << " was not taken\n" << run.log;
            continue;
        }
        const auto& picture = run.pictures.at(screen);
        int onScreen = 0;
        for (const auto& label : run.dumps.at(screen).at("labels")) {
            if (!label.at("onTop").get<bool>() || !label.at("interactable").get<bool>()) continue;
            if (label.at("alpha").get<float>() < 0.99f) continue;  // on its way in or out
            const std::string text = label.at("text");
            if (text.find_first_not_of(" \n") == std::string::npos) continue;
            // A lone dash ("-": no value yet) is too thin for a share of its box to be ink.
            if (std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c); })) continue;
            const Measured m = Measure(picture, label.at("rect"));
            const double least = label.at("fontSize").get<float>() >= 80 ? 3.0 : 4.5;
            EXPECT_GE(m.ratio, least) << screen << ": \"" << text << "\" (" << label.at("path").get<std::string>()
                                      << ") is " << Hex(m.ink) << " on " << Hex(m.ground) << ", " << m.ratio << ":1";
            ++onScreen;
        }
        EXPECT_GT(onScreen, 0) << screen << " shows no label to read";
        measured += onScreen;
    }
    return measured;
}

TEST(TextContrastTest, EveryLabelOnTheScreensOfAFirstStartReadsOnItsGround) {
    if (!HAS_SCREENSHOTS) GTEST_SKIP() << "built without the desktop backend: no screenshots";
    TempDir save("contrast");
    const auto blanks = BlanksOfLevel(SourceDir() / "data" / "Levels.json", 1);
    ASSERT_FALSE(blanks.empty());

    Script script;
    auto shot = [&script](const std::string& name) { script.Dump(name).Screenshot(name); };
    // The consent form comes up over the splash as soon as the game runs: the
    // splash is seen alone in its first frame.
    script.Frames(1);
    shot("splash");
    script.Wait(1.2);
    shot("consent");
    script.Tap("Do not consent").Wait(2.0);
    shot("tutorial");
    // The tutorial played as its script asks, each number from the pool slot
    // that holds it (the pool lists the blanks' numbers in holder order).
    std::ifstream tutorialFile(SourceDir() / "data" / "Tutorial.json");
    const auto tutorial = nlohmann::json::parse(tutorialFile);
    std::vector<std::string> poolValues;
    for (const auto& holder : tutorial.at("_puzzleInfo").at("holders"))
        if (!holder.at("isFixed").get<bool>()) poolValues.push_back(holder.at("value"));
    for (const auto& step : tutorial.at("_steps"))
        for (const auto& action : step.at("_actions")) {
            const auto slot = std::find(poolValues.begin(), poolValues.end(), action.at("_value").get<std::string>());
            ASSERT_NE(slot, poolValues.end());
            script.Line("tap @holder(" + std::to_string(action.at("_target").at("x").get<int>()) + "," +
                        std::to_string(action.at("_target").at("y").get<int>()) + ")")
                .Line("tap @pool(" + std::to_string(slot - poolValues.begin()) + ")")
                .Wait(1.0);
        }
    script.Wait(1.5);
    shot("tutorial done");
    script.Tap("Continue").Wait(2.5);
    shot("game");
    script.Tap("Skip").Wait(0.8);
    shot("ads off");
    script.Tap("Ok").Wait(0.6).Tap("More").Wait(0.8);
    shot("more options");
    script.Tap("Ad choices").Wait(1.0);
    shot("consent again");
    script.Tap("Consent").Wait(0.3).Tap("Close").Wait(0.8);
    // The caption comes up once the board has shrunk, with the confetti.
    script.SolveByTaps(blanks).Frames(60);
    shot("complete");
    const RunResult run = RunGame(script, save.Path());
    ASSERT_EQ(run.exitCode, 0) << run.log;

    const std::vector<std::string> screens{"splash", "game", "consent", "tutorial", "tutorial done", "ads off", "more options",
                                           "consent again", "complete"};
    RecordProperty("labels", ExpectReadable(run, screens));
}

TEST(TextContrastTest, TheDarkThemeReadsAsWellOnEveryScreenItChanges) {
    if (!HAS_SCREENSHOTS) GTEST_SKIP() << "built without the desktop backend: no screenshots";
    TempDir save("contrast-dark");
    Script script;
    auto shot = [&script](const std::string& name) { script.Dump(name).Screenshot(name); };
    script.Wait(1.5).Tap("Do not consent").Wait(1.0).Tap("Skip tutorial").Wait(1.5);
    script.Tap("More").Wait(0.6).Tap("Settings").Wait(0.6).Tap("Dark theme").Wait(0.6);
    shot("settings");
    script.Tap("Close").Wait(0.8);
    shot("game");
    script.Tap("Skip").Wait(0.8);
    shot("pop-up");
    script.Tap("Ok").Wait(0.6).Tap("More").Wait(0.8);
    shot("more options");
    script.Tap("Statistics").Wait(0.8);
    shot("statistics");
    script.Tap("Close").Wait(0.6).Tap("More").Wait(0.6).Tap("Daily puzzle").Wait(0.8);
    shot("calendar");
    script.Tap("Play today").Wait(2.5);
    shot("daily");
    script.Tap("Hint").Wait(1.2).Tap("Hint").Wait(1.2).Tap("Hint").Frames(75);
    shot("complete");
    const RunResult run = RunGame(script, save.Path(), {"--date", "2027-03-01"});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.at("game").at("settings").at("darkApplied"), true);
    ExpectReadable(run, {"settings", "game", "pop-up", "more options", "statistics", "calendar", "daily", "complete"});
}

} // namespace
