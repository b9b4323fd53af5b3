/*
 * Keeps two ascending lists of day numbers without repeats, one of all solved days and one of
 * those solved on time. Insert and from_json uphold that order, and the searches and streak counts
 * depend on it. MarkSolved changes only memory; Save writes it to the store.
 */
#include "progress/DailyRecord.h"

#include <algorithm>

#include "progress/StoredRecord.h"
#include "state/ScriptablePrefManager.h"

namespace Game::Progress {

namespace {
// The lower bound is both the duplicate test and the insertion point: 5 goes into {3, 7} before
// the 7, while a second 7 changes nothing.
void Insert(std::vector<int>& days, int day) {
    auto it = std::lower_bound(days.begin(), days.end(), day);
    if (it == days.end() || *it != day) days.insert(it, day);
}
bool Has(const std::vector<int>& days, int day) { return std::binary_search(days.begin(), days.end(), day); }
} // namespace

DailyRecord DailyRecord::Load() { return LoadStoredRecord<DailyRecord>(KEY, "daily puzzles"); }

void DailyRecord::Save() const { Tovak::ObjectEssentials::Scriptable::PrefManager::Set<DailyRecord>(KEY, *this); }

void DailyRecord::MarkSolved(int day, int today) {
    Insert(solved, day);
    if (day == today) Insert(onTime, day);
}

bool DailyRecord::Solved(int day) const { return Has(solved, day); }
bool DailyRecord::SolvedOnTime(int day) const { return Has(onTime, day); }

int DailyRecord::StreakOn(int today) const {
    // With on-time days 8, 9 and 10 the streak is 3 on day 10 and still 3 on day 11, but 0 on day
    // 12.
    int day = SolvedOnTime(today) ? today : today - 1;
    int streak = 0;
    while (SolvedOnTime(day)) ++streak, --day;
    return streak;
}

// Days 3, 4, 6, 7, 8 give runs of 1, 2, 1, 2, 3, so 3.
int DailyRecord::BestStreak() const {
    int best = 0, run = 0, last = 0;
    for (int day : onTime) {
        run = run > 0 && day == last + 1 ? run + 1 : 1;
        last = day;
        best = std::max(best, run);
    }
    return best;
}

void to_json(nlohmann::json& json, const DailyRecord& record) {
    json = {{"solved", record.solved}, {"onTime", record.onTime}};
}

void from_json(const nlohmann::json& json, DailyRecord& record) {
    record.solved = json.value("solved", std::vector<int>{});
    record.onTime = json.value("onTime", std::vector<int>{});
    // Kept sorted and without repeats whatever the file says, so the searches hold.
    for (auto* days : {&record.solved, &record.onTime}) {
        std::sort(days->begin(), days->end());
        days->erase(std::unique(days->begin(), days->end()), days->end());
    }
}

} // namespace Game::Progress
