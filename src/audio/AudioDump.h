#pragma once
// The automation dump's "audio" section: the sound-effect and music switches
// as the game reads them, whether background music is playing and the sound
// effects played so far, so a script can tell what the player hears without
// a sound device.
#include <nlohmann/json.hpp>

namespace Tovak::Audio {

class AudioDump {
public:
    // Registers the section once per process; the background music calls it as it wakes.
    static void Register();
    static nlohmann::json Build();
};

} // namespace Tovak::Audio
