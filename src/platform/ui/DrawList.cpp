/*
 * Records drawing calls as commands, compares them and plays them back. Each drawing method takes
 * a slot from Add and fills in the fields its kind uses; operator== and Replay read those same
 * fields, so the three must be changed together. Slots are reused from frame to frame, and the
 * count, not the vector's size, says how many belong to the current one. Between then finds the
 * stretch in which two recorded frames differ.
 */
#include "platform/ui/DrawList.h"

#include <algorithm>

namespace platform {

namespace {

// Values are compared exactly, so the smallest change counts. A field missing here would let two
// different calls pass as the same.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.font == b.font && a.size == b.size && a.bold == b.bold && a.alignment == b.alignment && a.wrap == b.wrap &&
           a.clip == b.clip && a.lineSpacing == b.lineSpacing;
}

bool SameSprite(const SpriteOptions& a, const SpriteOptions& b) {
    return a.uv == b.uv && a.sliceSource == b.sliceSource && a.sliceDest == b.sliceDest;
}

bool SameBox(const PixelBox& a, const PixelBox& b) {
    return a.center == b.center && a.size == b.size && a.rotation == b.rotation;
}

} // namespace

bool DrawCommand::operator==(const DrawCommand& other) const {
    // Only the fields written for this kind are compared. The others may still hold values from an
    // earlier command in the same slot, and comparing them would report changes that draw nothing
    // different.
    if (kind != other.kind) return false;
    switch (kind) {
    case Kind::Clear: return color == other.color;
    case Kind::FillRect: return SameBox(box, other.box) && color == other.color && gradient == other.gradient;
    case Kind::FillRoundedRect:
        return SameBox(box, other.box) && radius == other.radius && color == other.color && gradient == other.gradient;
    case Kind::StrokeRect:
        return SameBox(box, other.box) && radius == other.radius && thickness == other.thickness && color == other.color;
    case Kind::Sprite:
        return SameBox(box, other.box) && color == other.color && name == other.name && SameSprite(sprite, other.sprite);
    case Kind::Text:
        return SameBox(box, other.box) && color == other.color && name == other.name && SameStyle(style, other.style);
    case Kind::Circle: return SameBox(box, other.box) && color == other.color;
    case Kind::PushClip: return clip == other.clip;
    case Kind::PopClip: return true;
    }
    return false;
}

bool DrawList::operator==(const DrawList& other) const {
    if (_count != other._count) return false;
    for (std::size_t i = 0; i < _count; ++i)
        if (!(_commands[i] == other._commands[i])) return false;
    return true;
}

DrawCommand& DrawList::Add(DrawCommand::Kind kind) {
    // The vector grows only when every stored slot is in use; after Reset the old ones are handed
    // out again, their strings and gradients keeping their storage. The reference returned is good
    // only until the next Add, which may move the vector's contents.
    if (_count == _commands.size()) _commands.emplace_back();
    DrawCommand& c = _commands[_count++];
    c.kind = kind;
    return c;
}

void DrawList::Clear(Color color) { Add(DrawCommand::Kind::Clear).color = color; }

void DrawList::FillRect(const PixelBox& box, const Paint& paint) {
    auto& c = Add(DrawCommand::Kind::FillRect);
    c.box = box;
    c.color = paint.color;
    // Assigned even when empty, since the slot may hold the gradient of an earlier frame.
    c.gradient = paint.gradient;
}

void DrawList::FillRoundedRect(const PixelBox& box, float radius, const Paint& paint) {
    auto& c = Add(DrawCommand::Kind::FillRoundedRect);
    c.box = box;
    c.radius = radius;
    c.color = paint.color;
    c.gradient = paint.gradient;
}

void DrawList::StrokeRect(const PixelBox& box, float radius, float thickness, Color color) {
    auto& c = Add(DrawCommand::Kind::StrokeRect);
    c.box = box;
    c.radius = radius;
    c.thickness = thickness;
    c.color = color;
}

void DrawList::DrawSprite(const std::string& sprite, const PixelBox& box, Color tint, const SpriteOptions& options) {
    auto& c = Add(DrawCommand::Kind::Sprite);
    c.name = sprite;
    c.box = box;
    c.color = tint;
    c.sprite = options;
}

void DrawList::DrawText(const std::string& utf8, const PixelBox& box, const TextStyle& style, Color color) {
    auto& c = Add(DrawCommand::Kind::Text);
    c.name = utf8;
    c.box = box;
    c.style = style;
    c.color = color;
}

void DrawList::FillCircle(Vector2 center, float radius, Color color) {
    auto& c = Add(DrawCommand::Kind::Circle);
    // The box stands in for a circle: its size holds the radius, not the diameter, and Replay
    // reads it back from size.x.
    c.box = PixelBox{center, {radius, radius}, 0};
    c.color = color;
}

void DrawList::PushClip(const Rect& canvasRect) { Add(DrawCommand::Kind::PushClip).clip = canvasRect; }

void DrawList::PopClip() { Add(DrawCommand::Kind::PopClip); }

// The index is not checked and must be below Size(). A single call is drawn under whatever clips
// the target has at that moment, so replaying part of a list needs its clip calls as well.
void DrawList::Replay(std::size_t i, IRenderTarget& target) const {
    const DrawCommand& c = _commands[i];
    switch (c.kind) {
    case DrawCommand::Kind::Clear: target.Clear(c.color); break;
    case DrawCommand::Kind::FillRect: target.FillRect(c.box, Paint{c.color, c.gradient}); break;
    case DrawCommand::Kind::FillRoundedRect: target.FillRoundedRect(c.box, c.radius, Paint{c.color, c.gradient}); break;
    case DrawCommand::Kind::StrokeRect: target.StrokeRect(c.box, c.radius, c.thickness, c.color); break;
    case DrawCommand::Kind::Sprite: target.DrawSprite(c.name, c.box, c.color, c.sprite); break;
    case DrawCommand::Kind::Text: target.DrawText(c.name, c.box, c.style, c.color); break;
    case DrawCommand::Kind::Circle: target.FillCircle(c.box.center, c.box.size.x, c.color); break;
    case DrawCommand::Kind::PushClip: target.PushClip(c.clip); break;
    case DrawCommand::Kind::PopClip: target.PopClip(); break;
    }
}

void DrawList::Replay(IRenderTarget& target) const {
    for (std::size_t i = 0; i < _count; ++i) Replay(i, target);
}

// Counts equal calls from the front, then from the back. For A B C against A X C, first is 1 and
// tail is 1, leaving B and X as the difference.
DrawListChange DrawListChange::Between(const DrawList& before, const DrawList& after) {
    DrawListChange change;
    const std::size_t n = std::min(before.Size(), after.Size());
    while (change.first < n && before[change.first] == after[change.first]) ++change.first;
    // The tail may not reach into the calls already counted in front. For A B against A B B, first
    // is 2 and the limit is 0, so the added B stays in the difference instead of being matched
    // twice.
    while (change.tail < n - change.first &&
           before[before.Size() - 1 - change.tail] == after[after.Size() - 1 - change.tail])
        ++change.tail;
    return change;
}

} // namespace platform
