// What undo, resume and the statistics keep in the preference store: the
// stored boards of unfinished levels, bounded and most recent first, and the
// statistics record in the typed store's encoding.
#include <gtest/gtest.h>

#include "platform/PreferenceStore.h"
#include "progress/ResumeStore.h"
#include "progress/SkippedLevels.h"
#include "progress/Statistics.h"
#include "state/PrefManager.h"
#include "support/EngineTest.h"

using namespace Game::Progress;

namespace {

// Writes records to the preference store, reads them back and checks that they survive, both
// through the stores' own Save and through hand-written JSON put directly under their keys. The
// resume store keeps its unfinished levels under one key, so saving, removing and trimming rewrite
// a shared list whose order is by recency. Statistics and skipped levels have keys of their own.
// Range limits are applied when a record is loaded, which is why many tests place a text first and
// then call Load. Streak and formatting tests work on Statistics alone and need no engine.
class StoredProgressTest : public testing_support::EngineTest {
protected:
    // The fields follow from the level so that mixed-up records show: level 3 has fingerprint "f3"
    // and no hint, level 8 has "f8" and a hint. The history is the empty start plus one board,
    // which makes that board the current one.
    static ResumeRecord Record(int level, int moves = 1) {
        ResumeRecord record;
        record.level = level;
        record.fingerprint = "f" + std::to_string(level);
        record.history = {BoardSnapshot{}, BoardSnapshot({{0, "4", {2, 0}}})};
        record.seconds = 12.5f;
        record.moves = moves;
        record.hinted = level % 2 == 0;
        return record;
    }
};

TEST_F(StoredProgressTest, ABoardIsStoredPerLevelAndComesBackWhole) {
    ResumeStore::Save(Record(3));
    ResumeStore::Save(Record(8));
    const auto three = ResumeStore::Load(3);
    ASSERT_TRUE(three);
    EXPECT_EQ(three->fingerprint, "f3");
    EXPECT_EQ(three->history.size(), 2u);
    // Board is the last entry of the history, not a field stored separately.
    EXPECT_EQ(three->Board(), BoardSnapshot({{0, "4", {2, 0}}}));
    EXPECT_FLOAT_EQ(three->seconds, 12.5f);
    EXPECT_FALSE(three->hinted);
    EXPECT_TRUE(ResumeStore::Load(8)->hinted);
    EXPECT_FALSE(ResumeStore::Load(4));

    // Saving a level again replaces its record and makes it the most recent.
    ResumeStore::Save(Record(3, 5));
    // Before this save the order was 8, 3. Replacing level 3 moves it to the front and leaves no
    // second record behind.
    EXPECT_EQ(ResumeStore::Levels(), (std::vector<int>{3, 8}));
    EXPECT_EQ(ResumeStore::Load(3)->moves, 5);

    ResumeStore::Remove(3);
    EXPECT_EQ(ResumeStore::Levels(), (std::vector<int>{8}));
    ResumeStore::Remove(8);
    // Removing the last record removes the key itself, so no empty list stays in the store.
    EXPECT_FALSE(Game::PrefManager::HasKey(ResumeStore::KEY));
}

TEST_F(StoredProgressTest, OnlyTheMostRecentFiftyBoardsAreKept) {
    // Saves five levels more than the limit. Levels 1 to 5, the oldest, drop off the end, so 6 is
    // the last one left.
    for (int level = 1; level <= ResumeStore::MAX_RECORDS + 5; ++level) ResumeStore::Save(Record(level));
    const auto levels = ResumeStore::Levels();
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(ResumeStore::MAX_RECORDS));
    EXPECT_EQ(levels.front(), ResumeStore::MAX_RECORDS + 5);
    EXPECT_EQ(levels.back(), 6);
    EXPECT_FALSE(ResumeStore::Load(5));
}

TEST_F(StoredProgressTest, StoredSolvingTimesAreHeldToWhatAFloatHolds) {
    // A time out of range is pulled to the nearest end, 0 or the largest float, and the record is
    // kept. Converting 1e300 to float without that check would be undefined behaviour.
    const std::pair<const char*, float> cases[] = {{"1e300", 3.4028235e38f}, {"-5", 0}, {"12.5", 12.5f}};
    for (const auto& [seconds, expected] : cases) {
        Game::PrefManager::SetString(ResumeStore::KEY, std::string(R"({"boards":[{"level":2,"fingerprint":"a",)") +
                                                           R"("history":[],"seconds":)" + seconds + "}]}");
        const auto record = ResumeStore::Load(2);
        ASSERT_TRUE(record) << seconds;
        EXPECT_FLOAT_EQ(record->seconds, expected) << seconds;
    }
}

TEST_F(StoredProgressTest, ALongHistoryKeepsItsStartAndItsLatestBoards) {
    ResumeRecord record = Record(2);
    record.history.clear();
    // Gives each board another x, so the entries can be told apart. The loop runs to its end value
    // inclusively and makes MAX_HISTORY + 11 boards.
    for (int i = 0; i <= ResumeStore::MAX_HISTORY + 10; ++i) record.history.push_back(BoardSnapshot({{0, "4", {i, 0}}}));
    ResumeStore::Save(record);
    const auto back = ResumeStore::Load(2);
    // The limit counts moves, so one more board is kept for the start. Ten of the boards between
    // the start and the latest ones are left out.
    ASSERT_EQ(back->history.size(), static_cast<std::size_t>(ResumeStore::MAX_HISTORY) + 1);
    EXPECT_EQ(back->history.front(), record.history.front());
    EXPECT_EQ(back->Board(), record.history.back());
}

TEST_F(StoredProgressTest, UnreadableStoredBoardsAreDroppedWithOneWarning) {
    // The level 4294967297 is 2 to the 32nd plus 1. Cut down to 32 bits it would become 1, and the
    // Load(1) below would find a board that belongs to no such level.
    for (const char* text : {"{not json", R"({"boards":[{"level":"x"}]})", R"({"boards":[{"level":1,"fingerprint":"a","history":[[[0]]]}]})",
                             // Numbers no int holds, which a plain conversion would turn into anything.
                             R"({"boards":[{"level":1e300,"fingerprint":"a","history":[]}]})",
                             R"({"boards":[{"level":4294967297,"fingerprint":"a","history":[]}]})",
                             R"({"boards":[{"level":1,"fingerprint":"a","history":[],"moves":2.5}]})",
                             R"({"boards":[{"level":1,"fingerprint":"a","history":[[[1e300,"4",0,0]]]}]})",
                             R"({"boards":[{"level":1,"fingerprint":"a","history":[[[0,"4",3000000000,0]]]}]})"}) {
        // Cleared for each text, so the single warning counted below comes from this text and not
        // from the one before.
        log.Clear();
        Game::PrefManager::SetString(ResumeStore::KEY, text);
        EXPECT_FALSE(ResumeStore::Load(1)) << text;
        EXPECT_EQ(log.Texts(platform::LogLevel::Warning).size(), 1u) << text;
        // The unreadable text is removed during the load. Left in place, it would cause the same
        // warning at every later load.
        EXPECT_FALSE(Game::PrefManager::HasKey(ResumeStore::KEY)) << text;
        // Shows that the store works again right after the damage, without any separate reset.
        ResumeStore::Save(Record(1));
        EXPECT_TRUE(ResumeStore::Load(1)) << text;
    }
}

TEST_F(StoredProgressTest, StatisticsAreOneJsonRecordThatSurvivesOldAndDamagedText) {
    Statistics s;
    // The arguments are level, seconds, moves, whether a hint was used, and the day number.
    s.RecordCompletion(4, 30, 9, false, 100);
    s.RecordHints(2);
    s.RecordSkip();
    s.Save();
    const std::string text = Game::PrefManager::GetString(Statistics::KEY);
    const auto json = nlohmann::json::parse(text);
    EXPECT_EQ(json.at("completed"), 1);
    EXPECT_EQ(json.at("fastestLevel"), 4);
    EXPECT_EQ(Statistics::Load(), s);

    // A record from before a field existed reads that field as its default.
    Game::PrefManager::SetString(Statistics::KEY, R"({"completed":3,"hintsUsed":1})");
    const Statistics old = Statistics::Load();
    // An absent field isn't damage: the fields that are present keep their values.
    EXPECT_EQ(old.completed, 3);
    EXPECT_EQ(old.bestStreak, 0);

    Game::PrefManager::SetString(Statistics::KEY, "{broken");
    // Keeps warnings from the earlier loads out of the count below.
    log.Clear();
    EXPECT_EQ(Statistics::Load(), Statistics{});
    EXPECT_EQ(log.Texts(platform::LogLevel::Warning).size(), 1u);
}

TEST(StatisticsTest, CompletionsCountTimeMovesAndTheFastestPlay) {
    Statistics s;
    s.RecordCompletion(1, 40, 6, false, 10);
    // The hinted play is the quickest and still becomes the fastest one; a hint only keeps it out
    // of completedWithoutHint. The totals are 40 + 25 + 60 = 125 seconds and 6 + 10 + 8 = 24
    // moves, or 8 per level.
    s.RecordCompletion(2, 25, 10, true, 10);
    s.RecordCompletion(3, 60, 8, false, 10);
    EXPECT_EQ(s.completed, 3);
    EXPECT_EQ(s.completedWithoutHint, 2);
    EXPECT_FLOAT_EQ(s.totalSeconds, 125);
    EXPECT_FLOAT_EQ(s.AverageSeconds(), 125.0f / 3);
    EXPECT_EQ(s.fastestLevel, 2);
    EXPECT_FLOAT_EQ(s.fastestSeconds, 25);
    EXPECT_FLOAT_EQ(s.MovesPerLevel(), 8);
    // Without completions the average is 0 and not a division by zero.
    EXPECT_FLOAT_EQ(Statistics{}.AverageSeconds(), 0);
}

TEST(StatisticsTest, StreaksCountDaysInARowWithACompletedLevel) {
    struct Case {
        const char* what;
        std::vector<int> days;
        int today;
        int streak;
        int best;
    };
    // With completions on days 100 and 101 the streak is still 2 on day 102, since that day may
    // yet be used, and 0 on day 103. A second completion on the same day adds nothing. The best
    // streak outlives the break.
    const Case cases[] = {
        {"one day", {100}, 100, 1, 1},
        {"twice on one day", {100, 100}, 100, 1, 1},
        {"three days in a row", {100, 101, 102}, 102, 3, 3},
        {"still on the next day", {100, 101}, 102, 2, 2},
        {"broken by a day off", {100, 101}, 103, 0, 2},
        {"started again after a gap", {100, 101, 102, 110}, 110, 1, 3},
    };
    for (const auto& c : cases) {
        Statistics s;
        for (int day : c.days) s.RecordCompletion(1, 10, 1, false, day);
        EXPECT_EQ(s.StreakOn(c.today), c.streak) << c.what;
        EXPECT_EQ(s.bestStreak, c.best) << c.what;
    }
}

TEST(StatisticsTest, TimesReadAsMinutesAndSeconds) {
    // Part seconds don't show, so 5.4 reads as 0:05. Hours appear only when there are some, and
    // then the minutes take two digits: 3723 is 3600 + 2 * 60 + 3.
    const std::pair<float, const char*> cases[] = {{0, "0:00"}, {5.4f, "0:05"}, {65, "1:05"}, {3723, "1:02:03"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Statistics::FormatSeconds(seconds), text) << seconds;
}

// Records edited by hand or damaged: every count is held to 0 … the 32-bit
// limit where it is read, so the next completion neither wraps nor overflows.
TEST_F(StoredProgressTest, StatisticsAtTheEdgeOfTheirRangeStayThereAfterACompletion) {
    // Holds the stored text and the values expected after one more completion, hint and skip, not
    // the values as loaded.
    struct Case {
        const char* what;
        const char* stored;
        int completed, completedWithoutHint, moves, streak, bestStreak, hintsUsed, skipped;
        float totalSeconds;
    };
    const int most = 2147483647;
    const float longest = 3.4028235e38f;
    // In the first case day 100 follows lastDay 99, so the streak would grow but has to stay at
    // the limit. In the last case negative counts are read as 0 before the additions: moves become
    // 0 + 4 and the time 0 + 10. Fields absent from a text start at 0, hence the ones in the
    // second case.
    const Case cases[] = {
        {"every count at the limit",
         R"({"completed":2147483647,"completedWithoutHint":2147483647,"moves":2147483647,"streak":2147483647,
             "bestStreak":2147483647,"hintsUsed":2147483647,"skipped":2147483647,"lastDay":99,
             "totalSeconds":3.4028235e38})",
         most, most, most, most, most, most, most, longest},
        {"past the limit", R"({"completed":1e300,"moves":9007199254740993,"totalSeconds":1e300,"lastDay":1e300})",
         most, 1, most, 1, 1, 1, 1, longest},
        {"below zero", R"({"completed":-5,"moves":-1e300,"streak":-3,"hintsUsed":-2,"totalSeconds":-7,"lastDay":-1e300})",
         1, 1, 4, 1, 1, 1, 1, 10},
    };
    for (const auto& c : cases) {
        Game::PrefManager::SetString(Statistics::KEY, c.stored);
        log.Clear();
        Statistics s = Statistics::Load();
        // Values out of range are adjusted silently. A warning would mean the record had been
        // thrown away, and with it the counts that were still good.
        EXPECT_TRUE(log.Texts(platform::LogLevel::Warning).empty()) << c.what;
        s.RecordCompletion(7, 10, 4, false, 100);
        s.RecordHints(1);
        s.RecordSkip();
        EXPECT_EQ(s.completed, c.completed) << c.what;
        EXPECT_EQ(s.completedWithoutHint, c.completedWithoutHint) << c.what;
        EXPECT_EQ(s.moves, c.moves) << c.what;
        EXPECT_EQ(s.streak, c.streak) << c.what;
        EXPECT_EQ(s.bestStreak, c.bestStreak) << c.what;
        EXPECT_EQ(s.hintsUsed, c.hintsUsed) << c.what;
        EXPECT_EQ(s.skipped, c.skipped) << c.what;
        EXPECT_FLOAT_EQ(s.totalSeconds, c.totalSeconds) << c.what;
        // What is stored again reads back the same.
        s.Save();
        // Values at the limit must also survive being written and parsed again, or they would
        // drift with each save.
        EXPECT_EQ(Statistics::Load(), s) << c.what;
    }
}

} // namespace

namespace {

TEST_F(StoredProgressTest, BoardsToRedoAreKeptWithTheRecordAndOlderRecordsHaveNone) {
    ResumeRecord record = Record(5);
    // The next board to redo is the last one.
    record.redo = {BoardSnapshot({{0, "4", {2, 0}}, {1, "7", {3, 1}}}), BoardSnapshot({{1, "7", {3, 1}}})};
    ResumeStore::Save(record);
    const auto back = ResumeStore::Load(5);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->redo, record.redo);

    // A record stored before redo existed reads with nothing to redo.
    Game::PrefManager::SetString(
        ResumeStore::KEY, R"({"boards":[{"level":6,"fingerprint":"f6","history":[[],[[0,"4",2,0]]],"moves":1}]})");
    const auto old = ResumeStore::Load(6);
    ASSERT_TRUE(old);
    // Without a redo list the rest of the record is still accepted, so a level in progress isn't
    // lost.
    EXPECT_TRUE(old->redo.empty());
    EXPECT_EQ(old->Board(), BoardSnapshot({{0, "4", {2, 0}}}));
}

TEST_F(StoredProgressTest, ALongRedoListKeepsTheBoardsNearestToTheCurrentOne) {
    ResumeRecord record = Record(2);
    for (int i = 0; i < ResumeStore::MAX_HISTORY + 10; ++i) record.redo.push_back(BoardSnapshot({{0, "4", {i, 0}}}));
    ResumeStore::Save(record);
    const auto back = ResumeStore::Load(2);
    // Exactly MAX_HISTORY boards stay. Unlike the history, this list has no starting board that
    // must be kept on top of the limit.
    ASSERT_EQ(back->redo.size(), static_cast<std::size_t>(ResumeStore::MAX_HISTORY));
    EXPECT_EQ(back->redo.back(), record.redo.back());
    // The next redo is at the end, so trimming takes from the front: entries 0 to 9 go, and entry
    // 10 becomes the first.
    EXPECT_EQ(back->redo.front(), record.redo[10]);
}

TEST_F(StoredProgressTest, HelpAskedForIsCountedAndReadsAsNoneFromOlderRecords) {
    Statistics s;
    s.RecordExplainedHint();
    s.RecordNudge();
    s.RecordNudge();
    s.RecordRewind();
    s.Save();
    const Statistics back = Statistics::Load();
    // Explained hints, nudges and rewinds have separate counters. Nudges are recorded twice so
    // that a mixed-up field would show.
    EXPECT_EQ(back.hintsExplained, 1);
    EXPECT_EQ(back.nudges, 2);
    EXPECT_EQ(back.rewinds, 1);

    Game::PrefManager::SetString(Statistics::KEY, R"({"completed":3,"hintsUsed":1})");
    const Statistics old = Statistics::Load();
    EXPECT_EQ(old.hintsExplained + old.nudges + old.rewinds, 0);
}

} // namespace

namespace {

// The skipped levels: kept once each, in order, taken off one by one; a text
// that cannot be read gives none (the levels stay completed) with a warning.
TEST_F(StoredProgressTest, SkippedLevelsAreKeptOnceInOrderAndABrokenTextGivesNone) {
    // Level 7 is added twice and level 3 after it; the stored list has each once and in ascending
    // order.
    for (int level : {7, 3, 7, 12}) SkippedLevels::Add(level);
    EXPECT_EQ(SkippedLevels::Load(), (std::vector<int>{3, 7, 12}));
    EXPECT_TRUE(SkippedLevels::Contains(7));
    SkippedLevels::Remove(7);
    // Taking off a level that isn't in the list changes nothing.
    SkippedLevels::Remove(99);
    EXPECT_EQ(SkippedLevels::Load(), (std::vector<int>{3, 12}));
    EXPECT_FALSE(SkippedLevels::Contains(7));
    // The list is cut off before its closing bracket. Even the readable 3 isn't used, because the
    // text is taken as a whole or not at all.
    Game::PrefManager::SetString(SkippedLevels::KEY, "[3, \"x\"");
    EXPECT_TRUE(SkippedLevels::Load().empty());
}

} // namespace
