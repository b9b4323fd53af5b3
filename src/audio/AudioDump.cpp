#include "audio/AudioDump.h"

#include "audio/AudioSettings.h"
#include "audio/BackgroundMusic.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/automation/Dump.h"
#include "platform/media/AudioDevice.h"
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
    // The sound effects heard so far, one-shots and clips played once on a
    // source alike (the device keeps the latest few hundred); music loops.
    nlohmann::json effects = nlohmann::json::array();
    for (const auto& played : platform::AudioDevice::Current().History())
        if (!played.loop) effects.push_back({{"clip", played.clip}, {"volume", played.volume}, {"frame", played.frame}});
    return {{"soundEffect", AudioSettings::IsEnable(AudioType::SoundEffect)},
            {"music", AudioSettings::IsEnable(AudioType::Music)},
            {"musicPlaying", musicPlaying},
            {"effects", std::move(effects)}};
}

} // namespace Tovak::Audio
