#pragma once
// A keyframed float curve, as the engine's animation system keeps them: each key
// has a time, a value and the slopes with which the curve enters and leaves it.
// Between two keys the curve is the cubic Hermite spline of their values and
// tangents; before the first key and after the last it holds that key's value.
// A curve with no keys is "no curve" and evaluates to 0.
//
// Tweens sweep a curve from FirstKeyTime() to LastKeyTime().
//
// JSON form: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...]};
// tangents may be left out (0). Keys are kept sorted by time.
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_, float inTangent_ = 0, float outTangent_ = 0)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time (keys of equal time keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: starts and ends slowly.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return _keys; }
    // Inserts the key at its place in time order; returns its index.
    std::size_t AddKey(const Keyframe& key);
    std::size_t Length() const { return _keys.size(); }
    bool Empty() const { return _keys.empty(); }
    // 0 for a curve with no keys.
    float FirstKeyTime() const { return _keys.empty() ? 0.0f : _keys.front().time; }
    float LastKeyTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> _keys;
};

void to_json(nlohmann::json& j, const Keyframe& k);
void from_json(const nlohmann::json& j, Keyframe& k);
void to_json(nlohmann::json& j, const AnimationCurve& c);
void from_json(const nlohmann::json& j, AnimationCurve& c);

} // namespace platform
