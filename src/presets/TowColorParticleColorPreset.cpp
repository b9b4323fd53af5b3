/*
 * Awake applies the current colours once, then binds UpdateColors to both handles with the
 * component's address as the key; OnDestroy unbinds with that same key.
 */
#include "presets/TowColorParticleColorPreset.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Game {

void TowColorParticleColorPreset::Awake() {
    _particle = GetComponent<platform::ParticleSystem>();
    if (!_particle)
        platform::Log::Error("Particle colours '" + GetGameObject()->Path() + "' have no particle effect to colour");
    UpdateColors();
    const void* self = this;
    _firstColor.GetBinder().Bind([this](const platform::Color&) { UpdateColors(); }, self);
    _secondColor.GetBinder().Bind([this](const platform::Color&) { UpdateColors(); }, self);
}

// The bound lambdas capture `this`, so they must not outlive the component.
void TowColorParticleColorPreset::OnDestroy() {
    const void* self = this;
    _firstColor.GetBinder().UnBind(self);
    _secondColor.GetBinder().UnBind(self);
}

// Sets both colours together, whichever handle changed.
void TowColorParticleColorPreset::UpdateColors() {
    if (auto* particle = _particle.Get())
        particle->SetStartColor(platform::ParticleColor::TwoColors(_firstColor.Value(), _secondColor.Value()));
}

} // namespace Game
