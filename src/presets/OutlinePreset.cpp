/*
 * Reads a thickness preset and applies it to the outline found on the same object at wake-up.
 */
#include "presets/OutlinePreset.h"

#include "platform/App.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Game {

void OutlinePreset::Awake() {
    _outline = GetComponent<platform::Outline>();
    // Logged here once; Apply passes over a missing outline silently, even when it runs every
    // frame.
    if (!_outline) platform::Log::Error("Outline preset '" + GetGameObject()->Path() + "' has no Outline to set");
    Apply();
}

void OutlinePreset::Update() {
    if (platform::App::IsDevelopment()) Apply();
}

void OutlinePreset::Apply() {
    _outlineThickness.ForceUpdate();
    const float thickness = _outlineThickness.Value();
    if (auto* outline = _outline.Get()) outline->SetEffectDistance({thickness, thickness});
}

} // namespace Game
