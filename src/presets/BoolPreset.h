#pragma once
// Switches its own object, or a chosen component, on or off by a bool preset.
// It keeps listening while its object is hidden (its own enabled flag is what
// counts), so a later `true` shows the object again.
#include "platform/Object.h"
#include "presets/Preset.h"

namespace Tovak::Presets {

class BoolPreset : public Preset<bool> {
public:
    enum class Target { SceneObject = 0, Behavior = 1 };

    Target GetTargetKind() const { return _target; }
    void SetTargetKind(Target target) { _target = target; }
    platform::Component* Behaviour() const { return _behaviour.Get(); }
    // Also switches the target kind to Behavior.
    void SetBehaviour(platform::Component* behaviour) {
        _behaviour = behaviour;
        _target = Target::Behavior;
    }

protected:
    void OnSetValue(const bool& value) override;

private:
    Target _target = Target::SceneObject;
    platform::Ref<platform::Component> _behaviour;
};

} // namespace Tovak::Presets
