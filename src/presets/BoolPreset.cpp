/*
 * Applies the bool to the owning object or to the chosen component, skipping an empty component
 * reference.
 */
#include "presets/BoolPreset.h"

namespace Tovak::Presets {

void BoolPreset::OnSetValue(const bool& value) {
    if (_target == Target::SceneObject) {
        GetGameObject()->SetActive(value);
        return;
    }
    if (auto* behaviour = _behaviour.Get()) behaviour->SetEnabled(value);
}

} // namespace Tovak::Presets
