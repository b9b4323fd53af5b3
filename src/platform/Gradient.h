#pragma once
// A colour gradient over [0, 1], as the engine keeps them: colour keys (r, g, b
// at a time) and alpha keys (alpha at a time) are evaluated separately and
// combined. In Blend mode the value between two keys is interpolated linearly;
// in Fixed mode it is the value of the first key at or after the time (steps).
// Before the first key and after the last the nearest key's value holds.
// Without colour keys the colour part is white, without alpha keys alpha is 1;
// a gradient with no keys at all is "no gradient" (Empty()).
//
// JSON form: {"mode": "Blend" | "Fixed" (or 0 | 1),
//             "colorKeys": [{"color": "#RRGGBB" or {"r","g","b"}, "time": 0}, ...],
//             "alphaKeys": [{"alpha": 1, "time": 0}, ...]}
// Keys are kept sorted by time; times outside [0, 1] are clamped into it.
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Types.h"

namespace platform {

enum class GradientMode { Blend = 0, Fixed = 1 };

struct GradientColorKey {
    Color color;  // alpha is ignored: alpha comes from the alpha keys
    float time = 0;
    bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    bool operator==(const GradientAlphaKey&) const = default;
};

class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);
    // An opaque two-colour gradient from `from` at 0 to `to` at 1.
    static Gradient TwoColor(Color from, Color to);

    Color Evaluate(float time) const;

    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }
    GradientMode Mode() const { return _mode; }
    void SetMode(GradientMode mode) { _mode = mode; }
    bool Empty() const { return _colorKeys.empty() && _alphaKeys.empty(); }

    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
    GradientMode _mode = GradientMode::Blend;
};

void to_json(nlohmann::json& j, const GradientColorKey& k);
void from_json(const nlohmann::json& j, GradientColorKey& k);
void to_json(nlohmann::json& j, const GradientAlphaKey& k);
void from_json(const nlohmann::json& j, GradientAlphaKey& k);
void to_json(nlohmann::json& j, const Gradient& g);
void from_json(const nlohmann::json& j, Gradient& g);

} // namespace platform
