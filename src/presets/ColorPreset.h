#pragma once
// Tints an image, a text or the camera's background with a colour preset.
// With ignore-alpha only r, g and b change, so an element faded on purpose
// keeps its transparency.
#include "platform/Types.h"
#include "presets/ComponentFactories.h"
#include "presets/Preset.h"

namespace Tovak::Presets {

class ColorPreset : public Preset<platform::Color, IColorable> {
public:
    bool IgnoreAlpha() const { return _ignoreAlpha; }
    void SetIgnoreAlpha(bool ignore) { _ignoreAlpha = ignore; }

protected:
    std::unique_ptr<IColorable> GetTarget(platform::Component* component) override {
        return ColorableComponentFactory::Create(component);
    }
    void OnSetValue(const platform::Color& value) override;

private:
    bool _ignoreAlpha = false;
};

} // namespace Tovak::Presets
