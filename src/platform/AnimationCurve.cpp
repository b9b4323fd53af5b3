/*
 * Builds, evaluates and reads or writes curves made of timed keys. Evaluate finds the two keys
 * around a time by binary search, so the constructor and AddKey both keep the keys sorted, and
 * reading from JSON goes through that constructor. The factories shape a curve purely by the
 * tangents they give its keys.
 */
#include "platform/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero in the slope, so the curve becomes a single key with the
    // start value.
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // From (0, 0) to (2, 6) the slope is 3. With that slope on both inner tangents the cubic
    // reduces to a straight line; the outer tangents are not used.
    return AnimationCurve{Keyframe(timeStart, valueStart, 0, slope), Keyframe(timeEnd, valueEnd, slope, 0)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    // The tangents default to 0. From 0 to 1, a quarter of the way gives 0.15625 and half gives
    // 0.5.
    return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

std::size_t AnimationCurve::AddKey(const Keyframe& key) {
    // upper_bound places the key after those of equal time, as the constructor's stable sort
    // would: adding time 1 to 0, 1, 1, 2 returns index 3.
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    auto index = static_cast<std::size_t>(at - _keys.begin());
    _keys.insert(at, key);
    return index;
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    const Keyframe& first = _keys.front();
    const Keyframe& last = _keys.back();
    // Written so that a NaN time reads as the start rather than poisoning the result.
    if (!(time > first.time)) return first.value;
    if (time >= last.time) return last.value;

    // The time now lies strictly between the first and last keys, so `next` is neither the
    // beginning nor the end. k0.time <= time < k1.time holds, which makes dt positive. Where two
    // keys share a time, that time reads from the later one.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float dt = k1.time - k0.time;
    // An infinite tangent is the engine's "constant" (stepped) segment.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    float s = (time - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    // Weights of the two values and two tangents. At s = 0.5 they are 0.5, 0.125, 0.5 and -0.125.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time, while s runs from 0 to 1 over the segment; multiplying
    // by dt converts them.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

void to_json(nlohmann::json& j, const Keyframe& k) {
    j = {{"time", k.time}, {"value", k.value}, {"inTangent", k.inTangent}, {"outTangent", k.outTangent}};
}

void from_json(const nlohmann::json& j, Keyframe& k) {
    // at() throws when the time or value is missing; only the tangents have defaults.
    j.at("time").get_to(k.time);
    j.at("value").get_to(k.value);
    k.inTangent = j.value("inTangent", 0.0f);
    k.outTangent = j.value("outTangent", 0.0f);
    // A NaN time would break the ordering that the sort and the searches depend on.
    if (!std::isfinite(k.time))
        throw nlohmann::json::other_error::create(501, "keyframe time must be a finite number", &j);
}

void to_json(nlohmann::json& j, const AnimationCurve& c) { j = {{"keys", c.Keys()}}; }

void from_json(const nlohmann::json& j, AnimationCurve& c) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "animation curve must be an object with \"keys\"", &j);
    std::vector<Keyframe> keys;
    // An object without "keys" gives the empty curve.
    if (auto it = j.find("keys"); it != j.end()) it->get_to(keys);
    c = AnimationCurve(std::move(keys));
}

} // namespace platform
