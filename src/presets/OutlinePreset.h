#pragma once
// Sets the thickness of its object's outline from "CELL_OUTLINE_THICKNESS"
// (default 3) when created, re-reading the preset each time it applies; in
// the authoring environment it applies every frame, so edits show at once.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Outline.h"
#include "presets/PresetValue.h"

namespace Game {

class OutlinePreset : public platform::Component {
public:
    // Re-reads the thickness and sets the outline's offset to (thickness, thickness).
    void Apply();

protected:
    void Awake() override;
    void Update() override;

private:
    Tovak::Presets::PresetValue<float> _outlineThickness{"CELL_OUTLINE_THICKNESS", 3};
    platform::Ref<platform::Outline> _outline;
};

} // namespace Game
