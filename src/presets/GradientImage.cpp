/*
 * Turns a gradient into ten colours and gives them to the Image on the same object. Awake draws
 * the preset's current gradient and then subscribes, so later preset updates and calls from code
 * both pass through SetGradient, which stores and redraws.
 */
#include "presets/GradientImage.h"

#include <cmath>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"

namespace Game {

namespace {
float Byte(float channel) {
    // Clamps first, then snaps to the nearest 1/255 step: 0.5 becomes 127.5, rounds to 128 and
    // returns about 0.502.
    float clamped = channel < 0 ? 0 : (channel > 1 ? 1 : channel);
    return std::round(clamped * 255.0f) / 255.0f;
}
} // namespace

GradientStrip GradientStrip::Make(const platform::Gradient& gradient, platform::Vector2 pivot) {
    GradientStrip strip;
    strip.pivot = pivot;
    for (int i = 0; i < HEIGHT; ++i) {
        platform::Color c = gradient.Evaluate(static_cast<float>(i) / (HEIGHT - 1));
        strip.pixels[static_cast<std::size_t>(i)] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    }
    return strip;
}

void GradientImage::Awake() {
    _gradient = _gradientValue.Value();
    Refresh();
    _gradientValue.GetBinder().Bind([this](const platform::Gradient& gradient) { SetGradient(gradient); },
                                    static_cast<const void*>(this));
}

// Removes the binding by the same `this` key Awake used; the callback captures `this` and must not
// outlive the object.
void GradientImage::OnDestroy() { _gradientValue.GetBinder().UnBind(static_cast<const void*>(this)); }

void GradientImage::SetGradient(platform::Gradient gradient) {
    _gradient = std::move(gradient);
    Refresh();
}

void GradientImage::Refresh() {
    if (_gradient.Empty()) return;
    auto* image = GetComponent<platform::Image>();
    if (!image) {
        platform::Log::Error("Gradient background '" + GetGameObject()->Path() + "' has no Image to draw on");
        return;
    }
    _strip = GradientStrip::Make(_gradient, _pivot);
    image->SetSprite("");
    image->SetGradientColors(std::vector<platform::Color>(_strip->pixels.begin(), _strip->pixels.end()));
}

} // namespace Game
