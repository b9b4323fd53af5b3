// What the player's progress survives, through the built game: a damaged
// save comes back from the last good copy, a save that cannot be opened is
// left alone and the game says it plays without saving, a second copy of the
// game on the same save writes nothing and says so, and a completed level
// (the level, its statistic and the end of its stored board) is one write.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "GameRun.h"

using namespace scenes_test;

namespace {

const std::filesystem::path SHIPPED_LEVELS = SourceDir() / "data" / "Levels.json";

nlohmann::json SaveAt(int level) {
    return {{"AdNetworkConsent", {{"int", 1}}}, {"IsFirstTime", {{"int", 0}}}, {"CompletedLevel", {{"int", level - 1}}}};
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int Stored(const nlohmann::json& save, const std::string& key) {
    return save.contains(key) ? save.at(key).at("int").get<int>() : 0;
}

std::string PopUpTitle(const nlohmann::json& dump) {
    return dump.contains("popup") && dump.at("popup").is_object() ? dump.at("popup").value("title", "") : "";
}

struct DamageCase {
    const char* label;
    const char* file;   // the save's text; "<dir>": a folder in its place
    bool withBackup;    // a good backup at level 6 beside it
    int level;          // the level the game opens on
    const char* title;  // the pop-up's title
    bool saving;        // whether a completed level reaches the save
};
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.label; }

class DamagedSaveGameTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedSaveGameTest, TheGameSaysWhatHappenedAndKeepsWhatItCan) {
    const auto& c = GetParam();
    TempDir save("damaged-save");
    const auto file = save.Path() / "preferences.json";
    if (std::string(c.file) == "<dir>") std::filesystem::create_directories(file / "inside");
    else WriteText(file, c.file);
    if (c.withBackup) WriteText(save.Path() / "preferences.json.bak", SaveAt(6).dump());

    Script script;
    // A first start's consent form comes over the pop-up; the player answers it first.
    script.Wait(1.5).Dump("opened").TapIfThere("Consent").Wait(0.5).TapIfThere("Ok").Wait(1);
    script.TapIfThere("Skip tutorial").Wait(1.5);
    script.Dump("playing");
    const RunResult run = RunGame(script, save.Path());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 2u) << run.log;
    EXPECT_EQ(PopUpTitle(run.dumps.at("opened")), c.title) << run.dumps.at("opened").value("popup", nlohmann::json()).dump();
    EXPECT_EQ(run.dumps.at("playing").value("level", 0), c.level) << run.log;

    if (c.saving) {
        EXPECT_TRUE(std::filesystem::is_regular_file(file)) << run.log;
    } else {
        // Left exactly where it was, and nothing written beside it.
        EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
        EXPECT_EQ(std::filesystem::exists(save.Path() / "preferences.json.bak"), c.withBackup);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSaveGameTest, ::testing::Values(
    DamageCase{"cut_save_with_a_backup", R"({"AdNetworkConsent": {"int": 1}, "CompletedLevel": {"int": 9}, "IsFi)",
               true, 6, "Progress Restored", true},
    DamageCase{"cut_save_alone", R"({"AdNetworkConsent": {"int": 1}, "CompletedLevel": {"int": 9}, "IsFi)", false, 1,
               "Progress Lost", true},
    DamageCase{"a_folder_in_its_place", "<dir>", false, 1, "Playing Without Saving", false},
    DamageCase{"a_folder_in_its_place_with_a_backup", "<dir>", true, 6, "Playing Without Saving", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SaveDurabilityTest, ACompletedLevelIsOneWriteOfTheLevelItsStatisticAndItsStoredBoard) {
    TempDir save("one-write");
    const auto file = save.Path() / "preferences.json";
    WriteText(file, SaveAt(10).dump());
    const auto blanks = BlanksOfLevel(SHIPPED_LEVELS, 10);
    ASSERT_GE(blanks.size(), 2u);
    Script script;
    script.Wait(1.5);
    // Every blank but the last, so the level has a stored board when it is completed.
    script.SolveByTaps(std::vector<Blank>(blanks.begin(), blanks.end() - 1)).Wait(0.5);
    const Blank& last = blanks.back();
    script.Line("tap @holder(" + std::to_string(last.x) + "," + std::to_string(last.y) + ")");
    script.Line("tap @pool(" + std::to_string(last.poolSlot) + ")");
    script.Wait(0.6).Dump("done");
    const RunResult run = RunGame(script, save.Path());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 1u) << run.log;
    EXPECT_EQ(StoredInt(run.dumps.at("done"), "CompletedLevel"), 10) << run.log;

    // The generation before the last is the board one move short of the end:
    // the completion did not reach the file in parts.
    const auto now = nlohmann::json::parse(ReadText(file));
    const auto before = nlohmann::json::parse(ReadText(save.Path() / "preferences.json.bak"));
    EXPECT_EQ(Stored(now, "CompletedLevel"), 10);
    EXPECT_FALSE(now.contains("ResumeBoards"));
    EXPECT_EQ(nlohmann::json::parse(now.at("Statistics").at("string").get<std::string>()).value("completed", 0), 1);
    EXPECT_EQ(Stored(before, "CompletedLevel"), 9);
    ASSERT_TRUE(before.contains("ResumeBoards")) << before.dump();
    EXPECT_NE(before.at("ResumeBoards").at("string").get<std::string>().find("\"level\":10"), std::string::npos);
    EXPECT_FALSE(before.contains("Statistics") &&
                 nlohmann::json::parse(before.at("Statistics").at("string").get<std::string>()).value("completed", 0) > 0);
}

TEST(SaveDurabilityTest, ASecondCopyOnTheSameSaveWritesNothingAndSaysSo) {
    TempDir save("two-copies");
    const auto file = save.Path() / "preferences.json";
    WriteText(file, SaveAt(10).dump());
    Script first;
    first.Wait(1.5).Dump("first");
    RunningGame running(first, save.Path(), "first");
    ASSERT_TRUE(running.Ready());
    const std::string before = ReadText(file);

    const auto blanks = BlanksOfLevel(SHIPPED_LEVELS, 10);
    Script second;
    second.Wait(1.5).Dump("opened").TapIfThere("Ok").Wait(1).SolveByTaps(blanks).Wait(3).Dump("played");
    const RunResult run = RunGame(second, save.Path());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 2u) << run.log;
    EXPECT_EQ(PopUpTitle(run.dumps.at("opened")), "Playing Without Saving");
    EXPECT_NE(run.log.find("another copy of the game is using this save"), std::string::npos) << run.log;
    // The second copy played the level; the save does not know.
    EXPECT_EQ(run.dumps.at("played").value("level", 0), 11);
    EXPECT_EQ(ReadText(file), before);
    running.Stop();
}

} // namespace
