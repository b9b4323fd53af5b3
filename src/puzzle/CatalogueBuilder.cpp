/*
 * Collects checked levels entry by entry and hands them over together with the entries left out.
 * Plain and Add share the index of used numbers, so a duplicate is found whichever of them took
 * the number first. Problem lines are held back until Finish logs them; it also moves both lists
 * out, so it belongs after the last entry.
 */
#include "puzzle/CatalogueBuilder.h"

#include "platform/Log.h"

namespace Game {

bool CatalogueBuilder::Plain(Level& level, std::size_t index) {
    auto check = CheckLevel(std::move(level), index, _scratch);
    // The number is claimed only when the check found no problem. On false no problem line is
    // kept, so dealing with the entry is left to the caller.
    if (!check.problems.empty() || !_firstIndex.emplace(*check.number, index).second) return false;
    _levels.push_back(std::move(check.level));
    return true;
}

void CatalogueBuilder::Add(CatalogueJson::Value entry, std::size_t index) {
    auto check = CheckEntry(entry, index, _scratch);
    // The number is claimed even when the entry has other problems. A later entry with that number
    // then counts as a duplicate, and Finish does not report the number as missing.
    if (auto number = check.number; number && *number >= 1) {
        auto [it, added] = _firstIndex.emplace(*number, index);
        if (!added)
            check.problems.push_back("level: " + std::to_string(*number) + " is already used by _levels[" +
                                     std::to_string(it->second) + "]");
    }
    if (check.problems.empty()) {
        _levels.push_back(std::move(check.level));
        return;
    }
    for (const auto& problem : check.problems)
        _lines.push_back(_source + ": " + check.Name() + ": " + problem + "; level left out");
    _leftOut.push_back(entry.ToDocument());
}

void CatalogueBuilder::Finish(std::vector<Level>& levels, std::vector<nlohmann::json>& leftOut) {
    for (const auto& line : _lines) platform::Log::Error(line);
    // Play walks levels 1, 2, 3, ...: report each run of numbers the file
    // lacks once (a level left out above already has its own lines).
    // Counted wide: the number after the 32-bit limit is one no level can have.
    long long expected = 1;
    // Relies on the numbers coming in ascending order. With 1, 2 and 5, expected is 3 on reaching
    // 5, so levels 3-4 are reported and expected moves on to 6.
    for (const auto& [number, index] : _firstIndex) {
        if (number > expected) {
            std::string what = number - 1 == expected ? "level " + std::to_string(expected) + " is"
                                                      : "levels " + std::to_string(expected) + "-" +
                                                            std::to_string(number - 1) + " are";
            platform::Log::Error(_source + ": _levels: " + what + " missing; level numbers must run from 1 without gaps");
        }
        expected = static_cast<long long>(number) + 1;
    }
    levels = std::move(_levels);
    leftOut = std::move(_leftOut);
}

} // namespace Game
