#pragma once
// The player's statistics, kept in the preference store under KEY in the
// typed store's encoding of a record (the JSON text of an object with one
// member per field). Every change is stored at once, so a kill loses at most
// the move in progress. Days are whole local days since 1970-01-01; a streak
// counts days in a row with at least one completed level.
#include <string>

#include <nlohmann/json.hpp>

namespace Game::Progress {

struct Statistics {
    static constexpr const char* KEY = "Statistics";

    // Plays that ended with the board solved, and those without a hint spent.
    int completed = 0;
    int completedWithoutHint = 0;
    int hintsUsed = 0;
    int skipped = 0;
    // Help asked for: hints that came with their reason, nudges (where to
    // look), and rewinds that took back moves to before a wrong number.
    int hintsExplained = 0;
    int nudges = 0;
    int rewinds = 0;
    // Solving time of the completed plays, in seconds of game time.
    float totalSeconds = 0;
    // The quickest completed play; level 0 before there is one.
    float fastestSeconds = 0;
    int fastestLevel = 0;
    // Moves of the completed plays, undone ones included.
    int moves = 0;
    int streak = 0;
    int bestStreak = 0;
    // The last day with a completed level; 0 before there is one.
    int lastDay = 0;

    static Statistics Load();
    void Save() const;

    void RecordCompletion(int level, float seconds, int moveCount, bool hinted, int day);
    void RecordHints(int count);
    void RecordSkip();
    void RecordExplainedHint();
    void RecordNudge();
    void RecordRewind();

    float AverageSeconds() const { return completed ? totalSeconds / static_cast<float>(completed) : 0; }
    float MovesPerLevel() const { return completed ? static_cast<float>(moves) / static_cast<float>(completed) : 0; }
    // The streak as of `today`: broken when the last completed day is older than yesterday.
    int StreakOn(int today) const { return lastDay >= today - 1 ? streak : 0; }

    // Today as a whole local day since 1970-01-01.
    static int Today();
    // "1:05" for 65 seconds, "1:02:03" past an hour.
    static std::string FormatSeconds(float seconds);

    bool operator==(const Statistics&) const = default;
};

void to_json(nlohmann::json& json, const Statistics& statistics);
void from_json(const nlohmann::json& json, Statistics& statistics);

} // namespace Game::Progress
