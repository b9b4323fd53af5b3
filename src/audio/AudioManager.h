#pragma once
// The older pair of sound and music flags kept directly in the preference
// store ("IsSoundEnable", "IsMusicEnable": 1 is on, the default). Two screens
// still consult them; the toggle buttons change the switches of AudioSettings.
#include "platform/Event.h"

namespace Game {

class AudioManager {
public:
    static bool IsSoundEnable();
    static void SetIsSoundEnable(bool enable);
    static bool IsMusicEnable();
    static void SetIsMusicEnable(bool enable);
    static platform::Event<bool>& SoundStateChanged();
    static platform::Event<bool>& MusicStateChanged();
};

} // namespace Game
