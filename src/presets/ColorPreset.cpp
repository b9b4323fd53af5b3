/*
 * Passes the preset colour to the target's adapter, optionally keeping the alpha the target
 * already has.
 */
#include "presets/ColorPreset.h"

namespace Tovak::Presets {

void ColorPreset::OnSetValue(const platform::Color& value) {
    IColorable* target = TargetOrLog("colour");
    if (!target) return;
    platform::Color color = value;
    if (_ignoreAlpha) color.a = target->GetColor().a;
    target->SetColor(color);
}

} // namespace Tovak::Presets
