/*
 * Plain value types with public fields, cheap to copy and mostly usable in constant expressions.
 * Arithmetic returns new values, except +=, which changes its left side. Equality compares field
 * by field and exactly, floats included, so results of float arithmetic may need a tolerance at
 * the call site. Vector2Int can also be a key: it has an ordering for sorted maps and, at the end,
 * a std::hash specialization for unordered ones.
 */
#pragma once
// Small value types shared by every layer: grid coordinates, 2D/3D vectors,
// colours and rectangles. Floats are 32-bit, as the game's arithmetic is.
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>

#include <nlohmann/json.hpp>

namespace platform {

struct Vector2Int {
    int x = 0;
    int y = 0;
    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    constexpr bool operator==(const Vector2Int&) const = default;
    // Results must fit in int, as signed overflow is undefined.
    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2Int operator*(int k) const { return {x * k, y * k}; }
    // Ordered by row then column, so maps of coordinates walk in board order.
    constexpr bool operator<(const Vector2Int& o) const { return y != o.y ? y < o.y : x < o.x; }
};

// An integer 3D vector; stored value objects keep one (the board itself is 2D).
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;
    constexpr Vector3Int() = default;
    // With z left out, a 2D coordinate equals another built with z = 0.
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr bool operator==(const Vector3Int&) const = default;
};

struct Vector2 {
    float x = 0;
    float y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr bool operator==(const Vector2&) const = default;
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float k) const { return {x * k, y * k}; }
    // There is no check for a zero divisor: on IEEE floats the fields become infinite or NaN.
    constexpr Vector2 operator/(float k) const { return {x / k, y / k}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    // t isn't clamped, so values outside 0 to 1 extrapolate: from 0 to 10, a t of 1.5 gives 15.
    // Color::Lerp differs in this.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Deliberately not explicit: a Vector2 can be passed wherever a Vector3 is expected and gets z
    // = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
    constexpr Vector3 operator/(float k) const { return {x / k, y / k, z / k}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector2 XY() const { return {x, y}; }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

// Channels run from 0 to 1 by convention, but the constructor doesn't enforce it; ToHex clamps
// when writing. A default colour is opaque black, not transparent.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // t is clamped first, so the result never overshoots either end colour. Alpha is blended like
    // the other channels, without premultiplying.
    static Color Lerp(Color a, Color b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // "#RRGGBB" or "#RRGGBBAA"; false when the text is not such a colour.
    static bool TryParseHex(const std::string& text, Color& out);
    // Writes the eight-digit form, alpha included, in upper case; TryParseHex reads it back to
    // within the rounding to 255 steps.
    std::string ToHex() const;
};

// An axis-aligned rectangle: (x, y) is the minimum corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // is in both. A zero-sized rectangle still contains its own corner, while a negative width or
    // height contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    // The smallest rectangle holding every point (none: an empty rectangle at the origin).
    template <typename Points>
    static Rect Enclosing(const Points& points) {
        // Works with any range whose elements have x and y.
        auto it = std::begin(points);
        if (it == std::end(points)) return {};
        // Seeded from the first point rather than from 0, which would wrongly pull the origin into
        // the result. Points (1, 5) and (4, 2) give corner (1, 2), width 3 and height 3; a single
        // point gives zero size.
        float x0 = it->x, x1 = it->x, y0 = it->y, y1 = it->y;
        for (; it != std::end(points); ++it) {
            x0 = it->x < x0 ? it->x : x0;
            x1 = it->x > x1 ? it->x : x1;
            y0 = it->y < y0 ? it->y : y0;
            y1 = it->y > y1 ? it->y : y1;
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// JSON forms: {"x":..,"y":..} for vectors; colours as {"r","g","b","a"} or a hex string.
void to_json(nlohmann::json& j, const Vector2Int& v);
// nlohmann finds these pairs by argument-dependent lookup, so they must stay in the same namespace
// as the types.
void from_json(const nlohmann::json& j, Vector2Int& v);
void to_json(nlohmann::json& j, const Vector3Int& v);
void from_json(const nlohmann::json& j, Vector3Int& v);
void to_json(nlohmann::json& j, const Vector2& v);
void from_json(const nlohmann::json& j, Vector2& v);
void to_json(nlohmann::json& j, const Vector3& v);
void from_json(const nlohmann::json& j, Vector3& v);
void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);

} // namespace platform

template <>
struct std::hash<platform::Vector2Int> {
    std::size_t operator()(const platform::Vector2Int& v) const noexcept {
        // Packs x into the upper 32 bits and y into the lower, so different coordinates give
        // different 64-bit keys. Going through uint32_t stops a negative y from sign-extending
        // over x: (1, -1) becomes 0x00000001FFFFFFFF.
        return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(static_cast<std::uint32_t>(v.x)) << 32) |
                                          static_cast<std::uint32_t>(v.y));
    }
};
