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

    // Applies `o` first, then this.
    Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }

    Vector3 Rotate(Vector3 v) const {
        // v' = q v q*, expanded.
        Vector3 u{x, y, z};
        Vector3 t = Cross(u, v) * 2.0f;
        return v + t * w + Cross(u, t);
    }

private:
    static Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
};

} // namespace platform
