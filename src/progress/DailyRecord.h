#pragma once
// The daily puzzles the player solved, kept in the preference store under
// KEY in the typed store's encoding of a record (the JSON text of an object:
// {"solved": [days], "onTime": [days]}, days as whole local days since
// 1970-01-01, ascending). A day solved on the day itself is "on time"; a
// past day played late counts for the calendar only. The daily streak is the
// run of consecutive on-time days ending today, or yesterday while today's
// puzzle is still open.
#include <vector>

#include <nlohmann/json.hpp>

namespace Game::Progress {

struct DailyRecord {
    static constexpr const char* KEY = "Daily";
    // How many past days can still be played late.
    static constexpr int LATE_DAYS = 30;

    std::vector<int> solved;
    std::vector<int> onTime;

    static DailyRecord Load();
    void Save() const;

    // Records `day` solved when the clock says `today`.
    void MarkSolved(int day, int today);
    bool Solved(int day) const;
    bool SolvedOnTime(int day) const;
    int StreakOn(int today) const;
    int BestStreak() const;
    // Today and the LATE_DAYS days before it can be played; other days are locked.
    static bool Playable(int day, int today) { return day <= today && day >= today - LATE_DAYS; }

    bool operator==(const DailyRecord&) const = default;
};

void to_json(nlohmann::json& json, const DailyRecord& record);
void from_json(const nlohmann::json& json, DailyRecord& record);

} // namespace Game::Progress
