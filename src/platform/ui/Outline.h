#pragma once
// A border around the Image or the Text of its object: a band of the effect
// colour `distance` wide around an image's shape, or the text drawn in the
// effect colour shifted by (+-x, +-y) behind a label. Turned on and off with
// the component's enabled flag.
#include "platform/Component.h"
#include "platform/Types.h"

namespace platform {

class Outline : public Component {
public:
    Color EffectColor() const { return _color; }
    void SetEffectColor(Color color) { _color = color; }
    // In the object's own units (canvas pixels for an unscaled element).
    Vector2 EffectDistance() const { return _distance; }
    void SetEffectDistance(Vector2 distance) { _distance = distance; }
    // The band's alpha is also multiplied by the graphic's own alpha.
    bool UseGraphicAlpha() const { return _useGraphicAlpha; }
    void SetUseGraphicAlpha(bool use) { _useGraphicAlpha = use; }

private:
    Color _color{0, 0, 0, 0.5f};
    Vector2 _distance{1, 1};
    bool _useGraphicAlpha = true;
};

} // namespace platform
