// The daily puzzles solved: on time or late, the streak, what can be played,
// and the stored form.
#include <gtest/gtest.h>

#include <vector>

#include "progress/DailyRecord.h"
#include "state/PrefManager.h"
#include "support/EngineTest.h"

namespace {

using Game::Progress::DailyRecord;

// Marks days as solved together with the day the solving took place, then checks what DailyRecord
// derives from those pairs. A day solved on its own date feeds the streaks, while a late one
// counts as solved and nothing more. Days are plain numbers, so neighbouring days differ by one.
// The fixture tests write the record to the preference store and read it back, including text that
// holds unusable days.
struct Solve {
    int day, today;
};

TEST(DailyRecord, StreaksCountOnlyDaysSolvedOnTheirOwnDay) {
    struct Case {
        const char* what;
        std::vector<Solve> solves;
        int today, streak, best;
    };
    // In the late-solve case only 97 and 99 are on time. Solving 98 on day 100 doesn't join them,
    // so both streak and best stay 1. A streak ending yesterday still stands, but one ending at 98
    // is over on day 100.
    const std::vector<Case> cases{
        {"nothing yet", {}, 100, 0, 0},
        {"today", {{100, 100}}, 100, 1, 1},
        {"two days running", {{99, 99}, {100, 100}}, 100, 2, 2},
        {"yesterday, today still open", {{98, 98}, {99, 99}}, 100, 2, 2},
        {"broken by a missed day", {{97, 97}, {99, 99}}, 100, 1, 1},
        {"a late solve fills no gap", {{97, 97}, {99, 99}, {98, 100}}, 100, 1, 1},
        {"over when two days pass", {{97, 97}, {98, 98}}, 100, 0, 2},
        {"the best run stays", {{10, 10}, {11, 11}, {12, 12}, {50, 50}}, 50, 1, 3},
    };
    for (const auto& c : cases) {
        DailyRecord record;
        for (const auto& s : c.solves) record.MarkSolved(s.day, s.today);
        EXPECT_EQ(record.StreakOn(c.today), c.streak) << c.what;
        EXPECT_EQ(record.BestStreak(), c.best) << c.what;
        for (const auto& s : c.solves) {
            EXPECT_TRUE(record.Solved(s.day)) << c.what;
            EXPECT_EQ(record.SolvedOnTime(s.day), s.day == s.today) << c.what;
        }
    }
}

TEST(DailyRecord, TodayAndTheLastThirtyDaysArePlayable) {
    const int today = 1000;
    struct Case {
        int day;
        bool playable;
    };
    // The window includes both ends: with today at 1000, day 970 is the last one open and 969 is
    // closed, as is tomorrow.
    for (const auto& c : std::vector<Case>{{1000, true}, {999, true}, {970, true}, {969, false}, {1001, false}})
        EXPECT_EQ(DailyRecord::Playable(c.day, today), c.playable) << c.day;
}

class DailyRecordStore : public testing_support::EngineTest {};

TEST_F(DailyRecordStore, KeptAsTheJsonTextOfARecord) {
    DailyRecord record;
    record.MarkSolved(20513, 20513);
    record.MarkSolved(20500, 20513);
    // Marking a day twice must not list it twice. The late day 20500 goes into the solved list
    // alone, in front of 20513 because the lists are sorted.
    record.MarkSolved(20513, 20513);
    record.Save();
    const auto stored = nlohmann::json::parse(Game::PrefManager::GetString(DailyRecord::KEY));
    EXPECT_EQ(stored, (nlohmann::json{{"solved", {20500, 20513}}, {"onTime", {20513}}}));
    EXPECT_EQ(DailyRecord::Load(), record);

    // Written by hand or by an older run: out of order and repeated still reads.
    Game::PrefManager::SetString(DailyRecord::KEY, R"({"solved":[5,3,5],"onTime":[5]})");
    EXPECT_EQ(DailyRecord::Load().solved, (std::vector<int>{3, 5}));
    // Only days a date can name: counting a streak on from the last cannot overflow.
    Game::PrefManager::SetString(DailyRecord::KEY,
                                 R"({"solved":[2147483647,1e300,-1e300,4.5,2932896],"onTime":[2147483647,-719528]})");
    // Fractions and days out of range are dropped one by one, and the rest of the list stays. The
    // two lists are read independently: the on-time day kept below isn't among the solved ones.
    EXPECT_EQ(DailyRecord::Load().solved, (std::vector<int>{2932896}));
    EXPECT_EQ(DailyRecord::Load().onTime, (std::vector<int>{-719528}));
    EXPECT_EQ(DailyRecord::Load().BestStreak(), 1);
    Game::PrefManager::SetString(DailyRecord::KEY, "not json");
    // Text that isn't JSON reads as an empty record instead of throwing.
    EXPECT_EQ(DailyRecord::Load(), DailyRecord{});
}

} // namespace
