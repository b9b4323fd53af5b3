/*
 * Encodes and decodes the play statistics and updates them as levels are solved, skipped or helped
 * along. Reading forces each number into a range, and the Record methods add with limits, so the
 * counts stay within 0 and the int limit on both paths. The Record methods change only the object
 * in memory, so a caller has to load, record and then call Save for a change to last.
 */
#include "progress/Statistics.h"

#include "platform/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "progress/StoredRecord.h"
#include "state/ScriptablePrefManager.h"

namespace Game::Progress {

// The member names must match those in from_json: a name changed on one side only reads back as
// its default, without an error.
void to_json(nlohmann::json& json, const Statistics& s) {
    json = {{"completed", s.completed},
            {"completedWithoutHint", s.completedWithoutHint},
            {"hintsUsed", s.hintsUsed},
            {"skipped", s.skipped},
            {"hintsExplained", s.hintsExplained},
            {"nudges", s.nudges},
            {"rewinds", s.rewinds},
            {"totalSeconds", s.totalSeconds},
            {"fastestSeconds", s.fastestSeconds},
            {"fastestLevel", s.fastestLevel},
            {"moves", s.moves},
            {"streak", s.streak},
            {"bestStreak", s.bestStreak},
            {"lastDay", s.lastDay}};
}

namespace {
// A count or a level from the stored record, held to 0 … the 32-bit limit: an
// edited or damaged record can neither go below zero nor make a later count overflow.
// A member of the wrong kind still fails the read (the record starts over).
int CountOf(const nlohmann::json& json, const char* key, int def) {
    const double v = json.value(key, static_cast<double>(def));
    // Written as a negation so that a NaN also ends up as 0 instead of reaching the cast.
    if (!(v > 0)) return 0;
    // The limit is tested before the cast because converting a double beyond the int range is
    // undefined. 3e9 gives 2147483647, and 2.9 is cut to 2.
    return v >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(v);
}
float SecondsOf(const nlohmann::json& json, const char* key, float def) {
    const double v = json.value(key, static_cast<double>(def));
    if (!(v > 0)) return 0;
    return static_cast<float>(std::min(v, static_cast<double>(std::numeric_limits<float>::max())));
}
int DayOf(const nlohmann::json& json, const char* key, int def) {
    const double v = json.value(key, static_cast<double>(def));
    // Days are held to the clock's own limits, not to the range used for counts.
    if (!(v > platform::Clock::MIN_DAY)) return platform::Clock::MIN_DAY;
    return v >= platform::Clock::MAX_DAY ? platform::Clock::MAX_DAY : static_cast<int>(v);
}
// Counts stop at the 32-bit limit and times at the float limit instead of wrapping.
int Plus(int count, int more) {
    // The sum is formed in 64 bits, so 2147483647 plus 1 is exact and then clamped back to
    // 2147483647; in int it would overflow, which is undefined.
    const long long sum = static_cast<long long>(count) + more;
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}
} // namespace

void from_json(const nlohmann::json& json, Statistics& s) {
    // Members missing from an older record keep their defaults.
    const Statistics d;
    s.completed = CountOf(json, "completed", d.completed);
    s.completedWithoutHint = CountOf(json, "completedWithoutHint", d.completedWithoutHint);
    s.hintsUsed = CountOf(json, "hintsUsed", d.hintsUsed);
    s.skipped = CountOf(json, "skipped", d.skipped);
    s.hintsExplained = CountOf(json, "hintsExplained", d.hintsExplained);
    s.nudges = CountOf(json, "nudges", d.nudges);
    s.rewinds = CountOf(json, "rewinds", d.rewinds);
    s.totalSeconds = SecondsOf(json, "totalSeconds", d.totalSeconds);
    s.fastestSeconds = SecondsOf(json, "fastestSeconds", d.fastestSeconds);
    s.fastestLevel = CountOf(json, "fastestLevel", d.fastestLevel);
    s.moves = CountOf(json, "moves", d.moves);
    s.streak = CountOf(json, "streak", d.streak);
    s.bestStreak = CountOf(json, "bestStreak", d.bestStreak);
    s.lastDay = DayOf(json, "lastDay", d.lastDay);
}

Statistics Statistics::Load() { return LoadStoredRecord<Statistics>(KEY, "statistics"); }

void Statistics::Save() const { Tovak::ObjectEssentials::Scriptable::PrefManager::Set<Statistics>(KEY, *this); }

void Statistics::RecordCompletion(int level, float seconds, int moveCount, bool hinted, int day) {
    completed = Plus(completed, 1);
    if (!hinted) completedWithoutHint = Plus(completedWithoutHint, 1);
    // A float sum past the limit becomes infinity, which the minimum brings back to the largest
    // finite value.
    totalSeconds = std::min(totalSeconds + seconds, std::numeric_limits<float>::max());
    moves = Plus(moves, moveCount);
    // Level 0 means no fastest play yet. Without that test the initial time of 0 could never be
    // beaten. An equal time keeps the earlier level.
    if (fastestLevel == 0 || seconds < fastestSeconds) {
        fastestSeconds = seconds;
        fastestLevel = level;
    }
    // Further completions on the same day leave the streak alone. With lastDay 100 and a streak of
    // 3, day 101 gives 4 and day 103 gives 1; an earlier day, such as 99, also starts again at 1.
    if (day != lastDay) {
        streak = lastDay == day - 1 ? Plus(streak, 1) : 1;
        lastDay = day;
    }
    // Runs after the streak update so that today's completion counts towards the best.
    if (streak > bestStreak) bestStreak = streak;
}

void Statistics::RecordHints(int count) { hintsUsed = Plus(hintsUsed, count); }
void Statistics::RecordSkip() { skipped = Plus(skipped, 1); }
void Statistics::RecordExplainedHint() { hintsExplained = Plus(hintsExplained, 1); }
void Statistics::RecordNudge() { nudges = Plus(nudges, 1); }
void Statistics::RecordRewind() { rewinds = Plus(rewinds, 1); }

int Statistics::Today() { return platform::Clock::Today(); }

std::string Statistics::FormatSeconds(float seconds) {
    // Rounds before splitting into units, so 59.6 shows as 1:00 and not 0:60, and 3599.6 takes the
    // hour form as 1:00:00. Negative times show as 0:00.
    const long total = std::lround(std::max(0.0f, seconds));
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

} // namespace Game::Progress
