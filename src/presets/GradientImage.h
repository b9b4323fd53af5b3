#pragma once
// A vertical colour-gradient background. The gradient (from a gradient
// preset chosen in the scene, or set from code) is sampled into a strip one
// pixel wide and ten high, bottom to top, in 8-bit colour, and the strip is
// what the object's Image shows in place of its sprite. With no gradient the
// image is left as it is. The background follows its preset handle's updates.
//
// GradientSpriteRenderer is the same for objects drawn as sprites: our only
// sprite-drawing element is the Image, so it puts the strip there too.
#include <array>
#include <optional>

#include "platform/Component.h"
#include "platform/Gradient.h"
#include "platform/Types.h"
#include "presets/PresetValue.h"

namespace Game {

struct GradientStrip {
    static constexpr int WIDTH = 1;
    static constexpr int HEIGHT = 10;
    // Pixel (0, i) is the gradient at i / 9, from the bottom pixel up,
    // rounded to 8 bits per channel as an ARGB32 texture holds it.
    std::array<platform::Color, HEIGHT> pixels{};
    platform::Vector2 pivot{0.5f, 0.5f};

    static GradientStrip Make(const platform::Gradient& gradient, platform::Vector2 pivot);
};

class GradientImage : public platform::Component {
public:
    // Key and default of the gradient preset; set before the object wakes.
    const Tovak::Presets::PresetInfo<platform::Gradient>& GradientPreset() const { return _gradientValue.Info(); }
    void SetGradientPreset(Tovak::Presets::PresetInfo<platform::Gradient> info) {
        _gradientValue.SetInfo(std::move(info));
        // Uncached, so that a change of theme repaints the background at once.
        _gradientValue.SetCache(false);
    }
    platform::Vector2 Pivot() const { return _pivot; }
    void SetPivot(platform::Vector2 pivot) { _pivot = pivot; }

    const platform::Gradient& GetGradient() const { return _gradient; }
    // Stores the gradient and redraws the strip.
    void SetGradient(platform::Gradient gradient);

    // The strip last put on the image, if any.
    const std::optional<GradientStrip>& Strip() const { return _strip; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Refresh();

    Tovak::Presets::PresetValue<platform::Gradient> _gradientValue;
    platform::Vector2 _pivot{0.5f, 0.5f};
    platform::Gradient _gradient;
    std::optional<GradientStrip> _strip;
};

class GradientSpriteRenderer : public GradientImage {};

} // namespace Game
