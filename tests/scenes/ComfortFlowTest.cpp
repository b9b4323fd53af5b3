// Undo, resume, the level map and the statistics as a player meets them in
// the built game: a level left half-way by a kill comes back as it was and
// undoes move by move; the map scrolls to the last level and back and plays
// only what is open; the statistics show exactly the levels played.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "GameRun.h"

using namespace scenes_test;

namespace {

// Scripts of taps, waits and undo commands drive the game as a separate process, and the checks
// read the JSON dumps that the scripts ask for. The fixture gives a test its own level catalogue
// and save folder, and the expected placements are computed from that same catalogue. Runs within
// one test share the save folder, so a second run finds what the first left behind, even after a
// kill. Scripts are built up in full before the game starts, so their waits must cover the
// flights, popups and level changes between steps.
const std::filesystem::path SHIPPED_LEVELS = SourceDir() / "data" / "Levels.json";

// The placed (non-given) numbers of the board, by "x,y".
std::map<std::string, std::string> Placed(const nlohmann::json& dump) {
    // Keying by coordinate makes two dumps comparable with plain map equality, whatever order
    // their holders are listed in. Empty holders are left out because their value is not a string,
    // so an empty map means nothing is placed.
    std::map<std::string, std::string> placed;
    for (const auto& holder : dump.at("holders"))
        if (!holder.at("fixed").get<bool>() && holder.at("value").is_string())
            placed[std::to_string(holder.at("coordinate").at("x").get<int>()) + "," +
                   std::to_string(holder.at("coordinate").at("y").get<int>())] = holder.at("value").get<std::string>();
    return placed;
}

// Uses the same filter and keys as Placed, so both maps cover the same holders. The look is kept
// as JSON text, quotes included, which is enough to compare one dump with another.
std::map<std::string, std::string> Looks(const nlohmann::json& dump) {
    std::map<std::string, std::string> looks;
    for (const auto& holder : dump.at("holders"))
        if (!holder.at("fixed").get<bool>() && holder.at("value").is_string())
            looks[std::to_string(holder.at("coordinate").at("x").get<int>()) + "," +
                  std::to_string(holder.at("coordinate").at("y").get<int>())] = holder.at("look").dump();
    return looks;
}

// Must build keys exactly as Placed does, since expected maps made with it are compared with
// Placed's result: x 2, y 0 gives "2,0".
std::string Key(const Blank& b) { return std::to_string(b.x) + "," + std::to_string(b.y); }

// Takes the number from the pool slot recorded for this blank. Returns the script so that further
// steps can be chained on.
Script& Place(Script& script, const Blank& b) { return script.PlaceByTaps(b, b.poolSlot); }

// The fixture is built anew for each test, so no progress, stored board or statistics leak from
// one test to another.
class ComfortFlowTest : public ::testing::Test {
protected:
    // The shipped catalogue with level 3 swapped for a larger one, so it can be played half-way.
    void SetUp() override {
        levelsFile = work.Path() / "levels.json";
        WriteCatalogueWithLevelSwapped(SHIPPED_LEVELS, levelsFile, 3, 40);
    }

    // The blanks must belong to the level on screen at that point of the script. No wait is added
    // after the last one, so callers wait themselves before the next level is touched.
    static void Solve(Script& script, const std::vector<Blank>& blanks) {
        for (const auto& b : blanks) Place(script, b);
    }

    // Plays levels 1 and 2 (one blank each) from a fresh save, reaching level 3.
    Script ToLevelThree() const {
        // Works only on an empty save, where the game opens on level 1. The three-second waits let
        // a solved level give way to the next before its blanks are tapped.
        Script script;
        script.ReachGame();
        Solve(script, BlanksOfLevel(levelsFile, 1));
        script.Wait(3);
        Solve(script, BlanksOfLevel(levelsFile, 2));
        script.Wait(3);
        return script;
    }

    // Makes the game play the file that BlanksOfLevel reads; with another catalogue the taps would
    // aim at the wrong holders and slots.
    std::vector<std::string> Args() const { return {"--levels", levelsFile.string()}; }

    // Runs the game until the script's dump `name` exists, then kills it with SIGKILL.
    nlohmann::json RunAndKill(Script script, const std::string& name) {
        // The script is a by-value copy, so moving it away here leaves the caller's script intact.
        RunningGame game(std::move(script), save.Path(), name, Args());
        EXPECT_TRUE(game.Stop(SIGKILL)) << "the game ended before it was killed";
        std::ifstream in(game.Folder() / (name + ".json"));
        if (!in) {
            // A fatal assertion cannot be used in a function that returns a value, so the failure
            // is recorded and an empty object handed back.
            ADD_FAILURE() << "no dump " << name;
            return nlohmann::json::object();
        }
        return nlohmann::json::parse(in);
    }

    TempDir work{"comfort"};
    // Outlives each single run inside a test; this is what lets a second run resume the first
    // one's board.
    TempDir save{"comfort-save"};
    std::filesystem::path levelsFile;
};

TEST_F(ComfortFlowTest, AKilledHalfPlayedLevelComesBackAndUndoesMoveByMoveToItsStart) {
    const auto blanks = BlanksOfLevel(levelsFile, 3);
    // Three blanks are used below, and a fourth must stay empty or the level would be completed
    // instead of left half-way.
    ASSERT_GE(blanks.size(), 4u);
    Script first = ToLevelThree();
    Place(first, blanks[0]);
    Place(first, blanks[1]);
    // A swap with the pool: the second blank takes the third blank's number, its own flies back.
    first.Line("tap @holder(" + std::to_string(blanks[1].x) + "," + std::to_string(blanks[1].y) + ")");
    first.Line("tap @pool(" + std::to_string(blanks[2].poolSlot) + ")");
    first.Wait(0.8).Dump("half");
    const nlohmann::json half = RunAndKill(first, "half");
    // The default of 0 covers the empty object from RunAndKill: the test stops here with a
    // message, before a lookup of missing keys can throw.
    ASSERT_EQ(half.value("level", 0), 3) << half.dump();
    const auto placedHalf = Placed(half);
    EXPECT_EQ(placedHalf.size(), 2u);
    // Two placements and one swap make three moves although only two blanks are filled, so the
    // swap counts as a single move.
    EXPECT_EQ(half.at("undo").at("depth"), 3);

    Script second;
    second.ReachGame().Dump("back");
    // Each undo gets time for its flight to land before the dump, so every dump shows a settled
    // board.
    for (int i = 1; i <= 3; ++i) second.Line("undo").Wait(0.8).Dump("undo" + std::to_string(i));
    // A fourth undo with only three moves stored must change nothing, and the level must still be
    // solvable afterwards.
    second.Line("undo").Wait(0.8).Dump("extra");
    Solve(second, blanks);
    second.Wait(3).Dump("done");
    const RunResult run = RunGame(second, save.Path(), Args());
    EXPECT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 6u) << run.log;

    const auto& back = run.dumps.at("back");
    EXPECT_EQ(back.at("level"), 3);
    EXPECT_EQ(back.at("resume").at("restoredLevel"), 3);
    EXPECT_EQ(Placed(back), placedHalf);
    EXPECT_EQ(Looks(back), Looks(half));
    EXPECT_TRUE(back.at("undo").at("available").get<bool>());

    // Back through the moves: the swap, then the second and the first placement.
    const std::map<std::string, std::string> afterOne{{Key(blanks[0]), blanks[0].value}, {Key(blanks[1]), blanks[1].value}};
    const std::map<std::string, std::string> afterTwo{{Key(blanks[0]), blanks[0].value}};
    // One undo reverses both halves of the swap: the second blank has its own number again, not an
    // empty square.
    EXPECT_EQ(Placed(run.dumps.at("undo1")), afterOne);
    EXPECT_EQ(Placed(run.dumps.at("undo2")), afterTwo);
    EXPECT_TRUE(Placed(run.dumps.at("undo3")).empty());
    EXPECT_FALSE(run.dumps.at("undo3").at("undo").at("available").get<bool>());
    EXPECT_TRUE(Placed(run.dumps.at("extra")).empty());
    for (const auto& slot : run.dumps.at("undo3").at("pool")) EXPECT_TRUE(slot.at("present").get<bool>());

    const auto& done = run.dumps.at("done");
    EXPECT_EQ(done.at("level"), 4);
    EXPECT_EQ(StoredInt(done, "CompletedLevel"), 3);
    // Completing the level must clear its stored board, and with no board left the preference key
    // itself goes too.
    EXPECT_EQ(done.at("resume").at("levels"), nlohmann::json::array());
    EXPECT_FALSE(done.at("preferences").contains("ResumeBoards"));
}

TEST_F(ComfortFlowTest, UndoDuringAFlightWaitsForItToLand) {
    const auto blanks = BlanksOfLevel(levelsFile, 3);
    Script script = ToLevelThree();
    script.Line("tap @holder(" + std::to_string(blanks[0].x) + "," + std::to_string(blanks[0].y) + ")");
    script.Line("tap @pool(" + std::to_string(blanks[0].poolSlot) + ")");
    // No wait separates the pool tap from the undo, so the request arrives mid-flight and is
    // counted as pending. The second after it covers both the landing and the way back.
    script.Line("undo").Dump("asked").Wait(1).Dump("after");
    const RunResult run = RunGame(script, save.Path(), Args());
    EXPECT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 2u) << run.log;
    EXPECT_EQ(run.dumps.at("asked").at("undo").at("pending"), 1);
    EXPECT_TRUE(Placed(run.dumps.at("after")).empty());
    EXPECT_EQ(run.dumps.at("after").at("undo").at("depth"), 0);
}

TEST_F(ComfortFlowTest, AHintsPlacementIsUndoneLikeAMoveAndTheHintStaysSpent) {
    Script script = ToLevelThree();
    script.Dump("before").Tap("Hint").Wait(2).Dump("hinted").Line("undo").Wait(1).Dump("undone");
    const RunResult run = RunGame(script, save.Path(), Args());
    EXPECT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 3u) << run.log;
    const int hints = run.dumps.at("before").at("hints").get<int>();
    EXPECT_EQ(Placed(run.dumps.at("hinted")).size(), 1u);
    EXPECT_EQ(run.dumps.at("hinted").at("hints"), hints - 1);
    const auto& undone = run.dumps.at("undone");
    EXPECT_TRUE(Placed(undone).empty());
    // Undo takes the number off the board but neither refunds the hint nor clears the level's
    // hinted mark.
    EXPECT_EQ(undone.at("hints"), hints - 1);
    EXPECT_EQ(undone.at("statistics").at("hintsUsed"), 1);
    EXPECT_TRUE(undone.at("statistics").at("play").at("hinted").get<bool>());
}

TEST_F(ComfortFlowTest, RestartLevelDropsTheStoredBoard) {
    const auto blanks = BlanksOfLevel(levelsFile, 3);
    Script script = ToLevelThree();
    Place(script, blanks[0]);
    script.Dump("placed").Tap("More").Wait(0.6).Tap("Restart").Wait(0.6).Tap("Yes").Wait(2.5).Dump("restarted");
    const RunResult run = RunGame(script, save.Path(), Args());
    EXPECT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 2u) << run.log;
    EXPECT_EQ(run.dumps.at("placed").at("resume").at("levels"), nlohmann::json::array({3}));
    const auto& restarted = run.dumps.at("restarted");
    EXPECT_EQ(restarted.at("level"), 3);
    EXPECT_TRUE(Placed(restarted).empty());
    EXPECT_EQ(restarted.at("resume").at("levels"), nlohmann::json::array());
}

TEST_F(ComfortFlowTest, ABoardThatNoLongerFitsItsLevelIsDroppedWithOneLine) {
    const auto blanks = BlanksOfLevel(levelsFile, 3);
    // A real stored board is needed first, so the game is killed with one number placed on the old
    // level 3.
    Script first = ToLevelThree();
    Place(first, blanks[0]).Dump("placed");
    RunAndKill(first, "placed");
    // The catalogue changes under the stored board: level 3 becomes another level.
    WriteCatalogueWithLevelSwapped(levelsFile, levelsFile, 3, 41);

    Script second;
    second.ReachGame().Dump("back");
    const RunResult run = RunGame(second, save.Path(), Args());
    EXPECT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 1u) << run.log;
    EXPECT_TRUE(Placed(run.dumps.at("back")).empty());
    EXPECT_TRUE(run.dumps.at("back").at("resume").at("restoredLevel").is_null());
    std::size_t lines = 0;
    // Counts every occurrence by searching on from one character past the last match; a message
    // repeated in the log would give 2 and fail.
    for (std::size_t at = run.log.find("stored board of level 3"); at != std::string::npos;
         at = run.log.find("stored board of level 3", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << run.log;
}

TEST_F(ComfortFlowTest, TheMapScrollsToTheLastLevelAndBackAndPlaysOnlyOpenLevels) {
    Script script = ToLevelThree();
    script.Tap("LevelCaption").Wait(0.8).Dump("open");
    // Each drag moves the finger up 1050 pixels, so 45 of them cover 47250, meant to be more than
    // the whole map needs. The surplus also checks that scrolling stops at the end.
    for (int i = 0; i < 45; ++i) script.DragBetween(540, 1450, 540, 400, 0.15);
    script.Wait(0.3).Dump("bottom");
    for (int i = 0; i < 45; ++i) script.DragBetween(540, 400, 540, 1450, 0.15);
    script.Wait(0.3).Dump("top");
    // Level 3 is the next one here, so level 5 is still locked: the tap must leave the map open
    // and the current level unchanged.
    script.Tap("Level 5").Wait(0.8).Dump("locked");
    script.Tap("Level 1").Wait(1).Dump("played");
    const RunResult run = RunGame(script, save.Path(), Args());
    EXPECT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 5u) << run.log;

    // Holds only the tiles in view, so a missing level means scrolled out of sight, not absent
    // from the map.
    auto states = [](const nlohmann::json& dump) {
        std::map<int, std::string> out;
        for (const auto& tile : dump.at("levelMap").at("visible")) out[tile.at("level").get<int>()] = tile.at("state");
        return out;
    };
    const auto& open = run.dumps.at("open").at("levelMap");
    EXPECT_TRUE(open.at("open").get<bool>());
    EXPECT_GE(open.at("levels").get<int>(), 1000);
    EXPECT_LE(open.at("tileObjects").get<int>(), 60) << "only the rows in view have tiles";
    const auto top = states(run.dumps.at("open"));
    EXPECT_EQ(top.at(1), "completed");
    EXPECT_EQ(top.at(2), "completed");
    EXPECT_EQ(top.at(3), "next");
    EXPECT_EQ(top.at(4), "locked");

    const auto bottom = states(run.dumps.at("bottom"));
    EXPECT_TRUE(bottom.count(1000)) << run.dumps.at("bottom").at("levelMap").dump();
    EXPECT_FALSE(bottom.count(1));
    EXPECT_FLOAT_EQ(run.dumps.at("bottom").at("levelMap").at("offset").get<float>(),
                    run.dumps.at("bottom").at("levelMap").at("maxOffset").get<float>());
    EXPECT_TRUE(states(run.dumps.at("top")).count(1));

    const auto& locked = run.dumps.at("locked");
    EXPECT_TRUE(locked.at("levelMap").at("open").get<bool>());
    EXPECT_EQ(locked.at("level"), 3);
    const auto& played = run.dumps.at("played");
    EXPECT_FALSE(played.at("levelMap").at("open").get<bool>());
    EXPECT_EQ(played.at("level"), 1);
    EXPECT_EQ(played.at("levelState"), "playing");
}

TEST_F(ComfortFlowTest, StatisticsShowExactlyThreeLevelsPlayedWithAHintAndASkip) {
    Script script;
    script.ReachGame();
    Solve(script, BlanksOfLevel(levelsFile, 1));
    // Level 2 has a single blank, so the one hint completes it; the wait then brings up level 3,
    // which is skipped.
    script.Wait(3).Tap("Hint").Wait(4);
    script.Tap("Skip").Wait(0.6).Tap("Yes").Wait(0.5).Wait(10.5).Tap("Close").Wait(3);
    script.Tap("More").Wait(0.6).Tap("Statistics").Wait(0.8).Dump("stats");
    const RunResult run = RunGame(script, save.Path(), Args());
    EXPECT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 1u) << run.log;
    const auto& dump = run.dumps.at("stats");
    EXPECT_EQ(dump.at("level"), 4);
    const auto& s = dump.at("statistics");
    EXPECT_EQ(s.at("completed"), 2);
    EXPECT_EQ(s.at("completedWithoutHint"), 1);
    EXPECT_EQ(s.at("hintsUsed"), 1);
    EXPECT_EQ(s.at("skipped"), 1);
    // One placement on level 1 and the hint's on level 2; the skipped level adds none. Over two
    // completed levels this gives the 1.0 moves per level shown in the panel.
    EXPECT_EQ(s.at("moves"), 2);
    EXPECT_EQ(s.at("streakToday"), 1);
    EXPECT_EQ(s.at("bestStreak"), 1);
    EXPECT_GT(s.at("totalSeconds").get<float>(), 0);
    // Which of the two was faster depends on the run's timing, but the skipped level 3 must never
    // be named.
    EXPECT_TRUE(s.at("fastestLevel") == 1 || s.at("fastestLevel") == 2);

    // The panel's text is checked apart from the raw counters, so a wrong label or number format
    // fails even when the counts are right.
    std::map<std::string, std::string> rows;
    for (const auto& row : dump.at("statisticsPanel").at("rows")) rows[row.at("name")] = row.at("value");
    EXPECT_TRUE(dump.at("statisticsPanel").at("open").get<bool>());
    EXPECT_EQ(rows.at("Levels completed"), "2");
    EXPECT_EQ(rows.at("Completed without a hint"), "1");
    EXPECT_EQ(rows.at("Hints used"), "1");
    EXPECT_EQ(rows.at("Levels skipped"), "1");
    EXPECT_EQ(rows.at("Moves per level"), "1.0");
    EXPECT_EQ(rows.at("Current streak"), "1 day");
}

} // namespace
