/*
 * Turns drawing calls given in canvas pixels into plain numbers and strings and hands them to the
 * page's script, which paints them. BeginFrame comes first, because its letterbox scale decides
 * how limits are rounded, how wide soft edges are and which radii or texts are too small to draw.
 * PushClip and PopClip keep a count of empty clips that the shape, sprite and text methods check
 * before doing any work. Reach predicts what a recorded command may paint and repeats the text
 * layout and line placement of DrawText, so the two must change together.
 */
#include "platform/web/WebRenderTarget.h"

#include "platform/ui/DrawList.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Sprites.h"

namespace platform {

// clang-format off
EM_JS(void, sw_begin_frame, (double scale, double ox, double oy), { SumweaveWeb.beginFrame(scale, ox, oy); });
EM_JS(void, sw_end_frame, (), { SumweaveWeb.endFrame(); });
EM_JS(void, sw_limit_frame, (double x, double y, double w, double h), { SumweaveWeb.limitFrame(x, y, w, h); });
EM_JS(void, sw_clear, (double r, double g, double b, double a), { SumweaveWeb.clear(r, g, b, a); });
EM_JS(void, sw_push_clip, (double x, double y, double w, double h), { SumweaveWeb.pushClip(x, y, w, h); });
EM_JS(void, sw_pop_clip, (), { SumweaveWeb.popClip(); });
// `stops` is a byte address, so it is shifted right by 2 to index the float heap. `count` is in
// colours of four floats: 3 colours read 12 floats. The subarray is a view of the caller's memory,
// good only during the call.
EM_JS(void, sw_fill_shape, (double cx, double cy, double w, double h, double rotation, double radius,
                            double r, double g, double b, double a, const float* stops, int count), {
    var s = count > 0 ? HEAPF32.subarray(stops >> 2, (stops >> 2) + 4 * count) : null;
    SumweaveWeb.fillShape(cx, cy, w, h, rotation, radius, r, g, b, a, s, count);
});
EM_JS(void, sw_stroke_band, (double cx, double cy, double w, double h, double rotation, double radius,
                             double thickness, double r, double g, double b, double a), {
    SumweaveWeb.strokeBand(cx, cy, w, h, rotation, radius, thickness, r, g, b, a);
});
EM_JS(void, sw_fill_circle, (double cx, double cy, double radius, double r, double g, double b, double a), {
    SumweaveWeb.fillCircle(cx, cy, radius, r, g, b, a);
});
EM_JS(int, sw_sprite_state, (const char* name), { return SumweaveWeb.spriteState(UTF8ToString(name)); });
EM_JS(int, sw_sprite_size, (const char* name, int axis), { return SumweaveWeb.spriteSize(UTF8ToString(name))[axis]; });
// `grid` holds four runs of n floats: x edges, y edges, u edges, v edges. A sliced sprite has n =
// 4, so 16 floats.
EM_JS(void, sw_draw_sprite, (const char* name, double cx, double cy, double rotation, double r, double g, double b,
                             double a, const float* grid, int n), {
    var f = HEAPF32.subarray(grid >> 2, (grid >> 2) + 4 * n);
    SumweaveWeb.drawSprite(UTF8ToString(name), cx, cy, rotation, r, g, b, a,
                           f.subarray(0, n), f.subarray(n, 2 * n), f.subarray(2 * n, 3 * n), f.subarray(3 * n, 4 * n), n);
});
EM_JS(void, sw_draw_text, (const char* text, const char* family, int bold, double size, double cx, double cy,
                           double rotation, double x, double y, double r, double g, double b, double a), {
    SumweaveWeb.drawText(UTF8ToString(text), UTF8ToString(family), bold !== 0, size, cx, cy, rotation, x, y, r, g, b, a);
});
// clang-format on

namespace {
// NaN is tested first because clamp would return it unchanged.
float Unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
} // namespace

// Dropping leftover clip state keeps an unmatched PushClip in one frame from silencing the next.
void WebRenderTarget::BeginFrame(const Letterbox& letterbox) {
    _letterbox = letterbox;
    _clipEmpty.clear();
    _emptyClips = 0;
    sw_begin_frame(letterbox.scale, letterbox.offset.x, letterbox.offset.y);
}

void WebRenderTarget::EndFrame() { sw_end_frame(); }

// Rounds outwards in output pixels, then converts back. With scale 0.5 and offset 10, canvas x 3
// to 8 is output 11.5 to 14, widened to 11 to 14, which is canvas 2 to 8. The scale must not be 0,
// as it is divided by.
void WebRenderTarget::LimitTo(const Rect& r) {
    const float s = _letterbox.scale, ox = _letterbox.offset.x, oy = _letterbox.offset.y;
    const float x0 = std::floor(ox + r.xMin() * s), y0 = std::floor(oy + r.yMin() * s);
    const float x1 = std::ceil(ox + r.xMax() * s), y1 = std::ceil(oy + r.yMax() * s);
    sw_limit_frame((x0 - ox) / s, (y0 - oy) / s, (x1 - x0) / s, (y1 - y0) / s);
}

// Leans towards too large, since a rectangle that is too small would leave stale pixels behind. At
// scale 0.5 the soft margin is 2 / 0.5 + 1 = 5 canvas pixels; the 0.01 floor keeps it finite.
Rect WebRenderTarget::Reach(const DrawCommand& c) const {
    // Two output pixels of soft edge, in canvas pixels, and a little more.
    const float soft = 2 / std::max(_letterbox.scale, 0.01f) + 1;
    switch (c.kind) {
    case DrawCommand::Kind::Clear:
    case DrawCommand::Kind::PushClip:
    case DrawCommand::Kind::PopClip: return {};
    case DrawCommand::Kind::Circle: {
        // A circle's command carries its radius, not its diameter, in size.x.
        const float r = std::fabs(c.box.size.x) + soft;
        return {c.box.center.x - r, c.box.center.y - r, 2 * r, 2 * r};
    }
    case DrawCommand::Kind::Text: {
        const TextBlock block = TextBlock::LayOut(_measurer, c.name, c.box, c.style, c.style.size);
        // The line extents worked out below run along the box's own axes, so they hold only for an
        // unturned box, and they need at least one visible line because visible - 1 is used as an
        // index.
        if (c.box.rotation != 0 || block.visible == 0) return c.box.Inflated(c.style.size + soft).Bounds();
        const float hw = std::fabs(c.box.size.x) / 2;
        float left = -hw, right = hw;
        // Starts from the box and grows for lines wider than it. A centred line of 140 in a box of
        // 100 starts at -50 + (100 - 140) * 1 / 2 = -70 and ends at 70.
        for (std::size_t k = 0; k < block.visible; ++k) {
            const float tw = _measurer.Width(block.lines[k], c.style.font, c.style.size, c.style.bold);
            const float x0 = -hw + (2 * hw - tw) * static_cast<float>(HorizontalPart(c.style.alignment)) / 2;
            left = std::min(left, x0);
            right = std::max(right, x0 + tw);
        }
        const float top = std::min(-std::fabs(c.box.size.y) / 2, block.LineMiddle(0) - block.lineHeight / 2);
        const float bottom =
            std::max(std::fabs(c.box.size.y) / 2, block.LineMiddle(block.visible - 1) + block.lineHeight / 2);
        // Glyphs may reach past their advance and line box (italics, accents): half the size more.
        const float more = c.style.size / 2 + soft;
        return {c.box.center.x + left - more, c.box.center.y + top - more, right - left + 2 * more,
                bottom - top + 2 * more};
    }
    default: return c.box.Inflated(c.thickness + soft).Bounds();
    }
}

void WebRenderTarget::Clear(Color c) { sw_clear(Unit(c.r), Unit(c.g), Unit(c.b), Unit(c.a)); }

void WebRenderTarget::FillShape(const PixelBox& box, float radius, const Paint& paint) {
    // Written as a negated test so that a NaN size is dropped too; negative sizes pass.
    if (Clipped() || !(std::fabs(box.size.x) > 0 && std::fabs(box.size.y) > 0)) return;
    // Radii under one output pixel draw as sharp corners, as on the desktop.
    float r = radius * _letterbox.scale < 1 ? 0 : radius;
    std::vector<float> stops;
    stops.reserve(paint.gradient.size() * 4);
    for (const Color& c : paint.gradient) stops.insert(stops.end(), {Unit(c.r), Unit(c.g), Unit(c.b), Unit(c.a)});
    const Color& c = paint.color;
    sw_fill_shape(box.center.x, box.center.y, box.size.x, box.size.y, box.rotation, r, Unit(c.r), Unit(c.g), Unit(c.b),
                  Unit(c.a), stops.data(), static_cast<int>(paint.gradient.size()));
}

void WebRenderTarget::FillRect(const PixelBox& box, const Paint& paint) { FillShape(box, 0, paint); }

void WebRenderTarget::FillRoundedRect(const PixelBox& box, float radius, const Paint& paint) {
    // With 0 as the first argument, max also turns a NaN radius into 0.
    FillShape(box, std::max(0.0f, radius), paint);
}

void WebRenderTarget::FillCircle(Vector2 center, float radius, Color c) {
    if (Clipped() || !(radius > 0)) return;
    sw_fill_circle(center.x, center.y, radius, Unit(c.r), Unit(c.g), Unit(c.b), Unit(c.a));
}

void WebRenderTarget::StrokeRect(const PixelBox& box, float radius, float thickness, Color c) {
    // Unlike fills, outlines drop negative sizes but let a size of zero through.
    if (Clipped() || !(thickness > 0) || box.size.x < 0 || box.size.y < 0) return;
    float r = std::max(0.0f, radius);
    if (r * _letterbox.scale < 1) r = 0;
    sw_stroke_band(box.center.x, box.center.y, box.size.x, box.size.y, box.rotation, r, thickness, Unit(c.r), Unit(c.g),
                   Unit(c.b), Unit(c.a));
}

void WebRenderTarget::DrawSprite(const std::string& sprite, const PixelBox& box, Color tint, const SpriteOptions& options) {
    if (Clipped()) return;
    int state = sw_sprite_state(sprite.c_str());
    if (state == 0) return; // still being decoded: it shows from a later frame on
    if (state < 0) {
        // The sprite table reports a file it does not list; this reports what
        // it lets through but the browser cannot decode.
        bool listed = Engine::TryCurrent() ? Sprites::Find(sprite) != nullptr : true;
        // Without a current engine the table cannot be asked, so the sprite counts as listed. The
        // set's insert succeeds once per name, which keeps the error from repeating each frame.
        if (listed && _reportedSprites.insert(sprite).second)
            Log::Error("Sprite '" + sprite + "' cannot be read from " +
                       (Assets::DataDir() / "Sprites" / (sprite + ".png")).string() + "; drawing a plain shape.");
        FillRect(box, Paint{tint, {}});
        return;
    }
    const float hw = std::fabs(box.size.x) / 2, hh = std::fabs(box.size.y) / 2;
    if (!(hw > 0 && hh > 0)) return;
    const Rect& uv = options.uv;
    float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    // Edges are relative to the box's centre, before rotation. Two per axis make one cell, the
    // unsliced case.
    std::vector<float> xs{-hw, hw}, ys{-hh, hh}, us{u0, u1}, vs{v0, v1};
    const float w = static_cast<float>(sw_sprite_size(sprite.c_str(), 0));
    const float h = static_cast<float>(sw_sprite_size(sprite.c_str(), 1));
    if (options.Sliced() && w > 0 && h > 0) {
        const auto& src = options.sliceSource; // left, top, right, bottom
        std::array<float, 4> dst;
        for (int i = 0; i < 4; ++i) dst[i] = std::max(0.0f, options.sliceDest[i]);
        // Corners that do not fit the box shrink together.
        if (dst[0] + dst[2] > 2 * hw) {
            // Borders of 40 and 40 in a box 60 wide give k = 0.75, so each becomes 30 and the
            // middle column has no width.
            float k = 2 * hw / (dst[0] + dst[2]);
            dst[0] *= k;
            dst[2] *= k;
        }
        if (dst[1] + dst[3] > 2 * hh) {
            float k = 2 * hh / (dst[1] + dst[3]);
            dst[1] *= k;
            dst[3] *= k;
        }
        xs = {-hw, -hw + dst[0], hw - dst[2], hw};
        ys = {-hh, -hh + dst[1], hh - dst[3], hh};
        // Source borders are in pixels of the whole image, hence the division by its size: 16 of
        // 64 puts the inner edge 0.25 inside u0. This is why slicing needs w and h above 0.
        us = {u0, u0 + src[0] / w, u1 - src[2] / w, u1};
        vs = {v0, v0 + src[1] / h, v1 - src[3] / h, v1};
    }
    std::vector<float> grid;
    // The order must match how sw_draw_sprite splits the grid, and all four lists must have the
    // length of xs.
    for (const auto* edges : {&xs, &ys, &us, &vs}) grid.insert(grid.end(), edges->begin(), edges->end());
    sw_draw_sprite(sprite.c_str(), box.center.x, box.center.y, box.rotation, Unit(tint.r), Unit(tint.g), Unit(tint.b),
                   Unit(tint.a), grid.data(), static_cast<int>(xs.size()));
}

void WebRenderTarget::DrawText(const std::string& utf8, const PixelBox& box, const TextStyle& style, Color color) {
    if (Clipped() || utf8.empty() || color.a <= 0 || !(style.size > 0)) return;
    // Text under one output pixel high is skipped before the cost of layout.
    if (style.size * _letterbox.scale < 1) return;
    const std::string& family = WebFonts::Family(style.font);
    const TextBlock block = TextBlock::LayOut(_measurer, utf8, box, style, style.size);
    const auto& lines = block.lines;
    const float hw = std::fabs(box.size.x) / 2;
    for (std::size_t k = 0; k < block.visible; ++k) {
        // An empty line draws nothing but keeps its place, as LineMiddle goes by the line's index.
        if (lines[k].empty()) continue;
        float tw = _measurer.Width(lines[k], style.font, style.size, style.bold);
        float x0 = -hw + (2 * hw - tw) * static_cast<float>(HorizontalPart(style.alignment)) / 2;
        float y = block.LineMiddle(k);
        sw_draw_text(lines[k].c_str(), family.c_str(), style.bold ? 1 : 0, style.size, box.center.x, box.center.y,
                     box.rotation, x0, y, Unit(color.r), Unit(color.g), Unit(color.b), Unit(color.a));
    }
}

void WebRenderTarget::PushClip(const Rect& canvasRect) {
    bool empty = !(canvasRect.width > 0 && canvasRect.height > 0);
    // Each clip's emptiness is remembered so PopClip can undo the count. A non-empty clip nested
    // in an empty one therefore still draws nothing. The page gets empty clips as well, keeping
    // its pushes and pops paired.
    _clipEmpty.push_back(empty);
    if (empty) ++_emptyClips;
    sw_push_clip(canvasRect.x, canvasRect.y, canvasRect.width, canvasRect.height);
}

void WebRenderTarget::PopClip() {
    // A pop without a push is ignored and never reaches the page.
    if (_clipEmpty.empty()) return;
    if (_clipEmpty.back()) --_emptyClips;
    _clipEmpty.pop_back();
    sw_pop_clip();
}

} // namespace platform
