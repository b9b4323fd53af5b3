// Playing by keys and scrolling by the wheel through the real game: blanks
// chosen with the arrows, numbers typed (one digit or several), taken back,
// undone; the focus ring over the buttons; Escape; the key help; the level map
// under the wheel.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameRun.h"
#include "platform/Assets.h"

namespace {

using namespace scenes_test;

// One level on a 5 x 5 board whose pool numbers share first digits:
//   row 0:     [1] + 11 = [12]
//   column 0:  [1] + 2 = 3
//   column 4:  [12] - 2 = [10]
// The pool holds 1, 12 and 10.
const char* SHARED_DIGITS = R"({"_levels": [{"level": 1, "info": {"gridSize": {"x": 5, "y": 5}, "holders": [
    {"coordinate": {"x": 0, "y": 0}, "isFixed": false, "value": "1"},
    {"coordinate": {"x": 1, "y": 0}, "isFixed": true, "value": "+"},
    {"coordinate": {"x": 2, "y": 0}, "isFixed": true, "value": "11"},
    {"coordinate": {"x": 3, "y": 0}, "isFixed": true, "value": "="},
    {"coordinate": {"x": 4, "y": 0}, "isFixed": false, "value": "12"},
    {"coordinate": {"x": 0, "y": 1}, "isFixed": true, "value": "+"},
    {"coordinate": {"x": 0, "y": 2}, "isFixed": true, "value": "2"},
    {"coordinate": {"x": 0, "y": 3}, "isFixed": true, "value": "="},
    {"coordinate": {"x": 0, "y": 4}, "isFixed": true, "value": "3"},
    {"coordinate": {"x": 4, "y": 1}, "isFixed": true, "value": "-"},
    {"coordinate": {"x": 4, "y": 2}, "isFixed": true, "value": "2"},
    {"coordinate": {"x": 4, "y": 3}, "isFixed": true, "value": "="},
    {"coordinate": {"x": 4, "y": 4}, "isFixed": false, "value": "10"}],
  "equations": [{"coordinate": {"x": 0, "y": 0}, "count": 5, "direction": 0},
                {"coordinate": {"x": 0, "y": 0}, "count": 5, "direction": 1},
                {"coordinate": {"x": 4, "y": 0}, "count": 5, "direction": 1}]}}]})";

// An empty blank gives JSON null, a filled or fixed holder its text. A position with no holder
// gives the string "missing", so a wrong coordinate fails both the null checks and the number
// checks instead of passing for an empty blank.
nlohmann::json ValueAt(const nlohmann::json& dump, int x, int y) {
    for (const auto& holder : dump.at("holders"))
        if (holder.at("coordinate").at("x") == x && holder.at("coordinate").at("y") == y) return holder.at("value");
    return "missing";
}

// GamePlayPanel is left out, so an empty result means that no other panel is listed. Names keep
// the order of the dump, and the comparison with a case's list depends on that order.
std::vector<std::string> OpenPanels(const nlohmann::json& dump) {
    std::vector<std::string> names;
    for (const auto& panel : dump.at("panels"))
        if (panel.at("name") != "GamePlayPanel") names.push_back(panel.at("name"));
    return names;
}

// Each test gets a new fixture, hence its own catalogue file and its own save directory.
class KeyboardFlowTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so the catalogue's path already exists
    // here. The unnamed stream closes at the end of its statement, which puts the whole file on
    // disk before a game is started on it.
    KeyboardFlowTest() {
        platform::Assets::SetDataDir(SourceDir() / "data");
        std::ofstream(catalogue) << SHARED_DIGITS;
    }
    // Every call uses the fixture's one save directory, so a second call within a test would start
    // from what the first left there.
    RunResult Run(const Script& script) {
        return RunGame(script, save.Path(), {"--levels", catalogue.string()});
    }

    // Must stay declared above the catalogue path: members are initialised in declaration order,
    // and that path is built from this directory.
    TempDir files{"keys"};
    TempDir save{"keys-save"};
    std::filesystem::path catalogue = files.Path() / "shared-digits.json";
};

TEST_F(KeyboardFlowTest, ALevelIsSolvedWithKeysOnly) {
    Script script;
    script.ReachGame().Line("key Right").Frames(2).Dump("chosen");
    // "1" could still become 12 or 10: it goes once the typing pauses.
    script.Line("text 1").Frames(2).Dump("waiting").Wait(1.2).Dump("one");
    // "12" can be nothing longer: it goes at once.
    script.Line("text 12").Frames(2).Dump("twelve");
    // With 1 and 12 placed, 10 is the last number and (4,4) the last blank, where 12 - 2 = 10
    // completes the level. The wait lets the placement and the completion show in the dump.
    script.Line("text 10").Wait(0.6).Dump("done");
    const RunResult run = Run(script);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // Checked first because the lookups below use at(), which throws on a missing dump; this way
    // the game's log is printed instead.
    ASSERT_EQ(run.dumps.size(), 5u) << run.log;

    EXPECT_EQ(run.dumps.at("chosen").at("keyboard").at("selected"), (nlohmann::json{{"x", 0}, {"y", 0}}));
    EXPECT_EQ(run.dumps.at("waiting").at("keyboard").at("typed"), "1");
    // The digit is held as typed text only, and the board is unchanged until the pause runs out.
    EXPECT_TRUE(ValueAt(run.dumps.at("waiting"), 0, 0).is_null());
    EXPECT_EQ(ValueAt(run.dumps.at("one"), 0, 0), "1");
    // The next empty blank in reading order is chosen after a placement.
    EXPECT_EQ(run.dumps.at("one").at("keyboard").at("selected"), (nlohmann::json{{"x", 4}, {"y", 0}}));
    // Two frames after the keys the typed text is already empty, whereas "1" was still waiting
    // after the same two frames.
    EXPECT_EQ(run.dumps.at("twelve").at("keyboard").at("typed"), "");
    EXPECT_EQ(run.dumps.at("twelve").at("keyboard").at("selected"), (nlohmann::json{{"x", 4}, {"y", 4}}));
    const auto& done = run.dumps.at("done");
    EXPECT_EQ(ValueAt(done, 4, 0), "12");
    EXPECT_EQ(ValueAt(done, 4, 4), "10");
    EXPECT_EQ(done.at("levelState"), "complete");
    EXPECT_EQ(done.at("completedLevel"), 1);
}

// The level-complete panel says how the level went: its moves and hints as played.
TEST_F(KeyboardFlowTest, TheLevelCompletePanelSaysHowTheLevelWent) {
    Script script;
    // Typing fills (0,0) with 1 and (4,0) with 12, which leaves (4,4) for the hint below.
    script.ReachGame().Line("key Right").Line("text 1").Wait(1.2).Line("text 12").Wait(0.5);
    script.Tap("Hint").Wait(1.4).Dump("complete");
    const RunResult run = Run(script);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    std::string line;
    // The text stays empty when no label matches, and the checks below then fail.
    for (const auto& label : run.dumps.at("complete").at("labels"))
        if (label.at("path").get<std::string>().find("LevelCompletePanel/Result") != std::string::npos) line = label.at("text");
    // A match at position 0 means the line starts with this text. Only the minutes are fixed,
    // since the seconds vary with the run.
    EXPECT_EQ(line.rfind("Time 0:", 0), 0u) << line;
    // Two typed numbers and one hint make three, so the hint counts as a move too.
    EXPECT_NE(line.find("Moves 3"), std::string::npos) << line;
    EXPECT_NE(line.find("Hints 1"), std::string::npos) << line;
}

TEST_F(KeyboardFlowTest, BackspaceSendsTheNumberBackAndUndoPutsItAgain) {
    Script script;
    script.ReachGame().Line("key Right").Line("text 12").Wait(1).Dump("placed");
    // Placing 12 at (0,0) moved the choice on to the next empty blank, (4,0). Left returns it to
    // (0,0), so that Backspace acts on the filled blank.
    script.Line("key Left").Line("key Backspace").Wait(1).Dump("taken");
    // The last move is the taking back, not the placement, so undoing it fills the blank again.
    script.Line("key Undo").Wait(1.5).Dump("undone");
    // A number nothing in the pool starts with is forgotten.
    script.Line("text 7").Frames(2).Dump("unknown");
    const RunResult run = Run(script);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 4u) << run.log;
    // The first blank took 12 (wrong there, but placed: typing does not judge).
    EXPECT_EQ(ValueAt(run.dumps.at("placed"), 0, 0), "12");
    EXPECT_TRUE(ValueAt(run.dumps.at("taken"), 0, 0).is_null()) << run.dumps.at("taken").at("keyboard").dump();
    EXPECT_EQ(ValueAt(run.dumps.at("undone"), 0, 0), "12");
    EXPECT_EQ(run.dumps.at("unknown").at("keyboard").at("typed"), "");
}

TEST_F(KeyboardFlowTest, TabRingEnterAndEscapeWorkThePanels) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> open;
    };
    const std::vector<Case> cases = {
        // Shift+Tab from nothing: the last live button of the screen, the bottom row's "More".
        {"ring-more-enter", {"key BackTab", "key Enter", "wait 0.8"}, {"MorePanel"}},
        {"escape-opens-more", {"key Escape", "wait 0.8"}, {"MorePanel"}},
        {"escape-closes-top", {"key Escape", "wait 0.8", "key Escape", "wait 0.8"}, {}},
        // A panel still coming in goes back at once.
        {"escape-while-it-opens", {"key Escape", "frames 3", "key Escape", "wait 0.8"}, {}},
        {"help-then-ok", {"key F1", "wait 0.8", "key Escape", "wait 0.8"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate save for each case keeps the panels and progress of one from reaching the
        // next.
        TempDir own("keys-case");
        Script script;
        script.ReachGame();
        for (const auto& line : c.lines) script.Line(line);
        script.Dump("after");
        const RunResult run = RunGame(script, own.Path(), {"--levels", catalogue.string()});
        ASSERT_EQ(run.exitCode, 0) << run.log;
        ASSERT_EQ(run.dumps.count("after"), 1u) << run.log;
        EXPECT_EQ(OpenPanels(run.dumps.at("after")), c.open);
        // The key help is reported under "popup", so the panel list alone would not show whether
        // Escape had closed it.
        EXPECT_TRUE(run.dumps.at("after").at("popup").is_null());
    }
}

TEST_F(KeyboardFlowTest, TheKeysAreShownAndTheRingSitsOnTheFocusedButton) {
    Script script;
    script.ReachGame().Line("key F1").Wait(0.8).Dump("help").Line("key Escape").Wait(0.8);
    // The help is closed by now, so the ring runs over the game screen's own buttons and starts
    // from the last one.
    script.Line("key BackTab").Frames(2).Dump("ring");
    const RunResult run = Run(script);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const auto& popup = run.dumps.at("help").at("popup");
    ASSERT_FALSE(popup.is_null());
    EXPECT_NE(popup.at("message").get<std::string>().find("Ctrl+Z"), std::string::npos);
    const auto& focus = run.dumps.at("ring").at("keyboard").at("focus");
    ASSERT_FALSE(focus.is_null());
    EXPECT_EQ(focus.at("name"), "More");
    // The ring must have exactly the rectangle in which the button takes presses.
    for (const auto& p : run.dumps.at("ring").at("pressable")) {
        if (p.at("name") == "More") {
            EXPECT_EQ(p.at("rect"), focus.at("rect"));
        }
    }
}

TEST(WheelFlowTest, TheWheelScrollsTheLevelMapBothWays) {
    platform::Assets::SetDataDir(SourceDir() / "data");
    TempDir save("wheel");
    Script script;
    script.ReachGame().Tap("LevelCaption").Wait(0.8).Dump("open");
    // The last number is the distance: a positive one raises the map's offset, a negative one
    // lowers it.
    script.Line("wheel 540 900 600").Frames(2).Dump("down");
    script.Line("wheel 540 900 -300").Frames(2).Dump("up");
    const RunResult run = RunGame(script, save.Path());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const double open = run.dumps.at("open").at("levelMap").at("offset");
    const double down = run.dumps.at("down").at("levelMap").at("offset");
    const double up = run.dumps.at("up").at("levelMap").at("offset");
    // Differences are compared, so the offset at which the map opens does not matter. Opening at
    // 200, for example, it would go to 800 and then back to 500, each within one unit.
    EXPECT_NEAR(down - open, 600, 1);
    EXPECT_NEAR(down - up, 300, 1);
}

} // namespace
