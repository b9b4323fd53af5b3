/*
 * Each update turns the object by speed times frame time, scaled by the z share of the axis.
 */
#include "tween/RotationAnim.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"

namespace Game {

namespace {

// Uniform on the sphere: z uniform in [-1, 1] and a uniform angle about z.
platform::Vector3 RandomOnUnitSphere() {
    const float z = platform::Random::Range(-1.0f, 1.0f);
    const float phi = platform::Random::Range(0.0f, 6.28318530718f);
    // The circle's radius at height z: z = 0.6 gives 0.8. The clamp keeps the root's argument from
    // going negative.
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

} // namespace

float RotationAnim::Speed() {
    if (!_rotationMag) {
        // The bounds may come in either order.
        const float low = std::min(_rotationRange.x, _rotationRange.y);
        const float high = std::max(_rotationRange.x, _rotationRange.y);
        _rotationMag = platform::Random::Range(low, high);
    }
    return *_rotationMag;
}

void RotationAnim::Awake() {
    if (_randomAxis) _axis = RandomOnUnitSphere();
}

void RotationAnim::Update() {
    const float length = _axis.Magnitude();
    // A zero axis has no direction, and dividing by its length would fail.
    if (!(length > 0)) return;
    const float degrees = Speed() * platform::Time::DeltaTime();
    // Axis (0, 3, 4) has length 5, so 45 degrees of spin shows as 36.
    Transform()->SetLocalRotation(Transform()->LocalRotation() + degrees * (_axis.z / length));
    if (Speed() != 0) platform::Engine::Current().WakeWithin(0);
}

} // namespace Game
