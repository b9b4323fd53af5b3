#pragma once
// Gives its object's particle effect two start colours, "PARTICLE_FIRST" and
// "PARTICLE_SECOND" (both transparent by default), each particle taking one
// of them at random; follows both handles' updates.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Types.h"
#include "platform/media/ParticleSystem.h"
#include "presets/PresetValue.h"

namespace Game {

class TowColorParticleColorPreset : public platform::Component {
public:
    void UpdateColors();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Tovak::Presets::PresetValue<platform::Color> _firstColor{"PARTICLE_FIRST", platform::Color::Clear()};
    Tovak::Presets::PresetValue<platform::Color> _secondColor{"PARTICLE_SECOND", platform::Color::Clear()};
    platform::Ref<platform::ParticleSystem> _particle;
};

} // namespace Game
