// The built game pointed at things no player means to give it: files that
// are no files (a FIFO, an endless device, a folder) in every place the game
// opens one, option values out of range, script waits without end, and
// numbers at the edge of what the save, the catalogue and the calendar hold.
// Each is refused with one line or played through; none hangs, none overflows.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "puzzle/Levels.h"

using namespace scenes_test;
namespace fs = std::filesystem;

namespace {

// Starts the built game as a child process on odd files, option values and stored numbers, then
// judges it by exit status, log text and JSON dumps. RunWith serves the tests that need their own
// command line or data folder and returns an Exit; the others go through RunGame, which also hands
// back the parsed dumps. Parameterised tests take setup and expected wording from case tables.
// Every special file, save or catalogue has to be in place before the run, because the game meets
// it while starting.
struct Exit {
    int code = -1;
    std::string log;
};

// Runs the game headless with exactly `args` after the data folder.
Exit RunWith(const std::vector<std::string>& args, const fs::path& data = SourceDir() / "data") {
    // The log gets a folder apart from the test's own, so it never shows up among the files a case
    // has set up.
    TempDir files("extreme");
    std::string command = std::string("'") + SUMWEAVE_GAME_BINARY + "' --headless --data '" + data.string() + "'";
    // Single quotes carry spaces and empty arguments through the shell: an empty value arrives as
    // '' instead of vanishing. An argument must not contain a single quote itself.
    for (const auto& arg : args) command += " '" + arg + "'";
    // The order of the redirections matters: with 2>&1 first, error output would go to the test's
    // own output and not into the log.
    command += " > '" + (files.Path() / "log.txt").string() + "' 2>&1";
    // Blocks until the game ends, so a game waiting on a FIFO shows up as a test that does not
    // finish.
    const int status = std::system(command.c_str());
    Exit exit;
    // system() gives a wait status, not the exit code, so it must be unpacked. If the shell did
    // not exit normally the result is -1, which matches none of the expected codes 0, 1 and 2.
    exit.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream log;
    // Inserting an empty file sets the stream's fail bit, but str() still gives an empty string,
    // so a silent run yields an empty log.
    log << std::ifstream(files.Path() / "log.txt").rdbuf();
    exit.log = log.str();
    return exit;
}

// What is at `file`, in the words of the game's lines.
std::string SpecialFileKindOf(const fs::path& file) {
    struct stat st {};
    // stat only looks the file up and does not open it, so a FIFO cannot block the test here. It
    // follows links, so a link is described by its target.
    if (::stat(file.c_str(), &st) != 0) return "nothing";
    // These words are compared with the kind in OddSaveCase, so both must change together.
    // Whatever is neither FIFO nor folder, a device included, counts as "a file".
    return S_ISFIFO(st.st_mode) ? "a FIFO" : S_ISDIR(st.st_mode) ? "a folder" : "a file";
}

// Counts line ends, so a last line without a newline is not counted.
int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// ---- Scripts and command lines the game refuses before it starts.

struct RefusedStartCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in its suite.
    const char* label;
    // Makes what the case needs in `dir` and gives the options.
    std::function<std::vector<std::string>(const fs::path& dir)> setUp;
    const char* logged;
};
// GoogleTest finds this through the argument's namespace, so it must stay beside the struct.
// Failures then show the label, not raw bytes.
void PrintTo(const RefusedStartCase& c, std::ostream* out) { *out << c.label; }

class RefusedStartTest : public ::testing::TestWithParam<RefusedStartCase> {
protected:
    TempDir dir{"refused"};
};

TEST_P(RefusedStartTest, OneLineAndExitStatusTwo) {
    auto args = GetParam().setUp(dir.Path());
    // Added after the case's own options, so empty_save_dir passes --save-dir twice, first empty
    // and then valid. The empty one must be refused even though a good one follows.
    args.insert(args.end(), {"--save-dir", (dir.Path() / "save").string()});
    const Exit run = RunWith(args);
    EXPECT_EQ(run.code, 2) << run.log;
    EXPECT_NE(run.log.find(GetParam().logged), std::string::npos) << run.log;
    // The reason leads; a usage text may follow it, nothing else does.
    EXPECT_EQ(run.log.rfind("Usage:"), run.log.find("Usage:")) << run.log;
    // UndefinedBehaviorSanitizer words its reports this way, so this catches an overflow while
    // parsing only in a build that has it switched on.
    EXPECT_EQ(run.log.find("runtime error"), std::string::npos) << run.log;
}

std::vector<std::string> ScriptOf(const fs::path& dir, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the game reads it.
    std::ofstream(dir / "script.txt") << text;
    return {"--script", (dir / "script.txt").string()};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedStartTest,
    ::testing::Values(
        RefusedStartCase{"script_fifo",
                         [](const fs::path& d) {
                             // Mode 0600 lets the game's user open it, so the refusal must come
                             // from the kind of file and not from missing permission.
                             EXPECT_EQ(::mkfifo((d / "script.fifo").c_str(), 0600), 0);
                             return std::vector<std::string>{"--script", (d / "script.fifo").string()};
                         },
                         "script.fifo: it is a FIFO, not a regular file"},
        RefusedStartCase{"script_endless_device",
                         [](const fs::path&) { return std::vector<std::string>{"--script", "/dev/zero"}; },
                         "Cannot read the script /dev/zero: it is a device, not a regular file"},
        RefusedStartCase{"script_folder",
                         [](const fs::path& d) { return std::vector<std::string>{"--script", d.string()}; },
                         "it is a folder, not a regular file"},
        RefusedStartCase{"endless_wait",
                         [](const fs::path& d) { return ScriptOf(d, "frames 2\nwait 1e308\n"); },
                         "line 2: wait takes at most 1000000 seconds"},
        RefusedStartCase{"endless_drag",
                         [](const fs::path& d) { return ScriptOf(d, "drag 1 2 3 4 1e300\n"); },
                         "line 1: drag takes at most 1000000 seconds"},
        RefusedStartCase{"empty_save_dir", [](const fs::path&) { return std::vector<std::string>{"--save-dir", ""}; },
                         "--save-dir needs a folder name, not an empty one"},
        RefusedStartCase{"empty_levels", [](const fs::path&) { return std::vector<std::string>{"--levels", ""}; },
                         "--levels needs a file name, not an empty one"},
        RefusedStartCase{"empty_script", [](const fs::path&) { return std::vector<std::string>{"--script", ""}; },
                         "--script needs a file name, not an empty one"},
        RefusedStartCase{"seed_past_32_bits",
                         [](const fs::path&) { return std::vector<std::string>{"--seed", "4294967296"}; },
                         "--seed needs a whole number from 0 to 4294967295, not '4294967296'"},
        RefusedStartCase{"seed_past_64_bits",
                         [](const fs::path&) { return std::vector<std::string>{"--seed", "18446744073709551616"}; },
                         "--seed needs a whole number from 0 to 4294967295, not '18446744073709551616'"}),
    [](const auto& info) { return std::string(info.param.label); });

// 4294967295 is 2^32 - 1, the neighbour of the refused 4294967296, so the two tests pin the limit
// from both sides. With no script given, --frames 2 ends the run.
TEST(ExtremeInputs, TheLargestSeedIsTakenAsItIs) {
    TempDir dir("seed");
    const Exit run = RunWith({"--save-dir", dir.Path().string(), "--seed", "4294967295", "--frames", "2"});
    EXPECT_EQ(run.code, 0) << run.log;
}

// ---- A save or a data file that is no file: the game says so once and plays on.

struct OddSaveCase {
    const char* label;
    // Puts something other than a file where the save file belongs.
    void (*make)(const fs::path& file);
    // Used twice: looked for in the log line, and compared after the run with what still lies at
    // the path.
    const char* kind;
};
void PrintTo(const OddSaveCase& c, std::ostream* out) { *out << c.label; }

class OddSaveTest : public ::testing::TestWithParam<OddSaveCase> {};

TEST_P(OddSaveTest, TheGamePlaysWithoutSavingAndLeavesItAlone) {
    TempDir save("odd-save");
    const fs::path file = save.Path() / "preferences.json";
    GetParam().make(file);
    Script script;
    // The player is told in a pop-up under the consent form, closed before the tutorial is skipped.
    script.Wait(1.5).TapIfThere("Consent").Wait(0.5).Dump("told").TapIfThere("Ok").Wait(0.5);
    script.ReachGame().Dump("game");
    const RunResult run = RunGame(script, save.Path());
    EXPECT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.count("told"), 1u) << run.log;
    // Searches the whole dump as text, so the title counts wherever in the dump it appears.
    EXPECT_NE(run.dumps.at("told").dump().find("Playing Without Saving"), std::string::npos) << run.dumps.at("told").dump();
    EXPECT_NE(run.log.find("The save file " + file.string() + " is " + GetParam().kind +
                           ", not a regular file; playing on without saving"),
              std::string::npos)
        << run.log;
    ASSERT_EQ(run.dumps.count("game"), 1u) << run.log;
    EXPECT_EQ(run.dumps.at("game").at("scene"), "Main");
    // Checked after the run: the game must not have replaced the FIFO or folder with a save file,
    // nor, as the next check adds, left a .corrupt-1 file beside it.
    EXPECT_EQ(SpecialFileKindOf(file), GetParam().kind);
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt-1"));
}

// The make member is a plain function pointer, so these lambdas must not capture anything.
INSTANTIATE_TEST_SUITE_P(Kinds, OddSaveTest,
                         ::testing::Values(OddSaveCase{"fifo",
                                                       [](const fs::path& f) {
                                                           EXPECT_EQ(::mkfifo(f.c_str(), 0600), 0);
                                                       },
                                                       "a FIFO"},
                                           OddSaveCase{"folder", [](const fs::path& f) { fs::create_directories(f); },
                                                       "a folder"}),
                         [](const auto& info) { return std::string(info.param.label); });

// A data folder of links to the shipped one, with one file replaced by a FIFO.
TEST(ExtremeInputs, ADataFileThatIsAFifoIsNamedOnceAndTheGameGoesOn) {
    TempDir dir("fifo-data");
    const fs::path data = dir.Path() / "data";
    const fs::path shipped = SourceDir() / "data";
    // Presets has to be a real folder here. If it were linked whole, the FIFO would be created
    // inside the shipped data.
    fs::create_directories(data / "Presets");
    // A link keeps its target path as written and resolves a relative one from the link's own
    // folder, so these links rely on SourceDir() being absolute.
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "Presets") fs::create_symlink(entry.path(), data / entry.path().filename());
    // ColorPresets.json is left out because mkfifo fails on a name that is already taken.
    for (const auto& entry : fs::directory_iterator(shipped / "Presets"))
        if (entry.path().filename() != "ColorPresets.json")
            fs::create_symlink(entry.path(), data / "Presets" / entry.path().filename());
    ASSERT_EQ(::mkfifo((data / "Presets" / "ColorPresets.json").c_str(), 0600), 0);
    const Exit run = RunWith({"--save-dir", (dir.Path() / "save").string(), "--frames", "120"}, data);
    EXPECT_EQ(run.code, 0) << run.log;
    const std::string line = "ColorPresets.json: cannot open asset \"Presets/ColorPresets\": it is a FIFO, not a "
                             "regular file";
    EXPECT_NE(run.log.find(line), std::string::npos) << run.log;
    // First and last position agree only if the line occurs once. A missing line would pass too,
    // as both give npos, so the check before it is needed.
    EXPECT_EQ(run.log.find(line), run.log.rfind(line)) << run.log;
}

TEST(ExtremeInputs, AnEmptyDataFolderIsOneLineNotOneAFile) {
    TempDir dir("empty-data");
    fs::create_directories(dir.Path() / "data");
    Script script;
    script.ReachGame().Dump("game");
    std::ofstream(dir.Path() / "script.txt") << script.Text(dir.Path());
    const Exit run = RunWith({"--save-dir", (dir.Path() / "save").string(), "--script",
                              (dir.Path() / "script.txt").string()},
                             dir.Path() / "data");
    EXPECT_EQ(run.code, 0) << run.log;
    EXPECT_NE(run.log.find("holds none of the game's data (no Levels.json, no Presets/); the game runs without its "
                           "data"),
              std::string::npos)
        << run.log;
    // Neither follow-up error may appear: the one line about the empty folder has to stand for
    // everything that is missing.
    EXPECT_EQ(run.log.find("Presets Not Registered"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("cannot open asset \"Presets/"), std::string::npos) << run.log;
    // The summary, and what the player is told on screen (no levels, no ads).
    EXPECT_LE(LineCount(run.log), 6) << run.log;
}

// ---- A preset table whose references loop.

struct LoopCase {
    const char* label;
    // The entries made to refer: each names the key of the next, the last the first.
    std::vector<int> entries;
    const char* table;
};
void PrintTo(const LoopCase& c, std::ostream* out) { *out << c.label; }

class PresetLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(PresetLoopTest, TheGameStopsSayingSoWithAFailingExit) {
    TempDir dir("preset-loop");
    const fs::path data = dir.Path() / "data";
    fs::create_directories(data);
    // Presets is copied, not linked, because one of its tables is rewritten below and writing
    // through a link would change the shipped file.
    fs::copy(SourceDir() / "data" / "Presets", data / "Presets", fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(SourceDir() / "data"))
        if (entry.path().filename() != "Presets") fs::create_symlink(entry.path(), data / entry.path().filename());
    const fs::path file = data / "Presets" / GetParam().table;
    nlohmann::json table = nlohmann::json::parse(std::ifstream(file));
    // A reference into table, used again after the run to look up the keys, so table must stay
    // alive and its entries in place.
    auto& entries = table.at("keyAndValues");
    const auto& picks = GetParam().entries;
    // The modulo closes the ring. For picks {2, 0, 1}, entry 2 names the key of 0, entry 0 that of
    // 1, and entry 1 that of 2, as 3 % 3 is 0. For a single pick, 1 % 1 is 0 and the entry names
    // itself.
    for (std::size_t k = 0; k < picks.size(); ++k) {
        auto& entry = entries.at(picks[k]);
        entry["useAnotherPreset"] = true;
        entry["sourcePresetKey"] = entries.at(picks[(k + 1) % picks.size()]).at("key");
    }
    std::ofstream(file) << table.dump(1);
    Script script;
    script.ReachGame().Dump("game");
    std::ofstream(dir.Path() / "script.txt") << script.Text(dir.Path());
    const Exit run = RunWith({"--save-dir", (dir.Path() / "save").string(), "--script",
                              (dir.Path() / "script.txt").string()},
                             data);
    // Status 1 tells a failure after starting apart from the 2 given for a refused command line.
    EXPECT_EQ(run.code, 1) << run.log;
    // The loop is named by one of its keys, whichever the table met first.
    bool named = false;
    for (int pick : picks)
        named = named || run.log.find("Cycling keys:" + entries.at(pick).at("key").get<std::string>()) != std::string::npos;
    EXPECT_TRUE(named) << run.log;
    EXPECT_NE(run.log.find("the game stops"), std::string::npos) << run.log;
    // The script's dump would be written here, so the missing file shows that the script never got
    // that far.
    EXPECT_FALSE(fs::exists(dir.Path() / "game.json")) << "the script went on over a screen that was never built";
}

// The numbers are positions in the table's keyAndValues, so ValuePresets.json needs at least three
// entries; at() throws on a position past the end.
INSTANTIATE_TEST_SUITE_P(Tables, PresetLoopTest,
                         ::testing::Values(LoopCase{"colour_names_itself", {0}, "ColorPresets.json"},
                                           LoopCase{"two_texts_name_each_other", {0, 1}, "TextPresets.json"},
                                           LoopCase{"three_values_in_a_ring", {2, 0, 1}, "ValuePresets.json"}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- Numbers at the edge of what the save and the catalogue hold.

class EdgeNumbersTest : public ::testing::Test {
protected:
    // A catalogue of the shipped level 1 under each of `numbers`.
    fs::path CatalogueOf(const std::vector<int>& numbers) {
        auto shipped = Game::Levels::Load(SourceDir() / "data" / "Levels.json");
        std::vector<Game::Level> levels;
        // The puzzle is the same under each number, so a test's outcome depends on the numbering
        // alone.
        for (int number : numbers) levels.push_back(Game::Level{shipped->GetLevel(1).info, number});
        const fs::path file = dir.Path() / "levels.json";
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_TRUE(Game::Levels(levels).WriteToFile(file));
        return file;
    }
    // Writes the save as the game would find it, so it must run before the game starts. The value
    // goes in as raw JSON: "-5" becomes the number -5, not a string.
    void StoreCompletedLevel(const std::string& value) {
        fs::create_directories(save.Path());
        std::ofstream(save.Path() / "preferences.json")
            << "{\"AdNetworkConsent\": {\"int\": 1}, \"TutorialCompleted\": {\"int\": 1}, \"CompletedLevel\": {\"int\": "
            << value << "}}";
    }
    static std::string Caption(const nlohmann::json& dump) {
        for (const auto& label : dump.at("labels"))
            if (label.at("path") == "Canvas/GamePlayPanel/LevelCaption") return label.at("text");
        // A text no test expects, so a missing label fails the comparison readably.
        return "(no caption)";
    }

    TempDir dir{"edge"};
    TempDir save{"edge-save"};
};

// 2147483647 is the largest 32-bit int, so adding one to it to find the next level would overflow.
// The level is solved and the number must come back from the save unchanged.
TEST_F(EdgeNumbersTest, ALevelNumberedAtTheLimitIsALevelAndCanBeCompleted) {
    const fs::path catalogue = CatalogueOf({2147483647});
    Script script;
    script.ReachGame().Dump("start");
    script.SolveByTaps(BlanksOfLevel(catalogue, 2147483647)).Wait(4).Dump("after");
    const RunResult run = RunGame(script, save.Path(), {"--levels", catalogue.string()});
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("runtime error"), std::string::npos) << run.log;
    ASSERT_EQ(run.dumps.size(), 2u) << run.log;
    const auto& start = run.dumps.at("start");
    EXPECT_EQ(start.at("level"), 2147483647);
    EXPECT_EQ(start.at("levelState"), "playing");
    EXPECT_EQ(Caption(start), "Level 2147483647");
    EXPECT_FALSE(start.at("daily").contains("playing")) << start.at("daily").dump();
    EXPECT_EQ(StoredInt(run.dumps.at("after"), "CompletedLevel"), 2147483647) << run.log;
    // This is a count of levels finished, so it is 1 although the stored level number is
    // 2147483647.
    EXPECT_EQ(run.dumps.at("after").at("statistics").at("completed"), 1) << run.dumps.at("after").at("statistics");
}

struct StoredLevelCase {
    const char* label;
    // Text, not an int, as it is pasted straight into the save's JSON.
    const char* stored;
    std::vector<int> catalogue;
    int played;
};
void PrintTo(const StoredLevelCase& c, std::ostream* out) { *out << c.label; }

// EdgeNumbersTest already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StoredLevelTest : public EdgeNumbersTest, public ::testing::WithParamInterface<StoredLevelCase> {};

TEST_P(StoredLevelTest, TheGameStartsOnALevelThatIsThere) {
    StoreCompletedLevel(GetParam().stored);
    const fs::path catalogue = CatalogueOf(GetParam().catalogue);
    Script script;
    script.ReachGame().Dump("start");
    const RunResult run = RunGame(script, save.Path(), {"--levels", catalogue.string()});
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("runtime error"), std::string::npos) << run.log;
    ASSERT_EQ(run.dumps.count("start"), 1u) << run.log;
    EXPECT_EQ(run.dumps.at("start").at("level"), GetParam().played) << run.log;
    EXPECT_EQ(Caption(run.dumps.at("start")), "Level " + std::to_string(GetParam().played));
}

// The level played is the lowest one above the stored number, or the last one if none is higher.
// Stored 1 with {1, 2000000000} gives 2000000000 although 2 is absent, and stored 2147483647 with
// {1, 2, 3} gives 3. Stored -5 gives 1, the first level.
INSTANTIATE_TEST_SUITE_P(
    Saves, StoredLevelTest,
    ::testing::Values(StoredLevelCase{"every_level_done", "2147483647", {1, 2, 3}, 3},
                      StoredLevelCase{"every_level_done_up_to_the_limit", "2147483647", {1, 2147483647}, 2147483647},
                      StoredLevelCase{"below_zero", "-5", {1, 2, 3}, 1},
                      StoredLevelCase{"one_short_of_the_limit", "2147483646", {1, 2147483647}, 2147483647},
                      StoredLevelCase{"a_wide_gap", "1", {1, 2000000000}, 2000000000}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
