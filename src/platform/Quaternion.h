#pragma once
// A rotation in 3D as a unit quaternion (x, y, z, w). Our transforms turn only
// about the view axis, but tweens hand full rotations to their callbacks, so
// the type carries the general case. Floats are 32-bit like every other type.
#include <cmath>

#include "platform/Types.h"

namespace platform {

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion Identity() { return {}; }

    // A turn of `degrees` about `axis` (any length; a zero axis gives no turn).
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        float length = axis.Magnitude();
        if (!(length > 0)) return Identity();
        float half = degrees * 0.5f * (3.14159265358979f / 180.0f);
        float s = std::sin(half) / length;
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
    }

    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    Quaternion Normalized() const {
        float length = std::sqrt(Dot(*this, *this));
        if (!(length > 0)) return Identity();
        return {x / length, y / length, z / length, w / length};
    }

    // Component-wise interpolation along the shorter arc, normalised: the cheap
    // blend tweens use. t is clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
        float u = 1 - t;
        return Quaternion{a.x * u + b.x * sign * t, a.y * u + b.y * sign * t, a.z * u + b.z * sign * t,
                          a.w * u + b.w * sign * t}
            .Normalized();
    }
};

} // namespace platform
