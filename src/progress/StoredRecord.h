#pragma once
// Reads a record that play keeps in the preference store (statistics, the
// daily puzzles). One that cannot be read starts over rather than stopping
// the game, with a line saying what started over and why.
#include <exception>
#include <string>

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

} // namespace Game::Progress
