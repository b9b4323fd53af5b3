#pragma once
// Maps each audio type to its stored on/off switch and announces changes.
// The settings asset is "AudioSettings"; the switches themselves live in the
// preference store through their value objects, so the choice survives runs.
#include <map>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/AudioType.h"
#include "platform/Event.h"
#include "state/ItemField.h"

namespace Tovak::Audio {

struct AudioTypeAndValue {
    int type = 0;
    ObjectEssentials::Scriptable::ValueField<bool> value;
};
void from_json(const nlohmann::json& j, AudioTypeAndValue& entry);

class AudioSettings {
public:
    // The loaded settings asset (null, after an error line, when it is missing).
    static std::shared_ptr<AudioSettings> Default();

    static bool IsEnable(AudioType type);
    static void SetEnable(AudioType type, bool enable);
    static void ToggleEnable(AudioType type);
    // Raised with (type, enabled) whenever a switch changes; one list per run.
    static platform::Event<AudioType, bool>& EnableStateChanged();

    void InitIfNeeded();
    bool Initialized() const { return _initialized; }

    std::vector<AudioTypeAndValue> _audioTypeAndValues;

private:
    std::shared_ptr<ObjectEssentials::Scriptable::IValue<bool>> Switch(AudioType type);
    static void OnAudioStateChanged(AudioType type, bool enabled);

    std::map<int, std::shared_ptr<ObjectEssentials::Scriptable::IValue<bool>>> _typeVsValues;
    bool _initialized = false;
};
void from_json(const nlohmann::json& j, AudioSettings& settings);

} // namespace Tovak::Audio
