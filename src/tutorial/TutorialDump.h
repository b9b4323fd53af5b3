#pragma once
// The automation dump's "tutorial" section: the step being run, whether the
// tutorial panel shows, the texts on it, where the hand is and what its hint
// asks for (a tap at a point, or a drag between two), and whether the
// completion panel is up. Null outside the tutorial scene.
#include <nlohmann/json.hpp>

namespace Game::Tutorial {

class TutorialDump {
public:
    // Registers the section once per process; the tutorial panel calls it as it comes up.
    static void Register();
    static nlohmann::json Build();
};

} // namespace Game::Tutorial
