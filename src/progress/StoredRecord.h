#pragma once
// Reads a record that play keeps in the preference store (statistics, the
// daily puzzles). One that cannot be read starts over rather than stopping
// the game, with a line saying what started over and why.
#include <cstdint>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "state/ScriptablePrefManager.h"

namespace Game::Progress {

template <typename T>
T LoadStoredRecord(const std::string& key, const std::string& what) {
    try {
        return Tovak::ObjectEssentials::Scriptable::PrefManager::Get<T>(key, T{});
    } catch (const std::exception& e) {
        platform::Log::Warning("The stored " + what + " cannot be read and start over: " + e.what());
        return T{};
    }
}

// A whole number of a stored record that must fit an int: anything else (a
// fraction, a number past 32 bits, which a plain conversion would turn into
// any value at all) makes the record unreadable, so its reader starts over.
inline int StoredInt(const nlohmann::json& value, const char* what) {
    const bool fits = (value.is_number_integer() && !value.is_number_unsigned() &&
                       value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                       value.get<std::int64_t>() <= std::numeric_limits<int>::max()) ||
                      (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::numeric_limits<int>::max());
    if (!fits) throw std::out_of_range(std::string(what) + " " + value.dump() + " is not a whole number in the 32-bit range");
    return static_cast<int>(value.get<std::int64_t>());
}

} // namespace Game::Progress
