// The daily puzzle through the real game: a fixed date gives the same board
// on every run, it plays to completion without touching "CompletedLevel",
// the calendar marks it, and the next day's solve makes a streak of two.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "generator/DailyPuzzle.h"
#include "platform/Assets.h"
#include "platform/Clock.h"

namespace {

using namespace scenes_test;
using platform::Clock;

// Each test gets its own fixture object and so its own empty `save` folder, while the runs inside
// one test share that folder. A later RunGame therefore starts from what an earlier one stored,
// which is how a streak or a half-played board carries over.
class DailyFlowTest : public ::testing::Test {
protected:
    DailyFlowTest() { platform::Assets::SetDataDir(SourceDir() / "data"); }

    // Builds the day's puzzle in the test itself and takes the answers from it, so the taps solve
    // the game's board only if the game makes the same puzzle for that date. `date` must be one
    // that Clock::Parse accepts, as its result is dereferenced directly.
    static std::vector<Blank> BlanksOfDay(const std::string& date) {
        auto puzzle = Game::DailyPuzzle::Make(*Clock::Parse(date));
        EXPECT_TRUE(puzzle) << date;
        // A gtest ASSERT cannot be used in a function that returns a value, so a day without a
        // puzzle is recorded by the EXPECT and yields an empty list here.
        return puzzle ? BlanksOf(*puzzle) : std::vector<Blank>{};
    }
    // From the first screen to a solved daily puzzle of `date`, with dumps on the way.
    static Script PlayDaily(const std::string& date) {
        Script script;
        script.ReachGame().Tap("More").Wait(0.6).Tap("Daily puzzle").Wait(0.8).Dump("calendar");
        // The calendar stops offering this button once today's puzzle is solved, so a save can go
        // through PlayDaily once per date.
        script.Tap("Play today").Wait(2.5).Dump("board");
        script.SolveByTaps(BlanksOfDay(date)).Wait(4).Dump("solved");
        // The result card's way back to the levels.
        script.Tap("Back").Wait(1.5);
        // The calendar is opened a second time because its day states have to be read after the
        // solve; the "calendar" dump holds them from before it.
        script.Tap("More").Wait(0.6).Tap("Daily puzzle").Wait(0.8).Dump("marked");
        return script;
    }
    // Gives "missing" for a day the calendar does not list, so a comparison fails with a readable
    // word. A dump without calendar data makes at() throw instead.
    static std::string StateOn(const nlohmann::json& dump, const std::string& date) {
        for (const auto& day : dump.at("daily").at("calendar").at("days"))
            if (day.at("date") == date) return day.at("state");
        return "missing";
    }

    TempDir save{"daily"};
};

// Three runs: the first and the last share `save`, so the second day can build on the first; the
// middle one uses another folder to show that the board depends on the date and not on the save.
TEST_F(DailyFlowTest, ADayIsPlayedMarkedAndTheNextDayMakesAStreakOfTwo) {
    const RunResult first = RunGame(PlayDaily("2027-03-01"), save.Path(), {"--date", "2027-03-01"});
    ASSERT_EQ(first.exitCode, 0) << first.log;
    // Dumps are kept by name, so four of them means the script got through calendar, board, solved
    // and marked. It is asserted because the at() calls below would throw on a missing one.
    ASSERT_EQ(first.dumps.size(), 4u) << first.log;
    const auto& calendar = first.dumps.at("calendar").at("daily");
    EXPECT_EQ(calendar.at("today"), "2027-03-01");
    EXPECT_EQ(calendar.at("calendar").at("month"), "2027-03");
    EXPECT_EQ(StateOn(first.dumps.at("calendar"), "2027-03-01"), "open");
    EXPECT_EQ(StateOn(first.dumps.at("calendar"), "2027-03-02"), "locked");
    EXPECT_EQ(first.dumps.at("board").at("daily").at("playing"), "2027-03-01");
    // Compared as a whole array, so an extra day or a duplicate entry fails as well.
    EXPECT_EQ(first.dumps.at("solved").at("daily").at("solvedOnTime"), nlohmann::json::array({"2027-03-01"}));
    EXPECT_EQ(first.dumps.at("solved").at("daily").at("streak"), 1);
    EXPECT_EQ(StoredInt(first.dumps.at("solved"), "CompletedLevel"), 0) << "a daily puzzle is not a level";
    EXPECT_EQ(StateOn(first.dumps.at("marked"), "2027-03-01"), "solved");

    // The same date on a fresh save: the same board.
    TempDir other("daily-again");
    Script look;
    // Needs the fresh save: in `save` this day is already solved and "Play today" would be gone.
    // The dump comes before any tap on the board, as the first run's "board" did, so the two are
    // comparable.
    look.ReachGame().Tap("More").Wait(0.6).Tap("Daily puzzle").Wait(0.8).Tap("Play today").Wait(2.5).Dump("board");
    const RunResult again = RunGame(look, other.Path(), {"--date", "2027-03-01"}, 99);
    ASSERT_EQ(again.dumps.count("board"), 1u) << again.log;
    EXPECT_EQ(again.dumps.at("board").at("holders"), first.dumps.at("board").at("holders"));
    EXPECT_EQ(again.dumps.at("board").at("pool"), first.dumps.at("board").at("pool"));

    // Same save, one day later: the streak of 1 stored by the first run becomes 2.
    const RunResult second = RunGame(PlayDaily("2027-03-02"), save.Path(), {"--date", "2027-03-02"});
    ASSERT_EQ(second.dumps.size(), 4u) << second.log;
    EXPECT_NE(second.dumps.at("board").at("holders"), first.dumps.at("board").at("holders"));
    EXPECT_EQ(second.dumps.at("solved").at("daily").at("streak"), 2);
    EXPECT_EQ(second.dumps.at("marked").at("daily").at("calendar").at("streakText"), "Daily streak: 2 days");
    // Solving the second day must leave the first day's mark in place.
    EXPECT_EQ(StateOn(second.dumps.at("marked"), "2027-03-01"), "solved");
    EXPECT_EQ(StateOn(second.dumps.at("marked"), "2027-03-02"), "solved");
}

TEST_F(DailyFlowTest, ADayThatChangesWhileTheCalendarIsOpenShows) {
    Script script;
    script.ReachGame().Tap("More").Wait(0.6).Tap("Daily puzzle").Wait(0.8).Dump("before");
    // The date moves on while the calendar stays open, with no tap between the two dumps, so the
    // new day has to show by itself. Going from 31 March to 1 April also makes the displayed month
    // change.
    script.Line("date 2027-04-01").Wait(0.3).Dump("after");
    const RunResult run = RunGame(script, save.Path(), {"--date", "2027-03-31"});
    ASSERT_EQ(run.dumps.size(), 2u) << run.log;
    EXPECT_EQ(StateOn(run.dumps.at("before"), "2027-03-31"), "open");
    EXPECT_EQ(run.dumps.at("after").at("daily").at("today"), "2027-04-01");
    EXPECT_EQ(run.dumps.at("after").at("daily").at("calendar").at("month"), "2027-04");
    EXPECT_EQ(StateOn(run.dumps.at("after"), "2027-04-01"), "open");
}

TEST_F(DailyFlowTest, ALateDayCountsForTheCalendarButNotTheStreak) {
    Script script;
    script.ReachGame().Tap("More").Wait(0.6).Tap("Daily puzzle").Wait(0.8);
    // The game's today is 5 March, so the puzzle of 1 March is opened through its own calendar day
    // and not through "Play today".
    script.Tap("Day 2027-03-01").Wait(2.5).Dump("board");
    script.SolveByTaps(BlanksOfDay("2027-03-01")).Wait(4).Dump("solved");
    const RunResult run = RunGame(script, save.Path(), {"--date", "2027-03-05"});
    ASSERT_EQ(run.dumps.size(), 2u) << run.log;
    EXPECT_EQ(run.dumps.at("board").at("daily").at("playing"), "2027-03-01");
    EXPECT_EQ(run.dumps.at("solved").at("daily").at("solved"), nlohmann::json::array({"2027-03-01"}));
    // The day is in `solved`, yet four days late it adds nothing to the streak; the same puzzle
    // solved on its own date gives 1 in the first test.
    EXPECT_EQ(run.dumps.at("solved").at("daily").at("streak"), 0);
}

// Days at and before 1970-01-01 (a clock whose battery died) are days like any
// other: "Play today" makes that day's puzzle, never a catalogue level.
class EarlyDayTest : public DailyFlowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EarlyDayTest, PlayTodayPlaysThatDaysPuzzle) {
    const std::string date = GetParam();
    const RunResult run = RunGame(PlayDaily(date), save.Path(), {"--date", date});
    EXPECT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 4u) << run.log;
    const auto& board = run.dumps.at("board");
    EXPECT_EQ(board.at("daily").at("playing"), date) << run.log;
    EXPECT_EQ(board.at("levelState"), "playing");
    // Stays false when no label has the caption's path, so a missing caption fails just as one
    // with another text does. The rfind from position 0 is a prefix test: the text must begin with
    // "Daily ".
    bool caption = false;
    for (const auto& label : board.at("labels"))
        if (label.at("path") == "Canvas/GamePlayPanel/LevelCaption")
            caption = label.at("text").get<std::string>().rfind("Daily ", 0) == 0;
    EXPECT_TRUE(caption) << board.at("labels").dump();
    EXPECT_EQ(run.dumps.at("solved").at("daily").at("solvedOnTime"), nlohmann::json::array({date}));
    EXPECT_EQ(StoredInt(run.dumps.at("solved"), "CompletedLevel"), 0) << "a daily puzzle is not a level";
    EXPECT_EQ(StateOn(run.dumps.at("marked"), date), "solved");
}

// The epoch day itself, the day before it, and a day in year 1.
INSTANTIATE_TEST_SUITE_P(Days, EarlyDayTest, ::testing::Values("1970-01-01", "1969-12-31", "0001-03-01"),
                         [](const auto& info) {
                             // gtest does not accept dashes in parameter names, so they are
                             // dropped: "1969-12-31" becomes "day19691231".
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return "day" + name;
                         });

// Plays one move, rewrites the stored record to the earlier level number, then starts again: the
// board must come back with that move and be listed under the present number.
TEST_F(DailyFlowTest, ADailyLeftPartWayUnderTheEarlierNumberingComesBack) {
    const std::string date = "2027-03-01";
    const int day = *Clock::Parse(date);
    const Blank first = BlanksOfDay(date).at(0);
    Script move;
    move.ReachGame().Tap("More").Wait(0.6).Tap("Daily puzzle").Wait(0.8).Tap("Play today").Wait(2.5);
    move.Line("tap @holder(" + std::to_string(first.x) + "," + std::to_string(first.y) + ")");
    move.Line("tap @pool(" + std::to_string(first.poolSlot) + ")").Wait(1).Dump("moved");
    const RunResult played = RunGame(move, save.Path(), {"--date", date});
    ASSERT_EQ(played.dumps.count("moved"), 1u) << played.log;
    // The present number is read from the game and not worked out here, so the test does not
    // depend on how it is formed.
    const int level = played.dumps.at("moved").at("level");
    EXPECT_EQ(played.dumps.at("moved").at("resume").at("levels"), nlohmann::json::array({level}));

    // The same record as an earlier save kept it: the daily of day D was level 1000000 + D.
    const auto file = save.Path() / "preferences.json";
    // ResumeBoards is a string value whose text is JSON itself, so it takes a second parse to
    // reach the records and a dump() to put them back as text.
    nlohmann::json prefs = nlohmann::json::parse(std::ifstream(file));
    nlohmann::json records = nlohmann::json::parse(prefs.at("ResumeBoards").at("string").get<std::string>());
    ASSERT_EQ(records.at("boards").size(), 1u);
    records["boards"][0]["level"] = 1000000 + day;
    prefs["ResumeBoards"]["string"] = records.dump();
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before the next run reads it.
    std::ofstream(file, std::ios::trunc) << prefs.dump(2);

    Script back;
    back.ReachGame().Tap("More").Wait(0.6).Tap("Daily puzzle").Wait(0.8).Tap("Play today").Wait(2.5).Dump("back");
    const RunResult again = RunGame(back, save.Path(), {"--date", date});
    ASSERT_EQ(again.dumps.count("back"), 1u) << again.log;
    const auto& dump = again.dumps.at("back");
    EXPECT_EQ(dump.at("level"), level);
    EXPECT_EQ(dump.at("resume").at("restoredLevel"), level) << again.log;
    // Exactly one level is listed: the record now goes by the present number, with no copy left
    // under the old one.
    EXPECT_EQ(dump.at("resume").at("levels"), nlohmann::json::array({level}));
    // Pairs each holder's coordinate with its value, so the comparison covers the number placed
    // before the restart as well as the given ones.
    auto values = [](const nlohmann::json& d) {
        std::vector<std::string> out;
        for (const auto& h : d.at("holders")) out.push_back(h.at("coordinate").dump() + "=" + h.at("value").dump());
        return out;
    };
    EXPECT_EQ(values(dump), values(played.dumps.at("moved")));
}

} // namespace

namespace {

using namespace scenes_test;

// Returns a pointer into `dump`, valid as long as that dump lives, or nullptr when nothing
// pressable has the name. Tests use the nullptr to show that a button is not offered.
const nlohmann::json* Pressable(const nlohmann::json& dump, const std::string& name) {
    for (const auto& p : dump.at("pressable"))
        if (p.at("name") == name) return &p;
    return nullptr;
}

class DailyWayBackTest : public ::testing::Test {
protected:
    DailyWayBackTest() { platform::Assets::SetDataDir(SourceDir() / "data"); }
    TempDir save{"daily-back"};
};

// A player on level 2 opens a daily, finds the way back on the screen and on
// the map, solves it, reads the result card, copies it and goes back to level 2.
TEST_F(DailyWayBackTest, ASolvedDailyEndsOnItsCardAndBackReturnsToThePlayersLevel) {
    const std::string date = "2027-12-20";
    auto puzzle = Game::DailyPuzzle::Make(*Clock::Parse(date));
    ASSERT_TRUE(puzzle);
    const std::vector<Blank> daily = BlanksOf(*puzzle);
    Script script;
    // Solving level 1 first puts the player on level 2, so the way back has a level to name that
    // differs from a fresh save's.
    script.ReachGame().SolveByTaps(BlanksOfLevel(SourceDir() / "data" / "Levels.json", 1)).Wait(4).Dump("level");
    script.Tap("More").Wait(0.6).Tap("Daily puzzle").Wait(0.8).Tap("Play today").Wait(2.5).Dump("daily");
    script.Tap("LevelCaption").Wait(0.8).Dump("map").Tap("Close").Wait(0.8);
    script.SolveByTaps(daily).Wait(4).Dump("result");
    script.Tap("Copy result").Wait(0.3).Dump("copied");
    script.Tap("Back").Wait(1.5).Dump("back");
    script.Tap("More").Wait(0.6).Tap("Daily puzzle").Wait(0.8).Dump("calendar");
    const RunResult run = RunGame(script, save.Path(), {"--date", date});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.dumps.size(), 7u) << run.log;
    const int playersLevel = run.dumps.at("level").at("level");
    // Asserted because the button text expected below, "Back to level 2", is written out with this
    // number.
    ASSERT_EQ(playersLevel, 2);

    // On the daily: "Back to level 2" instead of the arrows.
    const auto& onDaily = run.dumps.at("daily");
    const nlohmann::json* back = Pressable(onDaily, "Back");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->at("text"), "Back to level 2");
    EXPECT_EQ(Pressable(onDaily, "Previous"), nullptr);
    EXPECT_EQ(Pressable(onDaily, "Next"), nullptr);

    // The map opens on the player's level, not at the end of the catalogue.
    bool levelInView = false;
    for (const auto& tile : run.dumps.at("map").at("levelMap").at("visible"))
        levelInView = levelInView || tile.at("level") == playersLevel;
    EXPECT_TRUE(levelInView) << run.dumps.at("map").at("levelMap").dump();

    // The card: the day, its moves (one per blank), no hint, a streak of one.
    const auto& card = run.dumps.at("result").at("dailyResult");
    EXPECT_EQ(card.at("open"), true);
    EXPECT_EQ(card.at("date"), date);
    // SolveByTaps fills each blank once, so the move count must equal the number of blanks.
    EXPECT_EQ(card.at("moves"), static_cast<int>(daily.size()));
    EXPECT_EQ(card.at("hints"), 0);
    EXPECT_EQ(card.at("streak"), 1);
    EXPECT_GT(card.at("seconds").get<double>(), 0);
    EXPECT_EQ(run.dumps.at("result").at("level"), run.dumps.at("daily").at("level")) << "the solved board stays behind the card";
    // The text to share tells the day and how it went, and nothing of the board's numbers.
    const std::string share = card.at("share");
    EXPECT_NE(share.find(date), std::string::npos) << share;
    for (const auto& holder : run.dumps.at("result").at("holders")) {
        // Looks at the values the player filled in, and skips single characters, since a lone
        // digit may rightly stand in the text as a count. The spaces around the value keep it from
        // matching inside the date: " 12 " is not found in "2027-12-20".
        if (!holder.at("fixed").get<bool>() && holder.at("value").is_string() && holder.at("value").get<std::string>().size() > 1) {
            EXPECT_EQ(share.find(" " + holder.at("value").get<std::string>() + " "), std::string::npos) << share;
        }
    }
    EXPECT_EQ(run.dumps.at("copied").at("dailyResult").at("clipboard"), share);
    EXPECT_EQ(run.dumps.at("copied").at("dailyResult").at("status"), "Copied to the clipboard");

    // Back: the player's level again, the card gone.
    EXPECT_EQ(run.dumps.at("back").at("level"), playersLevel);
    EXPECT_EQ(run.dumps.at("back").at("levelState"), "playing");
    EXPECT_EQ(run.dumps.at("back").at("dailyResult").at("open"), false);
    // The counterpart of the check on the daily board, where the arrows were absent: back on a
    // level they are offered again.
    EXPECT_NE(Pressable(run.dumps.at("back"), "Previous"), nullptr);

    // Today is done: the calendar says so instead of offering it again.
    const auto& calendar = run.dumps.at("calendar");
    EXPECT_EQ(Pressable(calendar, "Play today"), nullptr);
    bool solvedToday = false, nextPuzzle = false;
    for (const auto& label : calendar.at("labels")) {
        solvedToday = solvedToday || label.at("text") == "Solved today";
        // Matched by its beginning, because the time left that follows depends on the clock.
        nextPuzzle = nextPuzzle || label.at("text").get<std::string>().rfind("Next puzzle in ", 0) == 0;
    }
    EXPECT_TRUE(solvedToday);
    EXPECT_TRUE(nextPuzzle);
}

} // namespace
