/*
 * Keeps the skipped level numbers as one JSON list that is read, changed and written back whole at
 * each edit. Load sorts the list and drops duplicates, and the binary searches in Contains, Add
 * and Remove rely on that order.
 */
#include "progress/SkippedLevels.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "state/PrefManager.h"

namespace Game::Progress {

namespace {
void Save(const std::vector<int>& levels) { PrefManager::SetString(SkippedLevels::KEY, nlohmann::json(levels).dump()); }
} // namespace

std::vector<int> SkippedLevels::Load() {
    const std::string text = PrefManager::GetString(KEY, "");
    if (text.empty()) return {};
    try {
        auto levels = nlohmann::json::parse(text).get<std::vector<int>>();
        std::sort(levels.begin(), levels.end());
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        return levels;
    } catch (const std::exception& error) {
        // Only the map's marks are lost: the levels stay completed.
        platform::Log::Warning(std::string("The stored skipped levels could not be read (") + error.what() +
                               "); the level map shows them as solved");
        // This function leaves the unreadable text in the store. The next Add replaces it, while
        // Remove finds nothing in the empty list and writes nothing.
        return {};
    }
}

bool SkippedLevels::Contains(int level) {
    const auto levels = Load();
    return std::binary_search(levels.begin(), levels.end(), level);
}

void SkippedLevels::Add(int level) {
    auto levels = Load();
    if (std::binary_search(levels.begin(), levels.end(), level)) return;
    // Inserting at the upper bound keeps the list ascending: 5 added to 2, 9 gives 2, 5, 9.
    levels.insert(std::upper_bound(levels.begin(), levels.end(), level), level);
    Save(levels);
}

void SkippedLevels::Remove(int level) {
    auto levels = Load();
    auto at = std::lower_bound(levels.begin(), levels.end(), level);
    if (at == levels.end() || *at != level) return;
    levels.erase(at);
    Save(levels);
}

} // namespace Game::Progress
