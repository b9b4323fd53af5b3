// The moves of a level through the built game, whatever their timing: drags
// started while the last cell still flies, taps, hints and undos at random
// frame gaps. After a restart the board must come back as it was left and
// undo must walk back to the start; a game quit while cells fly, or killed at
// any moment, must start again cleanly, with every number of the level still
// on the board or in the pool.
//
// SUMWEAVE_HISTORY_TRIALS (default 4) random trials per kind, each of
// EVENTS inputs; SUMWEAVE_HISTORY_SEED (default 1) makes them.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "GameRun.h"

using namespace scenes_test;

namespace {

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

const std::filesystem::path SHIPPED_LEVELS = SourceDir() / "data" / "Levels.json";
constexpr int LEVEL = 10;
constexpr int EVENTS = 24;

// A save past the first start (consent given, no tutorial) that plays `level` next, with hints to spare.
void WriteSave(const std::filesystem::path& dir, int level) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "preferences.json") << nlohmann::json{{"AdNetworkConsent", {{"int", 1}}},
                                                              {"IsFirstTime", {{"int", 0}}},
                                                              {"CompletedLevel", {{"int", level - 1}}},
                                                              {"Hints", {{"int", 1000}}}}
                                                   .dump();
}

std::map<std::string, std::string> Placed(const nlohmann::json& dump) {
    std::map<std::string, std::string> placed;
    for (const auto& holder : dump.at("holders"))
        if (!holder.at("fixed").get<bool>() && holder.at("value").is_string())
            placed[std::to_string(holder.at("coordinate").at("x").get<int>()) + "," +
                   std::to_string(holder.at("coordinate").at("y").get<int>())] = holder.at("value").get<std::string>();
    return placed;
}

// Every number of the level, on the board or in the pool, against the pool's values.
std::string LostNumbers(const nlohmann::json& dump) {
    std::multiset<std::string> all, seen;
    for (const auto& slot : dump.at("pool")) {
        all.insert(slot.at("value").get<std::string>());
        if (slot.at("present").get<bool>()) seen.insert(slot.at("value").get<std::string>());
    }
    for (const auto& [at, value] : Placed(dump)) seen.insert(value);
    return all == seen ? "" : "the board and the pool do not hold the level's numbers: " + dump.at("pool").dump() +
                                  " / " + nlohmann::json(Placed(dump)).dump();
}

// Lines the game writes when a stored board was not what it should have been.
bool ComplainsOfTheStoredBoard(const std::string& log) {
    return log.find("stored board") != std::string::npos || log.find("stored boards") != std::string::npos;
}

std::string Target(const Blank& b) { return "@holder(" + std::to_string(b.x) + "," + std::to_string(b.y) + ")"; }

// One random input on the level's blanks and pool; targets are optional, since the level may end.
std::vector<std::string> Event(std::mt19937& random, const std::vector<Blank>& blanks) {
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto seconds = [&] { return std::to_string(0.02 + pick(30) / 100.0); };
    const int slots = static_cast<int>(blanks.size());
    const std::string blank = Target(blanks[pick(slots)]);
    const std::string slot = "@pool(" + std::to_string(pick(slots)) + ")";
    std::vector<std::string> lines;
    const int kind = pick(100);
    if (kind < 35) lines.push_back("drag? " + slot + " " + blank + " " + seconds());
    else if (kind < 45) lines.push_back("drag? " + blank + " " + Target(blanks[pick(slots)]) + " " + seconds());
    else if (kind < 65) lines.push_back("tap? " + blank), lines.push_back("tap? " + slot);
    else if (kind < 75) lines.push_back("tap? " + blank);
    else if (kind < 82) lines.push_back("tap? @button(Hint)");
    else lines.push_back("undo");
    // Often nothing, often less than a flight, sometimes long enough for everything to land.
    const int gap = pick(4) == 0 ? pick(60) : pick(8);
    if (gap > 0) lines.push_back("frames " + std::to_string(gap));
    return lines;
}

struct Trial {
    Script script;
    std::string text;
};

Trial RandomPlay(unsigned seed, const std::vector<Blank>& blanks) {
    std::mt19937 random(seed);
    Trial trial;
    trial.script.Wait(1.5);
    for (int i = 0; i < EVENTS; ++i)
        for (const auto& line : Event(random, blanks)) {
            trial.script.Line(line);
            trial.text += line + "\n";
        }
    return trial;
}

const int TRIALS = EnvInt("SUMWEAVE_HISTORY_TRIALS", 4);
const unsigned SEED = static_cast<unsigned>(EnvInt("SUMWEAVE_HISTORY_SEED", 1));

class RandomMovesTest : public ::testing::TestWithParam<int> {
protected:
    TempDir save{"history-save"};
    const std::vector<Blank> blanks = BlanksOfLevel(SHIPPED_LEVELS, LEVEL);
    unsigned Seed() const { return SEED * 1000u + static_cast<unsigned>(GetParam()); }
};

TEST_P(RandomMovesTest, ABoardLeftSettledComesBackAndUndoesToItsStart) {
    WriteSave(save.Path(), LEVEL);
    Trial trial = RandomPlay(Seed(), blanks);
    trial.script.Wait(3).Dump("end");
    const RunResult first = RunGame(trial.script, save.Path());
    ASSERT_EQ(first.exitCode, 0) << first.log << trial.text;
    ASSERT_TRUE(first.dumps.count("end")) << first.log;
    const nlohmann::json& end = first.dumps.at("end");
    EXPECT_EQ(LostNumbers(end), "") << "seed " << Seed() << "\n" << trial.text;
    const int depth = end.at("undo").at("depth").get<int>();

    Script again;
    again.Wait(1.5).Dump("back");
    for (int i = 0; i < depth; ++i) again.Line("undo").Wait(0.8).Dump("undo" + std::to_string(i));
    const RunResult second = RunGame(again, save.Path());
    ASSERT_EQ(second.exitCode, 0) << second.log;
    EXPECT_FALSE(ComplainsOfTheStoredBoard(first.log + second.log))
        << "seed " << Seed() << "\n" << first.log << second.log << trial.text;
    ASSERT_TRUE(second.dumps.count("back")) << second.log;
    const nlohmann::json& back = second.dumps.at("back");
    EXPECT_EQ(back.at("level"), end.at("level")) << trial.text;
    EXPECT_EQ(Placed(back), Placed(end)) << "seed " << Seed() << "\n" << trial.text;
    EXPECT_EQ(back.at("undo").at("depth"), depth) << trial.text;
    for (int i = 0; i < depth; ++i) {
        const auto& undone = second.dumps.at("undo" + std::to_string(i));
        EXPECT_EQ(LostNumbers(undone), "") << "undo " << i << ", seed " << Seed() << "\n" << trial.text;
        EXPECT_EQ(undone.at("undo").at("depth"), depth - 1 - i) << "undo " << i << "\n" << trial.text;
    }
    if (depth > 0 && back.at("level") == LEVEL) {
        EXPECT_TRUE(Placed(second.dumps.at("undo" + std::to_string(depth - 1))).empty()) << trial.text;
    }
}

TEST_P(RandomMovesTest, AGameQuitWhileCellsFlyStartsAgainCleanly) {
    WriteSave(save.Path(), LEVEL);
    // No settling: the run ends right after the last input, flights and all.
    Trial trial = RandomPlay(Seed() + 500u, blanks);
    const RunResult first = RunGame(trial.script, save.Path());
    ASSERT_EQ(first.exitCode, 0) << first.log << trial.text;

    Script again;
    again.Wait(1.5).Dump("back");
    const RunResult second = RunGame(again, save.Path());
    ASSERT_EQ(second.exitCode, 0) << second.log;
    EXPECT_FALSE(ComplainsOfTheStoredBoard(first.log + second.log))
        << "seed " << Seed() + 500u << "\n" << first.log << second.log << trial.text;
    ASSERT_TRUE(second.dumps.count("back")) << second.log;
    const nlohmann::json& back = second.dumps.at("back");
    EXPECT_EQ(LostNumbers(back), "") << trial.text;
    const bool stored = !back.at("resume").at("levels").empty();
    if (stored && back.at("resume").at("levels").at(0) == back.at("level")) {
        EXPECT_EQ(back.at("resume").at("restoredLevel"), back.at("level")) << trial.text;
    }
}

TEST_P(RandomMovesTest, AGameKilledMidPlayStartsAgainCleanly) {
    WriteSave(save.Path(), LEVEL);
    // The kill comes at some moment after the dump, while the inputs after it still play.
    Trial before = RandomPlay(Seed() + 900u, blanks);
    Trial after = RandomPlay(Seed() + 1900u, blanks);
    Script script = before.script;
    script.Dump("cut");
    script.Line(after.text);
    RunningGame running(script, save.Path(), "cut");
    ASSERT_TRUE(running.Ready());
    running.Stop(SIGKILL);

    Script again;
    again.Wait(1.5).Dump("back");
    const RunResult second = RunGame(again, save.Path());
    ASSERT_EQ(second.exitCode, 0) << second.log;
    EXPECT_FALSE(ComplainsOfTheStoredBoard(second.log)) << "seed " << Seed() + 900u << "\n" << second.log;
    ASSERT_TRUE(second.dumps.count("back")) << second.log;
    EXPECT_EQ(LostNumbers(second.dumps.at("back")), "") << before.text << after.text;
}

INSTANTIATE_TEST_SUITE_P(Trials, RandomMovesTest, ::testing::Range(0, TRIALS));

// Inputs that once left a stored move with two numbers on one blank.
struct TimingCase {
    const char* label;
    std::vector<std::string> lines;
};
void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.label; }

class MoveTimingTest : public ::testing::TestWithParam<TimingCase> {};

TEST_P(MoveTimingTest, TheBoardComesBackAfterARestartAndUndoesToItsStart) {
    TempDir save("timing-save");
    WriteSave(save.Path(), LEVEL);
    Script first;
    first.Wait(1.5);
    for (const auto& line : GetParam().lines) first.Line(line);
    first.Wait(2).Dump("end");
    const RunResult played = RunGame(first, save.Path());
    ASSERT_EQ(played.exitCode, 0) << played.log;
    const nlohmann::json& end = played.dumps.at("end");
    EXPECT_EQ(LostNumbers(end), "");
    const int depth = end.at("undo").at("depth").get<int>();

    Script second;
    second.Wait(1.5).Dump("back");
    for (int i = 0; i <= depth; ++i) second.Line("undo").Wait(0.8);
    second.Dump("undone");
    const RunResult run = RunGame(second, save.Path());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_FALSE(ComplainsOfTheStoredBoard(played.log + run.log)) << played.log << run.log;
    // A play undone to its start keeps no record.
    if (depth > 0) {
        EXPECT_EQ(run.dumps.at("back").at("resume").at("restoredLevel"), LEVEL);
    }
    EXPECT_EQ(Placed(run.dumps.at("back")), Placed(end));
    const auto& undone = run.dumps.at("undone");
    EXPECT_TRUE(Placed(undone).empty()) << undone.at("undo").dump();
    EXPECT_EQ(undone.at("undo").at("depth"), 0);
    EXPECT_EQ(LostNumbers(undone), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveTimingTest, ::testing::Values(
    TimingCase{"second_drag_while_the_first_flies", {"drag @pool(2) @holder(4,4) 0.30", "drag @pool(0) @holder(4,2) 0.05"}},
    TimingCase{"drag_onto_a_tapped_cells_blank", {"tap @holder(4,2)", "tap @pool(1)", "drag @pool(0) @holder(4,2) 0.05"}},
    TimingCase{"undo_between_crossing_flights",
               {"drag @pool(2) @holder(4,4) 0.30", "undo", "drag @pool(0) @holder(4,2) 0.05", "undo", "frames 3", "undo"}},
    TimingCase{"hint_then_a_drag_at_once", {"tap @button(Hint)", "frames 2", "drag @pool(0) @holder(4,2) 0.05",
                                            "drag @pool(1) @holder(4,4) 0.05"}}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
