/*
 * Converts the value types to and from text: colours as hex strings, and vectors and colours as
 * JSON. Reading a colour from a JSON string goes through TryParseHex, so both routes accept the
 * same forms. A required key that is missing makes nlohmann's at() throw.
 */
#include "platform/Types.h"

#include <cstdio>

namespace platform {

bool Color::TryParseHex(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Alpha starts at 255, so the seven-character form is opaque.
    unsigned parts[4] = {0, 0, 0, 255};
    // Two digits per channel: length 7 gives 3 rounds, length 9 gives 4. "#FF8000" yields 255,
    // 128, 0.
    for (std::size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        unsigned value = 0;
        for (int k = 0; k < 2; ++k) {
            char c = text[1 + i * 2 + k];
            unsigned digit;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else return false;
            value = value * 16 + digit;
        }
        parts[i] = value;
    }
    // Written only after every digit has passed, so a failed parse leaves out unchanged.
    out = {parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f};
    return true;
}

std::string Color::ToHex() const {
    auto byte = [](float v) {
        // Clamping keeps each channel to two digits. 0.5 becomes 127.5, which rounds to 128 and
        // prints as 80.
        v = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<unsigned>(std::lround(v * 255.0f));
    };
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return buffer;
}

void to_json(nlohmann::json& j, const Vector2Int& v) { j = {{"x", v.x}, {"y", v.y}}; }
void from_json(const nlohmann::json& j, Vector2Int& v) {
    j.at("x").get_to(v.x);
    j.at("y").get_to(v.y);
}
void to_json(nlohmann::json& j, const Vector3Int& v) { j = {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
void from_json(const nlohmann::json& j, Vector3Int& v) {
    j.at("x").get_to(v.x);
    j.at("y").get_to(v.y);
    j.at("z").get_to(v.z);
}
void to_json(nlohmann::json& j, const Vector2& v) { j = {{"x", v.x}, {"y", v.y}}; }
void from_json(const nlohmann::json& j, Vector2& v) {
    j.at("x").get_to(v.x);
    j.at("y").get_to(v.y);
}
void to_json(nlohmann::json& j, const Vector3& v) { j = {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
void from_json(const nlohmann::json& j, Vector3& v) {
    j.at("x").get_to(v.x);
    j.at("y").get_to(v.y);
    // z is optional, so a stored 2D vector also loads, with z as 0.
    v.z = j.value("z", 0.0f);
}
void to_json(nlohmann::json& j, const Color& c) { j = {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }
void from_json(const nlohmann::json& j, Color& c) {
    if (j.is_string()) {
        if (!Color::TryParseHex(j.get<std::string>(), c))
            throw nlohmann::json::type_error::create(302, "colour must be \"#RRGGBB\" or \"#RRGGBBAA\"", &j);
        return;
    }
    j.at("r").get_to(c.r);
    j.at("g").get_to(c.g);
    j.at("b").get_to(c.b);
    // A missing alpha means opaque, matching the short hex form.
    c.a = j.value("a", 1.0f);
}

} // namespace platform
