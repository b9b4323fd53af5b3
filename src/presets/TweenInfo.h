#pragma once
// A tween description read from the tween presets: the curve a tween follows,
// swept from its first key to its last key, and the duration of that sweep in
// seconds. The empty value (a handle's usual default) is "no curve" (a curve
// with no keys) and time 0.
//
// JSON form: {"curve": {"keys": [...]}, "time": 0.35}.
#include <nlohmann/json.hpp>

#include "platform/AnimationCurve.h"

namespace Tovak::Presets {

struct TweenInfo {
    platform::AnimationCurve curve;
    float time = 0;

    bool HasCurve() const { return !curve.Empty(); }
    bool operator==(const TweenInfo&) const = default;
};

void to_json(nlohmann::json& j, const TweenInfo& info);
void from_json(const nlohmann::json& j, TweenInfo& info);

} // namespace Tovak::Presets
