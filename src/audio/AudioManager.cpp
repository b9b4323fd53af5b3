/*
 * Reads and writes two on/off flags in the preference store and raises an event when one changes.
 * Both setters go through Write, which compares, stores and then announces.
 */
#include "audio/AudioManager.h"

#include "platform/Engine.h"
#include "platform/PreferenceStore.h"

namespace Game {

namespace {
struct AudioManagerEvents {
    platform::Event<bool> sound;
    platform::Event<bool> music;
};

// The events belong to the running engine. Without one, a process-wide pair stands in, and its
// subscribers do not hear changes raised on an engine's pair.
AudioManagerEvents& Events() {
    if (auto* engine = platform::Engine::TryCurrent()) return engine->Service<AudioManagerEvents>();
    static AudioManagerEvents fallback;
    return fallback;
}

// A missing key counts as on, so enabling it stores and raises nothing. The store is updated
// before the event, so listeners that read the flag back see the new value.
void Write(const char* key, bool enable, platform::Event<bool>& changed) {
    bool current = platform::Prefs::Store().GetInt(key, 1) == 1;
    if (current == enable) return;
    platform::Prefs::Store().SetInt(key, enable ? 1 : 0);
    changed.Raise(enable);
}
} // namespace

bool AudioManager::IsSoundEnable() { return platform::Prefs::Store().GetInt("IsSoundEnable", 1) == 1; }
bool AudioManager::IsMusicEnable() { return platform::Prefs::Store().GetInt("IsMusicEnable", 1) == 1; }
void AudioManager::SetIsSoundEnable(bool enable) { Write("IsSoundEnable", enable, Events().sound); }
void AudioManager::SetIsMusicEnable(bool enable) { Write("IsMusicEnable", enable, Events().music); }
platform::Event<bool>& AudioManager::SoundStateChanged() { return Events().sound; }
platform::Event<bool>& AudioManager::MusicStateChanged() { return Events().music; }

} // namespace Game
