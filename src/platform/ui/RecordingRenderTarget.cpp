/*
 * Stores each drawing call as a DrawCall in the order received, instead of drawing it. BeginObject
 * sets the name and path that the following calls are tagged with, so it has to come before an
 * object's own calls. Clears and clip changes belong to no object and wipe that tag, so a later
 * draw stays untagged until the next BeginObject. The list can then be filtered by name, reduced
 * to a drawing order or written as JSON.
 */
#include "platform/ui/RecordingRenderTarget.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

namespace platform {

const char* ToString(DrawKind kind) {
    switch (kind) {
    case DrawKind::Clear: return "clear";
    case DrawKind::FillRect: return "rect";
    case DrawKind::FillRoundedRect: return "roundedRect";
    case DrawKind::StrokeRect: return "stroke";
    case DrawKind::Sprite: return "sprite";
    case DrawKind::Text: return "text";
    case DrawKind::Circle: return "circle";
    case DrawKind::PushClip: return "pushClip";
    case DrawKind::PopClip: return "popClip";
    }
    // Reached only by a value outside the enum.
    return "?";
}

// Copies the strings, so the records stay valid after the object is renamed or destroyed.
void RecordingRenderTarget::BeginObject(const GameObject& object) {
    _object = object.Name();
    _path = object.Path();
}

// The reference points into the vector and holds only until the next Add, which may move the
// storage; callers fill in their fields at once.
DrawCall& RecordingRenderTarget::Add(DrawKind kind) {
    DrawCall call{};
    call.kind = kind;
    call.object = _object;
    call.path = _path;
    _calls.push_back(std::move(call));
    return _calls.back();
}

void RecordingRenderTarget::Clear(Color color) {
    _object.clear();
    _path.clear();
    Add(DrawKind::Clear).color = color;
}

void RecordingRenderTarget::FillRect(const PixelBox& box, const Paint& paint) {
    auto& c = Add(DrawKind::FillRect);
    c.box = box;
    c.color = paint.color;
    c.gradient = paint.gradient;
}

void RecordingRenderTarget::FillRoundedRect(const PixelBox& box, float radius, const Paint& paint) {
    auto& c = Add(DrawKind::FillRoundedRect);
    c.box = box;
    c.radius = radius;
    c.color = paint.color;
    c.gradient = paint.gradient;
}

void RecordingRenderTarget::StrokeRect(const PixelBox& box, float radius, float thickness, Color color) {
    auto& c = Add(DrawKind::StrokeRect);
    c.box = box;
    c.radius = radius;
    c.thickness = thickness;
    c.color = color;
}

void RecordingRenderTarget::DrawSprite(const std::string& sprite, const PixelBox& box, Color tint,
                                       const SpriteOptions& options) {
    auto& c = Add(DrawKind::Sprite);
    c.name = sprite;
    c.box = box;
    c.color = tint;
    c.sprite = options;
}

void RecordingRenderTarget::DrawText(const std::string& utf8, const PixelBox& box, const TextStyle& style, Color color) {
    auto& c = Add(DrawKind::Text);
    c.name = utf8;
    c.box = box;
    c.style = style;
    c.color = color;
}

void RecordingRenderTarget::FillCircle(Vector2 center, float radius, Color color) {
    auto& c = Add(DrawKind::Circle);
    // Kept as an unrotated box of the diameter, so circles report a centre and size as the other
    // shapes do: radius 5 gives 10 by 10.
    c.box = {center, {2 * radius, 2 * radius}, 0};
    c.radius = radius;
    c.color = color;
}

void RecordingRenderTarget::PushClip(const Rect& rect) {
    _object.clear();
    _path.clear();
    Add(DrawKind::PushClip).clip = rect;
}

void RecordingRenderTarget::PopClip() {
    _object.clear();
    _path.clear();
    Add(DrawKind::PopClip);
}

// Matches the name, not the path, so objects sharing a name are returned together, as copies that
// outlive Reset.
std::vector<DrawCall> RecordingRenderTarget::CallsFor(const std::string& objectName) const {
    std::vector<DrawCall> out;
    for (auto& c : _calls)
        if (c.object == objectName) out.push_back(c);
    return out;
}

// An empty path marks clears, clips and untagged draws, which are left out. Names are compared, so
// calls for B, A, A, B give B, A, and two objects of one name appear once.
std::vector<std::string> RecordingRenderTarget::ObjectOrder() const {
    std::vector<std::string> out;
    for (auto& c : _calls)
        if (!c.path.empty() && (out.empty() || out.back() != c.object) &&
            std::find(out.begin(), out.end(), c.object) == out.end())
            out.push_back(c.object);
    return out;
}

// Drops the tag too, so a new recording doesn't start under the last object's name.
void RecordingRenderTarget::Reset() {
    _calls.clear();
    _object.clear();
    _path.clear();
}

namespace {
// Built in place: converting a string to JSON trips a false array-bounds
// warning of this compiler when JSON diagnostics are on.
nlohmann::json Str(const std::string& text) {
    nlohmann::json j(nlohmann::json::value_t::string);
    j.get_ref<std::string&>() = text;
    return j;
}
} // namespace

nlohmann::json RecordingRenderTarget::ToJson() const {
    // Two decimals keep the dump short and steady against tiny float differences: 12.346 becomes
    // 12.35.
    auto round = [](float v) { return std::round(v * 100) / 100; };
    nlohmann::json out = nlohmann::json::array();
    for (auto& c : _calls) {
        nlohmann::json j = nlohmann::json::object();
        j["kind"] = Str(ToString(c.kind));
        // Here "object" holds the full path, which tells apart objects of the same name where
        // their paths differ.
        if (!c.path.empty()) j["object"] = Str(c.path);
        switch (c.kind) {
        case DrawKind::PopClip: break;
        case DrawKind::PushClip:
            j["rect"] = {round(c.clip.x), round(c.clip.y), round(c.clip.width), round(c.clip.height)};
            break;
        case DrawKind::Clear: j["color"] = Str(c.color.ToHex()); break;
        // Shapes, sprites and text share these fields; rotation, radius, thickness and gradient
        // are written only when set, so a missing key means zero or empty.
        default:
            j["center"] = {round(c.box.center.x), round(c.box.center.y)};
            j["size"] = {round(c.box.size.x), round(c.box.size.y)};
            if (c.box.rotation != 0) j["rotation"] = round(c.box.rotation);
            j["color"] = Str(c.color.ToHex());
            // Left out for circles, whose size already gives the diameter.
            if (c.radius != 0 && c.kind != DrawKind::Circle) j["radius"] = round(c.radius);
            if (c.thickness != 0) j["thickness"] = round(c.thickness);
            if (!c.gradient.empty()) {
                j["gradient"] = nlohmann::json::array();
                for (auto& g : c.gradient) j["gradient"].push_back(Str(g.ToHex()));
            }
            if (c.kind == DrawKind::Sprite) j["sprite"] = Str(c.name);
            if (c.kind == DrawKind::Text) {
                j["text"] = Str(c.name);
                j["fontSize"] = round(c.style.size);
                if (!c.style.font.empty()) j["font"] = Str(c.style.font);
                if (c.style.bold) j["bold"] = true;
            }
        }
        out.push_back(std::move(j));
    }
    return out;
}

} // namespace platform
