#include "progress/DailyRecord.h"

#include "platform/Clock.h"

#include <algorithm>
#include <cmath>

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
    // Only days a date can name are kept, so counting on from one cannot overflow;
    // read wide first, since a number in the file may be any size.
    auto days = [&](const char* key) {
        std::vector<int> out;
        for (double day : json.value(key, std::vector<double>{}))
            if (day >= platform::Clock::MIN_DAY && day <= platform::Clock::MAX_DAY && day == std::floor(day))
                out.push_back(static_cast<int>(day));
        // Kept sorted and without repeats whatever the file says, so the searches hold.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    };
    record.solved = days("solved");
    record.onTime = days("onTime");
}

} // namespace Game::Progress
