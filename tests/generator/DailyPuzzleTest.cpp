// The daily puzzle: made from the date alone, the same wherever it is made,
// strict, and harder through the week as data/Daily.json says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <random>
#include <string>

#include "generator/DailyPuzzle.h"
#include "generator/LevelChecks.h"
#include "generator/LevelDifficulty.h"
#include "generator/PuzzleSolver.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "reasoning/TechniqueSolver.h"
#include "support/EngineTest.h"

namespace {

using Game::DailyPuzzle;
using platform::Clock;

class DailyPuzzleTest : public testing_support::EngineTest {};

// FNV-1a of the puzzle's stored form: a short stand-in for the whole board.
std::uint64_t Fingerprint(const Game::PuzzleInfo& info) {
    // nlohmann::json keeps object keys sorted by default, so equal puzzles give the same text and
    // therefore the same hash.
    const std::string text = nlohmann::json(info).dump();
    std::uint64_t hash = 1469598103934665603ull;
    // unsigned char keeps bytes above 127 from being sign-extended before the xor, and the 64-bit
    // unsigned product wraps by definition, so builds agree.
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

TEST_F(DailyPuzzleTest, TheSameDateMakesTheSamePuzzleAndLeavesTheRandomSourceAlone) {
    const int day = Clock::DayOf(2027, 3, 1);
    platform::Random::Seed(77);
    // A twin of the game's engine with the same seed. Engines compare by state, so a single draw
    // taken by Make would make them unequal.
    std::mt19937_64 expected(77);
    auto first = DailyPuzzle::Make(day);
    ASSERT_TRUE(first);
    EXPECT_EQ(platform::Random::Engine(), expected) << "the game's own draws must not follow the daily puzzle";
    // A different seed before the second call shows that the game's seed has no influence on the
    // board.
    platform::Random::Seed(5);
    auto again = DailyPuzzle::Make(day);
    ASSERT_TRUE(again);
    EXPECT_EQ(nlohmann::json(*first), nlohmann::json(*again));
    // Seven days later is the same weekday, so the difference must come from the date itself.
    auto nextWeek = DailyPuzzle::Make(day + 7);
    ASSERT_TRUE(nextWeek);
    EXPECT_NE(nlohmann::json(*first), nlohmann::json(*nextWeek));
}

TEST_F(DailyPuzzleTest, TwoDatesArePinned) {
    // Written down from a desktop build; the browser build must make the same
    // boards (tests/web/test_daily.py checks them there). A change of the
    // maker, its random draws or data/Daily.json shows here first.
    struct Pin {
        int year, month, day;
        std::uint64_t fingerprint;
    };
    const Pin pins[] = {{2027, 3, 1, 3460844453242288546ull}, {2027, 3, 7, 11778616843339457751ull}};
    for (const auto& pin : pins) {
        auto puzzle = DailyPuzzle::Make(Clock::DayOf(pin.year, pin.month, pin.day));
        ASSERT_TRUE(puzzle);
        EXPECT_EQ(Fingerprint(*puzzle), pin.fingerprint) << pin.year << "-" << pin.month << "-" << pin.day;
    }
}

TEST_F(DailyPuzzleTest, EveryWeekdayIsStrictAndTheWeekGetsHarder) {
    // Starting on a Monday makes the loop's weekday equal to the calendar's, with 0 for Monday and
    // 6 for Sunday.
    const int monday = Clock::DayOf(2027, 3, 1);
    double first = 0, last = 0;
    const int weeks = 4;
    for (int week = 0; week < weeks; ++week)
        for (int weekday = 0; weekday < 7; ++weekday) {
            const int day = monday + 7 * week + weekday;
            SCOPED_TRACE(Clock::Format(day));
            auto puzzle = DailyPuzzle::Make(day);
            ASSERT_TRUE(puzzle);
            const auto recipe = DailyPuzzle::RecipeFor(day);
            Game::Level level{*puzzle, 1};
            EXPECT_EQ(Game::LevelChecks::CheckLevel(level, {recipe->maxValue, true}), std::vector<std::string>{});
            // Strict means that exactly one filling solves the board.
            EXPECT_EQ(Game::PuzzleSolver::CountSolutions(*puzzle).ways, 1);
            const double score = Game::MeasureDifficulty(*puzzle).score;
            if (weekday == 0) first += score;
            if (weekday == 6) last += score;
        }
    // The Sunday average must be more than twice the Monday average: with Mondays at 10, Sundays
    // at 21 pass and at 20 fail. Four weeks are averaged because single boards vary.
    EXPECT_LT(first / weeks * 2, last / weeks) << "Sundays should be well beyond Mondays";
}

// The solved grid: every position's value, whatever order the holders are in.
std::string SolvedGrid(const Game::PuzzleInfo& info) {
    std::vector<std::pair<platform::Vector2Int, std::string>> cells;
    for (const auto& h : info.holders) cells.emplace_back(h.coordinate, h.value);
    std::sort(cells.begin(), cells.end());
    std::string text;
    for (const auto& [c, v] : cells) text += std::to_string(c.x) + "," + std::to_string(c.y) + "=" + v + ";";
    return text;
}

// A grade as one figure to compare days by: the tier first, then the steps
// beyond singles.
std::pair<int, int> Depth(const Game::Reasoning::Grade& grade) {
    return {static_cast<int>(Game::Reasoning::TierOf(grade)), grade.harderSteps};
}

// A year of dailies from a Monday: each made, strict, on the full board its
// recipe names, of its recipe's tier; every week climbs every day; Sundays in
// the top tier; no solved grid twice; three blanks never dealt in reading
// order or its reverse.
TEST_F(DailyPuzzleTest, AYearClimbsEveryDayOfTheWeekAndNeverRepeatsAGrid) {
    const int monday = Clock::DayOf(2027, 1, 4);
    std::map<std::string, int> grids;
    std::set<std::vector<std::string>> threeBlankOrders;
    const int weeks = 52;
    for (int week = 0; week < weeks; ++week) {
        std::pair<int, int> before{-1, -1};
        for (int weekday = 0; weekday < 7; ++weekday) {
            const int day = monday + 7 * week + weekday;
            SCOPED_TRACE(Clock::Format(day));
            auto puzzle = DailyPuzzle::Make(day);
            ASSERT_TRUE(puzzle);
            const auto recipe = DailyPuzzle::RecipeFor(day);
            ASSERT_TRUE(recipe->tier);
            EXPECT_EQ(Game::LevelChecks::CheckLevel(Game::Level{*puzzle, 1}, {recipe->maxValue, true}),
                      std::vector<std::string>{});
            EXPECT_EQ(puzzle->Trim().gridSize, recipe->size) << "the board fills its recipe's size";
            auto grade = Game::Reasoning::GradePuzzle(*puzzle);
            ASSERT_TRUE(grade.solved);
            EXPECT_EQ(Game::Reasoning::TierOf(grade), *recipe->tier);
            EXPECT_GE(grade.harderSteps, recipe->minHarderSteps);
            EXPECT_LE(grade.harderSteps, recipe->maxHarderSteps);
            EXPECT_LT(before, Depth(grade)) << "each weekday needs more than the day before";
            before = Depth(grade);
            if (weekday == 6) {
                EXPECT_EQ(Game::Reasoning::TierOf(grade), Game::Reasoning::Tier::Master);
            }

            auto [where, fresh] = grids.emplace(SolvedGrid(*puzzle), day);
            EXPECT_TRUE(fresh) << "the solved grid of " << Clock::Format(where->second) << " again";

            auto pool = puzzle->Cells();
            if (pool.size() != 3) continue;
            std::vector<const Game::HolderInfo*> blanks;
            for (const auto& h : puzzle->holders)
                if (!h.isFixed) blanks.push_back(&h);
            std::stable_sort(blanks.begin(), blanks.end(), [](auto* a, auto* b) { return a->coordinate < b->coordinate; });
            std::vector<std::string> reading;
            for (auto* h : blanks) reading.push_back(h->value);
            if (std::set<std::string>(reading.begin(), reading.end()).size() != 3) continue;
            EXPECT_NE(pool, reading);
            EXPECT_NE(pool, std::vector<std::string>(reading.rbegin(), reading.rend()));
            std::vector<std::string> order;
            for (const auto& v : pool) order.push_back(std::to_string(std::find(reading.begin(), reading.end(), v) - reading.begin()));
            threeBlankOrders.insert(order);
        }
    }
    EXPECT_GT(threeBlankOrders.size(), 2u) << "three blanks are dealt in more than the two rotations";
}

TEST(Clock, DatesRoundTripAndKnowTheirWeekday) {
    struct Case {
        const char* text;
        int weekday;
    };
    // Weekdays count from Monday as 0, so 1970-01-01, a Thursday, is 3. The dates include a leap
    // day and a year's end, where the next day checked below falls in another month or year.
    const Case cases[] = {{"1970-01-01", 3}, {"2027-03-01", 0}, {"2027-03-07", 6},
                          {"2024-02-29", 3}, {"2000-12-31", 6}, {"2099-01-01", 3}};
    for (const auto& c : cases) {
        auto day = Clock::Parse(c.text);
        ASSERT_TRUE(day) << c.text;
        EXPECT_EQ(Clock::Format(*day), c.text);
        EXPECT_EQ(Clock::Weekday(*day), c.weekday) << c.text;
        EXPECT_EQ(Clock::Parse(Clock::Format(*day + 1)), *day + 1);
    }
    EXPECT_EQ(*Clock::Parse("1970-01-01"), 0);
    // In order: no leap year, no such month, a missing leading zero, no dashes, trailing text and
    // an empty string.
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-3-1", "20270301", "2027-03-01x", ""})
        EXPECT_FALSE(Clock::Parse(bad)) << bad;
}

// Years divisible by 100 are leap years only when divisible by 400: each row
// is a day and the one after it, both ways round through the day count.
TEST(Clock, TheCenturyRuleDecidesTheDayAfterTheTwentyEighthOfFebruary) {
    struct Case {
        const char* day;
        const char* next;
        int nextWeekday;
    };
    const Case cases[] = {{"2100-02-28", "2100-03-01", 0}, {"2000-02-28", "2000-02-29", 1},
                          {"2000-02-29", "2000-03-01", 2}, {"1900-02-28", "1900-03-01", 3},
                          {"2400-02-28", "2400-02-29", 1}, {"2024-02-28", "2024-02-29", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        auto day = Clock::Parse(c.day);
        auto next = Clock::Parse(c.next);
        ASSERT_TRUE(day);
        ASSERT_TRUE(next);
        EXPECT_EQ(*next, *day + 1);
        EXPECT_EQ(Clock::Format(*day + 1), c.next);
        EXPECT_EQ(Clock::Weekday(*next), c.nextWeekday);
    }
    for (const char* missing : {"2100-02-29", "1900-02-29", "2200-02-29"}) EXPECT_FALSE(Clock::Parse(missing)) << missing;
    EXPECT_EQ(Clock::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(Clock::DaysInMonth(2000, 2), 29);
}

TEST(Clock, ASetDayHoldsUntilCleared) {
    Clock::SetToday(Clock::DayOf(2027, 3, 1));
    EXPECT_EQ(Clock::Format(Clock::Today()), "2027-03-01");
    // Clearing the set day also keeps it from leaking into later tests in the same process.
    Clock::SetToday(std::nullopt);
    EXPECT_GT(Clock::Today(), Clock::DayOf(2026, 1, 1));
}

} // namespace
