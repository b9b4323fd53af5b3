#include "progress/Statistics.h"

#include "platform/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "progress/StoredRecord.h"
#include "state/ScriptablePrefManager.h"

namespace Game::Progress {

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

void from_json(const nlohmann::json& json, Statistics& s) {
    // Members missing from an older record keep their defaults.
    const Statistics d;
    s.completed = json.value("completed", d.completed);
    s.completedWithoutHint = json.value("completedWithoutHint", d.completedWithoutHint);
    s.hintsUsed = json.value("hintsUsed", d.hintsUsed);
    s.skipped = json.value("skipped", d.skipped);
    s.hintsExplained = json.value("hintsExplained", d.hintsExplained);
    s.nudges = json.value("nudges", d.nudges);
    s.rewinds = json.value("rewinds", d.rewinds);
    s.totalSeconds = json.value("totalSeconds", d.totalSeconds);
    s.fastestSeconds = json.value("fastestSeconds", d.fastestSeconds);
    s.fastestLevel = json.value("fastestLevel", d.fastestLevel);
    s.moves = json.value("moves", d.moves);
    s.streak = json.value("streak", d.streak);
    s.bestStreak = json.value("bestStreak", d.bestStreak);
    s.lastDay = json.value("lastDay", d.lastDay);
}

Statistics Statistics::Load() { return LoadStoredRecord<Statistics>(KEY, "statistics"); }

void Statistics::Save() const { Tovak::ObjectEssentials::Scriptable::PrefManager::Set<Statistics>(KEY, *this); }

void Statistics::RecordCompletion(int level, float seconds, int moveCount, bool hinted, int day) {
    ++completed;
    if (!hinted) ++completedWithoutHint;
    totalSeconds += seconds;
    moves += moveCount;
    if (fastestLevel == 0 || seconds < fastestSeconds) {
        fastestSeconds = seconds;
        fastestLevel = level;
    }
    if (day != lastDay) {
        streak = lastDay == day - 1 ? streak + 1 : 1;
        lastDay = day;
    }
    if (streak > bestStreak) bestStreak = streak;
}

int Statistics::Today() { return platform::Clock::Today(); }

std::string Statistics::FormatSeconds(float seconds) {
    const long total = std::lround(std::max(0.0f, seconds));
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

} // namespace Game::Progress
