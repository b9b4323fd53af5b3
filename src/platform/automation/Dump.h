#pragma once
// The observable state of the running game as JSON, for scripts and outside
// checks. The engine part (scene, frame, preferences, pressable objects) is
// built in; game modules add their sections ("level", "holders", "pool", ...)
// by registering a provider under the section's key.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform::automation {

using DumpProvider = std::function<nlohmann::json()>;

class Dump {
public:
    static void Register(const std::string& key, DumpProvider provider);
    static nlohmann::json Build();
};

} // namespace platform::automation
