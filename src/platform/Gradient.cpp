/*
 * Evaluates a gradient by looking up its colour keys and alpha keys separately at one clamped
 * time, and converts gradients to and from JSON. Both lookups share one key search, which needs a
 * non-empty list sorted by time. SetKeys establishes that order for the constructor and the JSON
 * reader alike, and Evaluate checks for emptiness before each search.
 */
#include "platform/Gradient.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
float Clamp01(float t) {
    if (!(t > 0)) return 0;  // NaN reads as the start
    return t > 1 ? 1 : t;
}

// Shared by colour and alpha keys: `Sample(key)` gives what to interpolate.
template <typename Key, typename Value, typename Sample, typename Mix>
Value EvaluateKeys(const std::vector<Key>& keys, float t, GradientMode mode, Sample sample, Mix mix) {
    // These end checks also guard the search below: past them the first key lies before t and the
    // last after it, so `next` is neither begin nor end.
    if (t <= keys.front().time) return sample(keys.front());
    if (t >= keys.back().time) return sample(keys.back());
    auto next = std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, float v) { return k.time < v; });
    // An exact hit returns here in Blend mode too, so of several inner keys sharing that time the
    // first wins.
    if (mode == GradientMode::Fixed || next->time == t) return sample(*next);
    const Key& k0 = *(next - 1);
    const Key& k1 = *next;
    // Here k0.time < t < k1.time, so the divisor is above zero. Keys at 0.2 and 0.6 with t = 0.3
    // give s = 0.1 / 0.4 = 0.25.
    float s = (t - k0.time) / (k1.time - k0.time);
    return mix(sample(k0), sample(k1), s);
}
} // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys, GradientMode mode)
    : _mode(mode) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::TwoColor(Color from, Color to) {
    return Gradient({{from, 0}, {to, 1}}, {{1, 0}, {1, 1}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    // Clamping must precede sorting: a NaN time would break the ordering the sort relies on. Times
    // such as 1 and 1.5 become equal and keep their given order.
    for (auto& k : colorKeys) k.time = Clamp01(k.time);
    for (auto& k : alphaKeys) k.time = Clamp01(k.time);
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    float t = Clamp01(time);
    Color result = Color::White();
    if (!_colorKeys.empty()) {
        result = EvaluateKeys<GradientColorKey, Color>(
            _colorKeys, t, _mode, [](const GradientColorKey& k) { return k.color; },
            [](Color a, Color b, float s) { return Color::Lerp(a, b, s); });
    }
    // Overwrites whatever alpha the colour keys carried, so it cannot leak through when there are
    // no alpha keys.
    result.a = 1;
    if (!_alphaKeys.empty()) {
        result.a = EvaluateKeys<GradientAlphaKey, float>(
            _alphaKeys, t, _mode, [](const GradientAlphaKey& k) { return k.alpha; },
            [](float a, float b, float s) { return a + (b - a) * s; });
    }
    return result;
}

void to_json(nlohmann::json& j, const GradientColorKey& k) {
    nlohmann::json color = k.color;
    // Erasing by key needs Color to serialize as a JSON object.
    color.erase("a");
    j = {{"color", std::move(color)}, {"time", k.time}};
}

void from_json(const nlohmann::json& j, GradientColorKey& k) {
    j.at("color").get_to(k.color);
    k.color.a = 1;
    j.at("time").get_to(k.time);
}

void to_json(nlohmann::json& j, const GradientAlphaKey& k) { j = {{"alpha", k.alpha}, {"time", k.time}}; }

void from_json(const nlohmann::json& j, GradientAlphaKey& k) {
    j.at("alpha").get_to(k.alpha);
    j.at("time").get_to(k.time);
}

void to_json(nlohmann::json& j, const Gradient& g) {
    j = {{"mode", g.Mode() == GradientMode::Fixed ? "Fixed" : "Blend"},
         {"colorKeys", g.ColorKeys()},
         {"alphaKeys", g.AlphaKeys()}};
}

void from_json(const nlohmann::json& j, Gradient& g) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "gradient must be an object", &j);
    GradientMode mode = GradientMode::Blend;
    // A missing mode means Blend, but an unrecognised one throws.
    if (auto it = j.find("mode"); it != j.end()) {
        if (it->is_string() && *it == "Blend") mode = GradientMode::Blend;
        else if (it->is_string() && *it == "Fixed") mode = GradientMode::Fixed;
        else if (it->is_number_integer() && (*it == 0 || *it == 1)) mode = static_cast<GradientMode>(it->get<int>());
        else throw nlohmann::json::type_error::create(302, "gradient mode must be \"Blend\" or \"Fixed\"", &*it);
    }
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    if (auto it = j.find("colorKeys"); it != j.end()) it->get_to(colorKeys);
    if (auto it = j.find("alphaKeys"); it != j.end()) it->get_to(alphaKeys);
    // Assigned last, so a throw while parsing leaves `g` unchanged.
    g = Gradient(std::move(colorKeys), std::move(alphaKeys), mode);
}

} // namespace platform
