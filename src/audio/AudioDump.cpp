#include "audio/AudioDump.h"

#include "audio/AudioSettings.h"
#include "audio/BackgroundMusic.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/automation/Dump.h"
#include "platform/media/AudioSource.h"

namespace Tovak::Audio {

void AudioDump::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    platform::automation::Dump::Register("audio", &AudioDump::Build);
}

nlohmann::json AudioDump::Build() {
    auto* engine = platform::Engine::TryCurrent();
    if (!engine) return nullptr;
    bool musicPlaying = false;
    for (auto& entry : BackgroundMusic::IdVsMusics()) {
        auto* music = entry.second.Get();
        auto* source = music ? music->GetGameObject()->GetComponent<platform::AudioSource>() : nullptr;
        musicPlaying = musicPlaying || (source && source->IsPlaying());
    }
    // Music kept for one scene only is in no id list.
    if (auto* music = engine->FindObjectOfType<BackgroundMusic>()) {
        auto* source = music->GetGameObject()->GetComponent<platform::AudioSource>();
        musicPlaying = musicPlaying || (source && source->IsPlaying());
    }
    return {{"soundEffect", AudioSettings::IsEnable(AudioType::SoundEffect)},
            {"music", AudioSettings::IsEnable(AudioType::Music)},
            {"musicPlaying", musicPlaying}};
}

} // namespace Tovak::Audio
