// The help a player asks for, in the built game: "Where did I go wrong?"
// takes back the moves since the first wrong number still on the board and
// redo brings them back (also after a restart); with right and wrong kept
// until asked, no look changes until Check; a wrong sum is marked as a whole
// by its "≠"; the timer shows only when switched on.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

#include "GameRun.h"
#include "puzzle/SimpleEquationCalculator.h"

using namespace scenes_test;

namespace {

const std::filesystem::path SHIPPED_LEVELS = SourceDir() / "data" / "Levels.json";
const std::string WRONG_MARK = "\u2260";

using Board = std::map<std::string, std::string>;

// The comma keeps cells apart that would otherwise run together: without it (1,11) and (11,1)
// would both read "111". ACROSS and DOWN spell their cells in this same form, so a change here has
// to be made there too.
std::string Key(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
std::string Key(const Blank& b) { return Key(b.x, b.y); }

// The placed (non-given) numbers of the board, by "x,y".
Board Placed(const nlohmann::json& dump) {
    Board placed;
    // Reading with at() throws when a field is absent, so a changed dump format fails the test
    // instead of passing as an empty board. An empty blank has no string value and is skipped.
    for (const auto& holder : dump.at("holders"))
        if (!holder.at("fixed").get<bool>() && holder.at("value").is_string())
            placed[Key(holder.at("coordinate").at("x").get<int>(), holder.at("coordinate").at("y").get<int>())] =
                holder.at("value").get<std::string>();
    return placed;
}

// The look of every cell on the board, by "x,y".
Board Looks(const nlohmann::json& dump) {
    // Given cells count here too, and empty ones are left out, so two equal results also mean that
    // the same cells were filled.
    Board looks;
    for (const auto& holder : dump.at("holders"))
        if (holder.at("value").is_string())
            looks[Key(holder.at("coordinate").at("x").get<int>(), holder.at("coordinate").at("y").get<int>())] =
                holder.at("look").get<std::string>();
    return looks;
}

// Collapses the board to its distinct looks. Comparing the result with an exact set therefore
// shows both that no filled cell looks otherwise and that each listed look really occurs.
std::set<std::string> LooksSeen(const nlohmann::json& dump) {
    std::set<std::string> seen;
    for (const auto& [at, look] : Looks(dump)) seen.insert(look);
    return seen;
}

// The whole text has to match, so a label that merely contains the text within a longer sentence
// is not counted.
int LabelsReading(const nlohmann::json& dump, const std::string& text) {
    int count = 0;
    for (const auto& label : dump.at("labels"))
        if (label.at("text") == text) ++count;
    return count;
}

// These are the marks the game reports in its check state. What is drawn is counted separately
// with LabelsReading, and the tests compare the two.
std::set<std::string> Marks(const nlohmann::json& dump) {
    std::set<std::string> marks;
    for (const auto& m : dump.at("check").at("wrongMarks")) marks.insert(Key(m.at("x").get<int>(), m.at("y").get<int>()));
    return marks;
}

// The slots come from the blanks as read before play and are used unchanged after earlier
// placements, so the scripts count on a used number leaving the other slots where they were.
Script& Place(Script& script, const Blank& into, int poolSlot) { return script.PlaceByTaps(into, poolSlot); }

// GoogleTest builds a new fixture for each test, so every test has its own level file and save
// directory. Two runs inside one test share a save only when both are given the same path.
class HelpFlowTest : public ::testing::Test {
protected:
    // The shipped catalogue with level 1 swapped for one with six blanks, so
    // that a play of right and wrong moves fits on it.
    void SetUp() override {
        levelsFile = work.Path() / "levels.json";
        WriteCatalogueWithLevelSwapped(SHIPPED_LEVELS, levelsFile, 1, 150);
        blanks = BlanksOfLevel(levelsFile, 1);
        auto parsed = Game::Levels::Load(levelsFile);
        // WrongSumsOf looks up the coordinates of these equations among those in a dump, so the
        // puzzle must be trimmed to the same coordinates the game reports.
        puzzle = parsed->GetLevel(1).info.Trim();
    }

    std::vector<std::string> Args() const { return {"--levels", levelsFile.string()}; }

    // Two right moves, one wrong one (the third blank's number into the
    // fourth blank) and two more right ones.
    Script& RightRightWrongRightRight(Script& script) const {
        // Five of the six blanks get filled. The third stays empty because its number sits in the
        // fourth, so the level cannot complete and the board stays up for the dumps that follow.
        Place(script, blanks[0], blanks[0].poolSlot);
        Place(script, blanks[1], blanks[1].poolSlot);
        Place(script, blanks[3], blanks[2].poolSlot);
        Place(script, blanks[4], blanks[4].poolSlot);
        return Place(script, blanks[5], blanks[5].poolSlot);
    }

    // Opens the settings from the game screen, flips the switch, and closes them again.
    static Script& Flip(Script& script, const std::string& setting) {
        // This toggles and does not set: a second call with the same setting would switch it back.
        // The callers confirm the resulting state from the dump's settings or timer.
        script.Tap("More").Wait(0.8).Tap("Settings").Wait(0.8).Tap(setting).Wait(0.2).Tap("Close").Wait(0.8);
        return script;
    }

    // The "=" cells of the equations that are wrong on the board of `dump`, worked out from its numbers.
    std::set<std::string> WrongSumsOf(const nlohmann::json& dump) const {
        // Givens, operators and "=" are collected along with the placed numbers, since a sum can
        // only be judged from all of its cells.
        Board values;
        for (const auto& holder : dump.at("holders"))
            if (holder.at("value").is_string())
                values[Key(holder.at("coordinate").at("x").get<int>(), holder.at("coordinate").at("y").get<int>())] =
                    holder.at("value").get<std::string>();
        std::set<std::string> wrong;
        for (const auto& equation : puzzle.equations) {
            std::vector<std::string> members;
            std::string equals;
            for (const auto& c : equation->Coordinates()) {
                const auto it = values.find(Key(c.x, c.y));
                // Stopping at the first empty cell leaves members shorter than the equation. A
                // five-cell sum with its third cell empty ends with two members and is skipped
                // below, because an unfinished sum is not yet wrong.
                if (it == values.end()) break;
                members.push_back(it->second);
                // The position of the "=" stands for the whole sum, which is the form in which the
                // game reports its marks.
                if (it->second == "=") equals = Key(c.x, c.y);
            }
            if (members.size() != equation->Coordinates().size()) continue;
            if (!SimpleEquationCalculator::IsRight(members)) wrong.insert(equals);
        }
        return wrong;
    }

    TempDir work{"help"};
    // Kept apart from the level file so that a test can start a second run on the same save, or on
    // a fresh one, with the same levels.
    TempDir save{"help-save"};
    std::filesystem::path levelsFile;
    std::vector<Blank> blanks;
    Game::PuzzleInfo puzzle;
};

TEST_F(HelpFlowTest, WhereDidIGoWrongRewindsToJustAfterTheLastRightMoveAndRedoBringsTheRestBack) {
    ASSERT_EQ(blanks.size(), 6u);
    // Were the two numbers equal, the third move would be right and there would be nothing to
    // rewind.
    ASSERT_NE(blanks[2].value, blanks[3].value) << "the third blank's number must be wrong in the fourth";
    Script script;
    script.ReachGame();
    // Asking on the empty board first also proves that a fruitless rewind is not counted: the
    // count is 0 here and exactly 1 after the later tap.
    script.Tap("Rewind").Wait(0.5).Dump("clean");
    // The moves of RightRightWrongRightRight are written out here because a dump is needed after
    // the second one, as the board that the rewind must restore.
    Place(script, blanks[0], blanks[0].poolSlot);
    Place(script, blanks[1], blanks[1].poolSlot).Dump("twoRight");
    Place(script, blanks[3], blanks[2].poolSlot);
    Place(script, blanks[4], blanks[4].poolSlot);
    Place(script, blanks[5], blanks[5].poolSlot).Dump("played");
    // The wrong number was the third of five moves, so the third, fourth and fifth go, the two
    // right ones among them included. That leaves 2 moves to undo and 3 to redo.
    script.Tap("Rewind").Wait(1).Dump("rewound");
    for (int i = 1; i <= 3; ++i) script.Line("redo").Wait(0.8).Dump("redo" + std::to_string(i));
    const RunResult run = RunGame(script, save.Path(), Args());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // Four named dumps and three from the redo loop make seven. A smaller count means the script
    // did not get through all its steps.
    ASSERT_EQ(run.dumps.size(), 7u) << run.log;

    // With nothing wrong on the board it says so and takes nothing back.
    const auto& clean = run.dumps.at("clean");
    EXPECT_EQ(clean.at("helpLine").at("text"), "Nothing is wrong so far.");
    EXPECT_TRUE(Placed(clean).empty());
    EXPECT_EQ(clean.at("statistics").at("rewinds"), 0);

    const auto& played = run.dumps.at("played");
    EXPECT_TRUE(played.at("rewind").at("wrongOnBoard").get<bool>());
    EXPECT_EQ(Placed(played).at(Key(blanks[3])), blanks[2].value);

    const auto& rewound = run.dumps.at("rewound");
    EXPECT_EQ(Placed(rewound), Placed(run.dumps.at("twoRight")));
    EXPECT_FALSE(rewound.at("rewind").at("wrongOnBoard").get<bool>());
    EXPECT_EQ(rewound.at("redo").at("depth"), 3);
    EXPECT_EQ(rewound.at("undo").at("depth"), 2);
    EXPECT_EQ(rewound.at("statistics").at("rewinds"), 1);
    // Only the count is looked for, so the rest of the sentence may be reworded without breaking
    // the test.
    EXPECT_NE(rewound.at("helpLine").at("text").get<std::string>().find("3 moves"), std::string::npos)
        << rewound.at("helpLine");

    // Redo brings the rewound moves back one by one, the wrong one first.
    EXPECT_EQ(Placed(run.dumps.at("redo1")).at(Key(blanks[3])), blanks[2].value);
    // The two right moves that stayed, plus the first one brought back.
    EXPECT_EQ(Placed(run.dumps.at("redo1")).size(), 3u);
    EXPECT_EQ(Placed(run.dumps.at("redo3")), Placed(played));
    EXPECT_FALSE(run.dumps.at("redo3").at("redo").at("available").get<bool>());
    // Equal looks show that the redone numbers are judged again just as they were when first
    // played, the wrong one included.
    EXPECT_EQ(Looks(run.dumps.at("redo3")), Looks(played));
}

TEST_F(HelpFlowTest, WhatCanBeRedoneIsKeptWithTheBoardOfAnUnfinishedLevel) {
    Script first;
    first.ReachGame();
    Place(first, blanks[0], blanks[0].poolSlot);
    Place(first, blanks[1], blanks[1].poolSlot).Dump("before");
    // Undoing both moves leaves an empty board, so after the restart the two numbers can come only
    // from the stored redo steps.
    first.Line("undo").Wait(0.8).Line("undo").Wait(0.8).Dump("undone");
    const RunResult one = RunGame(first, save.Path(), Args());
    ASSERT_EQ(one.exitCode, 0) << one.log;
    ASSERT_EQ(one.dumps.count("undone"), 1u) << one.log;
    EXPECT_TRUE(Placed(one.dumps.at("undone")).empty());
    EXPECT_EQ(one.dumps.at("undone").at("redo").at("depth"), 2);

    Script second;
    // A second run of the game on the same save directory knows of the first run only through what
    // was saved there.
    second.ReachGame().Dump("back");
    second.Line("redo").Wait(0.8).Line("redo").Wait(0.8).Dump("redone");
    // A move of the player's own ends what can be redone.
    second.Line("undo").Wait(0.8);
    // One step can still be redone at this point, because of the undo just before. Without that
    // undo the redo list would already be empty and the last check would prove nothing.
    Place(second, blanks[2], blanks[2].poolSlot).Dump("newMove");
    const RunResult two = RunGame(second, save.Path(), Args());
    ASSERT_EQ(two.exitCode, 0) << two.log;
    ASSERT_EQ(two.dumps.size(), 3u) << two.log;
    const auto& back = two.dumps.at("back");
    EXPECT_EQ(back.at("resume").at("restoredLevel"), 1);
    EXPECT_TRUE(back.at("redo").at("available").get<bool>());
    EXPECT_EQ(back.at("redo").at("depth"), 2);
    EXPECT_EQ(Placed(two.dumps.at("redone")), Placed(one.dumps.at("before")));
    EXPECT_FALSE(two.dumps.at("newMove").at("redo").at("available").get<bool>());
}

TEST_F(HelpFlowTest, WhenIAskNoLookChangesUntilCheckAndTheLevelStillCompletes) {
    // The same moves as the player who sees right and wrong as they play.
    Script asIPlay;
    // This run keeps the default settings and serves as the reference: its looks, marks and sounds
    // are what the second run must first hide and then show on Check.
    asIPlay.ReachGame();
    RightRightWrongRightRight(asIPlay).Dump("looks");
    const RunResult seen = RunGame(asIPlay, save.Path(), Args());
    ASSERT_EQ(seen.exitCode, 0) << seen.log;
    ASSERT_EQ(seen.dumps.count("looks"), 1u) << seen.log;
    const nlohmann::json& shown = seen.dumps.at("looks");
    // The reference has to contain a wrong and a right look, or the later comparisons would hold
    // without testing much.
    ASSERT_TRUE(LooksSeen(shown).count("WRONG_FREE") && LooksSeen(shown).count("RIGHT_FREE")) << shown.at("holders");

    // On the first run's save the game would resume with five numbers already placed, and the same
    // moves would no longer fit.
    TempDir other("help-asked");
    Script script;
    script.ReachGame();
    // The switch is worded the other way round from the stored setting: turning "Show right and
    // wrong" off makes checkWhenAsked true.
    Flip(script, "Show right and wrong").Dump("settings");
    RightRightWrongRightRight(script).Dump("hidden");
    script.Tap("Check").Wait(0.5).Dump("checked");
    // The undo takes back the fifth move and is itself the move that must end the showing.
    script.Line("undo").Wait(0.8).Dump("afterMove");
    // Checks again and then leaves the board alone, so that only the passing of time can end the
    // showing here.
    script.Tap("Check").Wait(4).Dump("afterWhile");
    // Put the wrong number back and finish: completion does not wait for a check.
    script.Line("undo").Wait(0.8).Line("undo").Wait(0.8);
    // Of the five moves one was undone before the second Check and two more just now, which leaves
    // the first two. The wrong number is back in the pool, and these four placements fill the
    // remaining blanks correctly.
    Place(script, blanks[2], blanks[2].poolSlot);
    Place(script, blanks[3], blanks[3].poolSlot);
    Place(script, blanks[4], blanks[4].poolSlot);
    Place(script, blanks[5], blanks[5].poolSlot);
    script.Wait(3).Dump("done");
    const RunResult run = RunGame(script, other.Path(), Args());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 6u) << run.log;

    EXPECT_TRUE(run.dumps.at("settings").at("settings").at("checkWhenAsked").get<bool>());
    const auto& hidden = run.dumps.at("hidden");
    EXPECT_EQ(Placed(hidden), Placed(shown));
    // Equality with both neutral looks, not just the absence of the wrong one, so a right look
    // leaking through fails as well.
    EXPECT_EQ(LooksSeen(hidden), (std::set<std::string>{"DEFAULT_FIXED", "DEFAULT_FREE"}));
    EXPECT_FALSE(hidden.at("check").at("showing").get<bool>());
    EXPECT_EQ(LabelsReading(hidden, WRONG_MARK), 0);
    // No wave and no sound told the player which sums came right, as they did the other player.
    auto successes = [](const nlohmann::json& dump) {
        int count = 0;
        for (const auto& effect : dump.at("audio").at("effects")) count += effect.at("clip") == "EQUATION_SUCCESS";
        return count;
    };
    // The reference run must have played the success sound at least once, otherwise the zero
    // expected of the hidden run would mean nothing.
    EXPECT_GT(successes(shown), 0);
    EXPECT_EQ(successes(hidden), 0);
    for (const auto& effect : hidden.at("audio").at("effects"))
        EXPECT_NE(effect.at("clip"), "EQUATION_SUCCESS") << effect;

    // Check shows what the other player saw all along, marks included.
    const auto& checked = run.dumps.at("checked");
    EXPECT_EQ(Looks(checked), Looks(shown));
    EXPECT_TRUE(checked.at("check").at("showing").get<bool>());
    EXPECT_EQ(Marks(checked), Marks(shown));

    // The next move, or a few seconds, and the looks are neutral again.
    for (const char* name : {"afterMove", "afterWhile"}) {
        const auto& after = run.dumps.at(name);
        EXPECT_EQ(LooksSeen(after), (std::set<std::string>{"DEFAULT_FIXED", "DEFAULT_FREE"})) << name;
        EXPECT_FALSE(after.at("check").at("showing").get<bool>()) << name;
    }

    const auto& done = run.dumps.at("done");
    // Reaching level 2 with level 1 stored as completed shows that the finish was noticed although
    // no Check followed the last moves.
    EXPECT_EQ(done.at("level"), 2);
    EXPECT_EQ(StoredInt(done, "CompletedLevel"), 1);
}

TEST_F(HelpFlowTest, AWrongSumIsMarkedAsAWholeByItsEqualsSignUnlessTurnedOff) {
    Script script;
    script.ReachGame();
    RightRightWrongRightRight(script).Dump("marked");
    // The setting is flipped on the same board, so differences between the two dumps come from the
    // switch and not from other moves.
    Flip(script, "Mark wrong sums").Dump("unmarked");
    const RunResult run = RunGame(script, save.Path(), Args());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 2u) << run.log;

    const auto& marked = run.dumps.at("marked");
    // Worked out by the test from the numbers on the board, independently of the marks the game
    // reports.
    const std::set<std::string> wrong = WrongSumsOf(marked);
    ASSERT_FALSE(wrong.empty());
    // Comparing whole sets catches a missing mark as well as one on a right or unfinished sum.
    EXPECT_EQ(Marks(marked), wrong);
    // The count of drawn labels also catches a sign drawn twice, which the set of marks would
    // hide.
    EXPECT_EQ(LabelsReading(marked, WRONG_MARK), static_cast<int>(wrong.size()));
    // The cell keeps its value; only what it shows changes.
    for (const auto& at : wrong) EXPECT_EQ(Looks(marked).count(at), 1u) << at;
    for (const auto& holder : marked.at("holders"))
        EXPECT_NE(holder.at("value"), WRONG_MARK) << holder;

    const auto& unmarked = run.dumps.at("unmarked");
    EXPECT_FALSE(unmarked.at("settings").at("markWrongSums").get<bool>());
    EXPECT_TRUE(Marks(unmarked).empty());
    EXPECT_EQ(LabelsReading(unmarked, WRONG_MARK), 0);
    // Switching the marks off removes only the signs; the looks of the cells still tell right from
    // wrong.
    EXPECT_EQ(Looks(unmarked), Looks(marked));
}

TEST_F(HelpFlowTest, TheTimerShowsOnlyWhenSwitchedOnAndCountsTheSolvingTime) {
    Script script;
    script.ReachGame().Dump("off");
    Flip(script, "Show timer").Dump("on");
    script.Wait(2).Dump("later");
    const RunResult run = RunGame(script, save.Path(), Args());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 3u) << run.log;

    // The whole label has to match: "0:07" counts as a clock, while "1:75" and a plain number such
    // as "10" do not.
    const std::regex clock("[0-9]+:[0-5][0-9]");
    auto timerLabels = [&clock](const nlohmann::json& dump) {
        int count = 0;
        for (const auto& label : dump.at("labels"))
            if (std::regex_match(label.at("text").get<std::string>(), clock)) ++count;
        return count;
    };
    EXPECT_FALSE(run.dumps.at("off").at("timer").at("shown").get<bool>());
    EXPECT_EQ(timerLabels(run.dumps.at("off")), 0);
    const auto& on = run.dumps.at("on");
    const auto& later = run.dumps.at("later");
    EXPECT_TRUE(on.at("timer").at("shown").get<bool>());
    EXPECT_EQ(timerLabels(later), 1);
    // Taking the difference makes the result independent of the time already counted before the
    // switch. The limit of 1.9 for a wait of 2 seconds leaves a little room for timing.
    EXPECT_GE(later.at("timer").at("seconds").get<float>() - on.at("timer").at("seconds").get<float>(), 1.9f);
}

} // namespace

namespace {

// □ + □ = 10 across and □ x □ = 8 down, crossing in the corner, with 4, 6 and
// 2 in the pool: the first blank a hint fills, the corner, needs both sums.
nlohmann::json CrossingLevel(int level) {
    // For a cell that is not fixed, the value is its solution and not something shown at the
    // start, which is how 4, 6 and 2 end up in the pool.
    auto holder = [](int x, int y, bool fixed, const char* value) {
        return nlohmann::json{{"coordinate", {{"x", x}, {"y", y}}}, {"isFixed", fixed}, {"value", value}};
    };
    // The JSON library makes an object of a brace list whose elements are all pairs beginning with
    // a string, and an array of others. An added or dropped pair of braces can thus change the
    // structure and still compile.
    nlohmann::json info = {
        {"gridSize", {{"x", 5}, {"y", 5}}},
        {"holders",
         {holder(0, 0, false, "4"), holder(1, 0, true, "+"), holder(2, 0, false, "6"), holder(3, 0, true, "="),
          holder(4, 0, true, "10"), holder(0, 1, true, "x"), holder(0, 2, false, "2"), holder(0, 3, true, "="),
          holder(0, 4, true, "8")}},
        {"equations",
         {{{"coordinate", {{"x", 0}, {"y", 0}}}, {"count", 5}, {"direction", 0}},
          {{"coordinate", {{"x", 0}, {"y", 0}}}, {"count", 5}, {"direction", 1}}}}};
    return {{"level", level}, {"info", info}};
}

// The cells of the two sums, five each, with the corner "0,0" in both. They must be kept in step
// with the coordinates in CrossingLevel.
const std::set<std::string> ACROSS{"0,0", "1,0", "2,0", "3,0", "4,0"};
const std::set<std::string> DOWN{"0,0", "0,1", "0,2", "0,3", "0,4"};

std::set<std::string> CellSet(const nlohmann::json& cells) {
    std::set<std::string> out;
    for (const auto& c : cells) out.insert(Key(c.at("x").get<int>(), c.at("y").get<int>()));
    return out;
}

// Nine cells and not ten, because the set holds the shared corner once.
std::set<std::string> Both() {
    std::set<std::string> both = ACROSS;
    both.insert(DOWN.begin(), DOWN.end());
    return both;
}

// Uses a small handmade catalogue in place of the shipped one, so the sums, cells and numbers that
// the explanations should name are known exactly.
class ExplainedHelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        levelsFile = work.Path() / "levels.json";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the game reads it.
        std::ofstream(levelsFile) << nlohmann::json{{"_levels", {CrossingLevel(1), CrossingLevel(2)}}}.dump();
    }
    std::vector<std::string> Args() const { return {"--levels", levelsFile.string()}; }

    TempDir work{"explain"};
    TempDir save{"explain-save"};
    std::filesystem::path levelsFile;
};

TEST_F(ExplainedHelpTest, AHintThatNeedsTheCrossingSaysSoNamingBothSumsAndMarksThem) {
    Script script;
    // The first dump comes soon after the tap, while the explanation is showing; the second waits
    // until the number has arrived on the board.
    script.ReachGame().Tap("Hint").Wait(0.4).Dump("hinting").Wait(1.5).Dump("landed");
    const RunResult run = RunGame(script, save.Path(), Args());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 2u) << run.log;

    const auto& hinting = run.dumps.at("hinting");
    const std::string text = hinting.at("helpLine").at("text");
    EXPECT_TRUE(hinting.at("helpLine").at("showing").get<bool>());
    // With 4, 6 and 2 to choose from, the sum across allows 4 or 6 in the corner and the product
    // down allows 4 or 2. Only 4 satisfies both, so neither sum alone would do.
    EXPECT_EQ(hinting.at("explain").at("hint").at("technique"), "crossing");
    EXPECT_NE(text.find("\u25a1 + \u25a1 = 10"), std::string::npos) << text;
    EXPECT_NE(text.find("\u25a1 x \u25a1 = 8"), std::string::npos) << text;
    // Neither sum as written contains a 4, so finding one means that the text names the number
    // itself.
    EXPECT_NE(text.find('4'), std::string::npos) << text;
    EXPECT_EQ(CellSet(hinting.at("helpLine").at("marked")), Both());

    // The documented hint did its part: the corner's number, one hint spent.
    const auto& landed = run.dumps.at("landed");
    EXPECT_EQ(Placed(landed), (Board{{"0,0", "4"}}));
    EXPECT_EQ(landed.at("statistics").at("hintsUsed"), 1);
    EXPECT_EQ(landed.at("statistics").at("hintsExplained"), 1);
}

TEST_F(ExplainedHelpTest, ANudgeMarksWhereToLookAndLeavesTheStockAndTheBoardAlone) {
    Script script;
    script.ReachGame().Dump("before").Tap("Nudge").Wait(0.4).Dump("crossing");
    // Puts the 4 from the first pool slot into the corner, then asks again on the changed board.
    script.Line("tap @holder(0,0)").Line("tap @pool(0)").Wait(4.5).Tap("Nudge").Wait(0.4).Dump("single");
    const RunResult run = RunGame(script, save.Path(), Args());
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 3u) << run.log;

    const auto& before = run.dumps.at("before");
    const auto& crossing = run.dumps.at("crossing");
    EXPECT_EQ(crossing.at("hints"), before.at("hints"));
    EXPECT_EQ(crossing.at("pool"), before.at("pool"));
    EXPECT_TRUE(Placed(crossing).empty());
    EXPECT_EQ(crossing.at("explain").at("nudge").at("technique"), "crossing");
    EXPECT_EQ(CellSet(crossing.at("helpLine").at("marked")), Both());
    EXPECT_FALSE(crossing.at("helpLine").at("text").get<std::string>().empty());
    EXPECT_EQ(crossing.at("statistics").at("nudges"), 1);
    // Nudges have a count of their own and must not show up as hints used.
    EXPECT_EQ(crossing.at("statistics").at("hintsUsed"), 0);

    // With the corner placed, one sum has a blank left: that sum alone is marked.
    const auto& single = run.dumps.at("single");
    EXPECT_EQ(Placed(single), (Board{{"0,0", "4"}}));
    EXPECT_EQ(single.at("explain").at("nudge").at("technique"), "single");
    const auto marked = CellSet(single.at("helpLine").at("marked"));
    // After the 4, each sum has one blank left: 6 across and 2 down. Either is a fair place to
    // point to, so the test accepts one or the other, but not both together or part of one.
    EXPECT_TRUE(marked == ACROSS || marked == DOWN) << single.at("helpLine");
    EXPECT_EQ(single.at("hints"), before.at("hints"));
    EXPECT_EQ(single.at("statistics").at("nudges"), 2);
}

} // namespace
