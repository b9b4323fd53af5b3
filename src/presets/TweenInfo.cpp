/*
 * Converts tweens to and from JSON, throwing for anything but an object.
 */
#include "presets/TweenInfo.h"

namespace Tovak::Presets {

void to_json(nlohmann::json& j, const TweenInfo& info) { j = {{"curve", info.curve}, {"time", info.time}}; }

void from_json(const nlohmann::json& j, TweenInfo& info) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a tween must be an object with \"curve\" and \"time\"", &j);
    // Clears an earlier curve, so a missing or null "curve" reads as no curve.
    info.curve = platform::AnimationCurve();
    if (auto it = j.find("curve"); it != j.end() && !it->is_null()) it->get_to(info.curve);
    info.time = j.value("time", 0.0f);
}

} // namespace Tovak::Presets
