// The built game started on a damaged or unusual setup: level files that are
// missing, broken, empty, a folder, a FIFO or a device, a data folder that is not there, a file
// where the save folder belongs, window sizes out of range, and an installed
// layout run from another folder. The game says what is wrong, on screen
// where the player must know, and plays on.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "GameRun.h"

using namespace scenes_test;
namespace fs = std::filesystem;

namespace {

struct Launch {
    int exitCode = -1;
    std::string log;
    nlohmann::json dump;
};

// Runs `binary` headless from `workDir` with exactly `args` (no --data of its
// own), on a script that reaches the game screen and dumps it; with
// `answerPopUp` it first closes the pop-up a first start shows under the consent form.
Launch LaunchGame(const fs::path& binary, const fs::path& workDir, const std::vector<std::string>& args,
                  bool answerPopUp = false) {
    Launch launch;
    TempDir files("launch");
    Script script;
    if (answerPopUp) script.Wait(1.5).TapIfThere("Consent").Wait(0.5).TapIfThere("Ok").Wait(1);
    script.ReachGame().Dump("game");
    std::ofstream(files.Path() / "script.txt") << script.Text(files.Path());
    std::string command = "cd '" + workDir.string() + "' && '" + binary.string() + "' --headless --seed 7 --script '" +
                          (files.Path() / "script.txt").string() + "'";
    for (const auto& arg : args) command += " '" + arg + "'";
    command += " > '" + (files.Path() / "log.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    launch.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream log;
    log << std::ifstream(files.Path() / "log.txt").rdbuf();
    launch.log = log.str();
    std::ifstream dump(files.Path() / "game.json");
    if (dump) launch.dump = nlohmann::json::parse(dump, nullptr, false);
    return launch;
}

// The most often any one log line was written.
int MostRepeatedLine(const std::string& log) {
    std::map<std::string, int> counts;
    std::istringstream lines(log);
    int most = 0;
    for (std::string line; std::getline(lines, line);) most = std::max(most, ++counts[line]);
    return most;
}

struct BrokenLevelsCase {
    const char* label;
    // Makes the setup in `dir` and gives the options that use it.
    std::function<std::vector<std::string>(const fs::path& dir)> setUp;
    // Expected in the log: what was wrong, naming the file.
    const char* logged;
};
void PrintTo(const BrokenLevelsCase& c, std::ostream* out) { *out << c.label; }

class BrokenLevelsTest : public ::testing::TestWithParam<BrokenLevelsCase> {
protected:
    TempDir dir{"broken-levels"};
};

TEST_P(BrokenLevelsTest, ThePlayerSeesTheLevelsCouldNotBeReadAndTheGameGoesOn) {
    auto args = GetParam().setUp(dir.Path());
    const fs::path save = dir.Path() / "save";
    args.insert(args.end(), {"--save-dir", save.string()});
    if (std::find(args.begin(), args.end(), "--data") == args.end())
        args.insert(args.end(), {"--data", (SourceDir() / "data").string()});
    const Launch run = LaunchGame(SUMWEAVE_GAME_BINARY, dir.Path(), args);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.log.find(GetParam().logged), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("bad_alloc"), std::string::npos) << run.log;
    // Reported once, not on every frame.
    EXPECT_LE(MostRepeatedLine(run.log), 1) << run.log;
    ASSERT_TRUE(run.dump.is_object()) << run.log;
    ASSERT_TRUE(run.dump.at("popup").is_object()) << run.dump.dump(1);
    EXPECT_EQ(run.dump.at("popup").at("title"), "Levels Not Found") << run.log;
    EXPECT_NE(run.dump.at("popup").at("message").get<std::string>().find("could not be read"), std::string::npos);
    EXPECT_EQ(run.dump.at("levelState"), "none");
}

INSTANTIATE_TEST_SUITE_P(
    Setups, BrokenLevelsTest,
    ::testing::Values(
        BrokenLevelsCase{"missing_file",
                         [](const fs::path& d) {
                             return std::vector<std::string>{"--levels", (d / "gone.json").string()};
                         },
                         "gone.json: cannot open"},
        BrokenLevelsCase{"broken_file",
                         [](const fs::path& d) {
                             std::ofstream(d / "broken.json") << "{\"_levels\": [";
                             return std::vector<std::string>{"--levels", (d / "broken.json").string()};
                         },
                         "broken.json: malformed JSON"},
        BrokenLevelsCase{"a_folder",
                         [](const fs::path& d) {
                             fs::create_directories(d / "levels");
                             return std::vector<std::string>{"--levels", (d / "levels").string()};
                         },
                         "levels: is a folder, not a level catalogue"},
        BrokenLevelsCase{"a_fifo",
                         [](const fs::path& d) {
                             // Opened the usual way it would wait for a writer forever.
                             EXPECT_EQ(::mkfifo((d / "levels.fifo").c_str(), 0600), 0);
                             return std::vector<std::string>{"--levels", (d / "levels.fifo").string()};
                         },
                         "levels.fifo: is a FIFO, not a level catalogue"},
        BrokenLevelsCase{"an_endless_device",
                         [](const fs::path&) { return std::vector<std::string>{"--levels", "/dev/zero"}; },
                         "/dev/zero: is a device, not a level catalogue"},
        BrokenLevelsCase{"no_level_in_the_list",
                         [](const fs::path& d) {
                             std::ofstream(d / "empty.json") << "{\"_levels\": []}";
                             return std::vector<std::string>{"--levels", (d / "empty.json").string()};
                         },
                         "holds no level to play"},
        BrokenLevelsCase{"no_data_folder",
                         [](const fs::path& d) {
                             return std::vector<std::string>{"--data", (d / "nonexistent").string()};
                         },
                         "nonexistent does not exist"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DamagedSetup, AFileWhereTheSaveFolderBelongsPlaysOnWithoutSaving) {
    TempDir dir("save-file");
    const fs::path blocked = dir.Path() / "save";
    std::ofstream(blocked) << "not a folder";
    // The player is told in a pop-up, which is closed before the tutorial can be skipped.
    const Launch run = LaunchGame(SUMWEAVE_GAME_BINARY, dir.Path(),
                                  {"--data", (SourceDir() / "data").string(), "--save-dir", blocked.string()}, true);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.log.find("Cannot create the save folder " + blocked.string()), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("playing on without saving"), std::string::npos) << run.log;
    ASSERT_TRUE(run.dump.is_object()) << run.log;
    EXPECT_EQ(run.dump.at("scene"), "Main");
    EXPECT_EQ(run.dump.at("level"), 1);
    EXPECT_TRUE(fs::is_regular_file(blocked));
}

TEST(DamagedSetup, WindowSizesOutsideTheStatedRangeAreRefusedNamingIt) {
    TempDir dir("window");
    for (const char* size : {"50x50", "4097x960", "540x10000", "540", "x960"}) {
        const Launch run = LaunchGame(SUMWEAVE_GAME_BINARY, dir.Path(), {"--window", size});
        EXPECT_EQ(run.exitCode, 2) << size << "\n" << run.log;
        EXPECT_NE(run.log.find("each side 100 … 4096"), std::string::npos) << size << "\n" << run.log;
        EXPECT_NE(run.log.find(std::string("'") + size + "'"), std::string::npos) << run.log;
    }
}

struct LayoutCase {
    const char* label;
    // Where the game and its data go, under the folder given.
    const char* binary;
    const char* data;
};
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.label; }

class InstalledLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(InstalledLayoutTest, TheGameFindsItsDataWhenStartedFromAnotherFolder) {
    // Inside the build tree, so the game can be linked rather than copied.
    const fs::path root = fs::path(SUMWEAVE_GAME_BINARY).parent_path() /
                          ("layout-" + std::string(GetParam().label) + "-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path binary = root / GetParam().binary;
    fs::create_directories(binary.parent_path());
    std::error_code linked;
    fs::create_hard_link(SUMWEAVE_GAME_BINARY, binary, linked);
    if (linked) fs::copy_file(SUMWEAVE_GAME_BINARY, binary);
    fs::create_directories((root / GetParam().data).parent_path());
    fs::copy(SourceDir() / "data", root / GetParam().data, fs::copy_options::recursive);
    TempDir elsewhere("elsewhere");
    const Launch run = LaunchGame(binary, elsewhere.Path(), {"--save-dir", (elsewhere.Path() / "save").string()});
    fs::remove_all(root);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("error: "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("cannot open"), std::string::npos) << run.log;
    ASSERT_TRUE(run.dump.is_object()) << run.log;
    EXPECT_EQ(run.dump.at("scene"), "Main");
    EXPECT_EQ(run.dump.at("level"), 1);
    EXPECT_TRUE(run.dump.at("popup").is_null()) << run.dump.at("popup").dump();
}

INSTANTIATE_TEST_SUITE_P(Layouts, InstalledLayoutTest,
                         ::testing::Values(LayoutCase{"beside", "game/sumweave", "game/data"},
                                           LayoutCase{"prefix", "usr/bin/sumweave", "usr/share/sumweave"}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
