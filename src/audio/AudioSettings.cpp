/*
 * Looks up the on/off switch of an audio type in the settings asset and reads, sets or flips it.
 * The first lookup builds a map from type number to switch and binds each switch to
 * EnableStateChanged. Setters raise no event themselves: it comes from the switch's binder, so a
 * change made directly on the value object is announced too.
 */
#include "audio/AudioSettings.h"

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace Tovak::Audio {

using ObjectEssentials::Scriptable::IValue;

namespace {
struct AudioEvents {
    platform::Event<AudioType, bool> enableStateChanged;
};

void WarnNotFound(AudioType type) {
    platform::Log::Warning("Audio Type:" + std::to_string(static_cast<int>(type)) + " Not Found");
}
} // namespace

// Both keys are required: at() throws when one is missing.
void from_json(const nlohmann::json& j, AudioTypeAndValue& entry) {
    j.at("type").get_to(entry.type);
    j.at("value").get_to(entry.value);
}

void from_json(const nlohmann::json& j, AudioSettings& settings) {
    settings._audioTypeAndValues = j.at("_audioTypeAndValues").get<std::vector<AudioTypeAndValue>>();
}

std::shared_ptr<AudioSettings> AudioSettings::Default() { return platform::Assets::Load<AudioSettings>("AudioSettings"); }

// Subscribers belong to the current engine, or to a process-wide fallback when none is running.
platform::Event<AudioType, bool>& AudioSettings::EnableStateChanged() {
    if (auto* engine = platform::Engine::TryCurrent()) return engine->Service<AudioEvents>().enableStateChanged;
    static AudioEvents fallback;
    return fallback.enableStateChanged;
}

void AudioSettings::OnAudioStateChanged(AudioType type, bool enabled) { EnableStateChanged().Raise(type, enabled); }

void AudioSettings::InitIfNeeded() {
    if (_initialized) return;
    _typeVsValues.clear();
    for (auto& entry : _audioTypeAndValues) {
        // The first entry wins even if its switch is null: types 0, 1, 0 keep two entries and log
        // the third.
        if (_typeVsValues.count(entry.type)) {
            platform::Log::Error("AudioSettings: the audio type " + std::to_string(entry.type) + " is listed twice; the first switch is used");
            continue;
        }
        _typeVsValues[entry.type] = entry.value.Item();
    }
    for (auto& [type, value] : _typeVsValues) {
        if (!value) continue;
        const AudioType audioType = static_cast<AudioType>(type);
        // Clears a binding already held under this owner, so that one change is not announced
        // twice.
        value->GetBinder().UnBind(this);
        // The callback captures just the type; `this` serves as the key for unbinding.
        value->GetBinder().Bind([audioType](const bool& enabled) { OnAudioStateChanged(audioType, enabled); }, this);
    }
    _initialized = true;
}

// A type that is not listed and one listed without a switch end the same way, with a warning and
// null.
std::shared_ptr<IValue<bool>> AudioSettings::Switch(AudioType type) {
    InitIfNeeded();
    auto it = _typeVsValues.find(static_cast<int>(type));
    if (it == _typeVsValues.end() || !it->second) {
        WarnNotFound(type);
        return nullptr;
    }
    return it->second;
}

// A missing asset or switch reads as off, so music that follows it stays silent.
bool AudioSettings::IsEnable(AudioType type) {
    auto settings = Default();
    if (!settings) return false;
    auto value = settings->Switch(type);
    return value && value->Get();
}

void AudioSettings::SetEnable(AudioType type, bool enable) {
    auto settings = Default();
    if (!settings) return;
    if (auto value = settings->Switch(type)) value->Set(enable);
}

void AudioSettings::ToggleEnable(AudioType type) {
    auto settings = Default();
    if (!settings) return;
    if (auto value = settings->Switch(type)) value->Set(!value->Get());
}

} // namespace Tovak::Audio
