#pragma once
// Turning the preset component of a value type on an object on or off from
// code, when there is one (the first Preset<T> of the object counts).
#include "platform/Component.h"
#include "presets/Preset.h"

namespace Tovak::Presets {

struct PresetExtensions {
    template <typename T>
    static void SetPresetStateIfExist(const platform::Component* component, bool state) {
        if (!component || !component->GetGameObject()) return;
        if (auto* preset = component->GetGameObject()->GetComponent<Preset<T>>()) preset->SetActive(state);
    }
    template <typename T>
    static void EnablePresetIfExist(const platform::Component* component) {
        SetPresetStateIfExist<T>(component, true);
    }
    template <typename T>
    static void DisablePresetIfExist(const platform::Component* component) {
        SetPresetStateIfExist<T>(component, false);
    }
};

} // namespace Tovak::Presets
