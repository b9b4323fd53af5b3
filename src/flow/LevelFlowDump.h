#pragma once
// The automation dump's sections about the level flow: "level" (the number
// being played), "levelState" ("playing", "complete" or "none"; null away
// from the game screen), "completedLevel" (the stored progress) and "hints"
// (the player's hint stock).
#include <nlohmann/json.hpp>

namespace Game {

class LevelFlowDump {
public:
    // Registers the sections once per process.
    static void Register();
    static const char* StateName(int state);
};

} // namespace Game
