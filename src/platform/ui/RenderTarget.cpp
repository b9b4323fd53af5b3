/*
 * Places turned boxes and the lines of a label in canvas pixels. Corners, Bounds and Contains
 * share one pair of unit axes derived from the rotation, so outline and hit test agree. LayOut
 * gives a label's lines as offsets from the box's centre, leaving the turn to whoever draws them.
 */
#include "platform/ui/RenderTarget.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/Canvas.h"
#include "platform/ui/TextMeasurer.h"

namespace platform {

namespace {
struct Axes {
    Vector2 across; // the box's x axis on the canvas
    Vector2 down;   // the box's y axis (down) on the canvas
};
// Canvas y runs down, hence the minus sign: at 90 degrees across is (0, -1), so the box's right
// side points up on screen.
Axes AxesOf(float rotation) {
    float rad = rotation * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {{cs, -sn}, {sn, cs}};
}
} // namespace

std::array<Vector2, 4> PixelBox::Corners() const {
    Axes a = AxesOf(rotation);
    Vector2 hx = a.across * (size.x / 2), hy = a.down * (size.y / 2);
    return {center - hx - hy, center + hx - hy, center + hx + hy, center - hx + hy};
}

Rect PixelBox::Bounds() const { return Rect::Enclosing(Corners()); }

bool PixelBox::Contains(Vector2 p) const {
    Axes a = AxesOf(rotation);
    Vector2 d = p - center;
    // Dot products with the unit axes undo the turn, leaving a plain half-size test.
    float lx = d.x * a.across.x + d.y * a.across.y;
    float ly = d.x * a.down.x + d.y * a.down.y;
    const float eps = 1e-3f;
    return std::fabs(lx) <= size.x / 2 + eps && std::fabs(ly) <= size.y / 2 + eps;
}

TextBlock TextBlock::LayOut(const ITextMeasurer& measurer, const std::string& utf8, const PixelBox& box,
                            const TextStyle& style, float breakSize) {
    TextBlock block;
    const float wrap = style.wrap && box.size.x > 0 ? box.size.x : 0;
    block.lines = TextLayout::Lines(measurer, utf8, style.font, breakSize, style.bold, wrap);
    block.lineHeight = measurer.LineHeight(style.font, style.size) * style.lineSpacing;
    block.visible = block.lines.size();
    if (style.clip && block.lineHeight > 0) {
        // The first line always shows, so a label a little too short still reads.
        auto fit = static_cast<std::size_t>(std::max(1.0f, std::floor(box.size.y / block.lineHeight + 0.25f)));
        // A line may overhang by a quarter: at height 30, a box of 115 gives 4.08 and shows four
        // lines, one of 110 gives 3.92 and shows three.
        block.visible = std::min(block.visible, fit);
    }
    const float total = block.lineHeight * static_cast<float>(block.visible);
    // Shares out the spare height: a box of 100 holding 60 starts at -50, -30 or -10 for upper,
    // middle or lower.
    block.top = -box.size.y / 2 + (box.size.y - total) * static_cast<float>(VerticalPart(style.alignment)) / 2;
    return block;
}

PixelBox DrawContext::BoxOf(const RectTransform& transform) const { return CanvasBoxOf(canvas, transform); }

Vector2 DrawContext::PixelOf(Vector2 world) const { return CanvasPixelFromWorld(canvas, world); }

float DrawContext::PixelsPerWorldUnit() const {
    return Vector2::Distance(PixelOf({0, 0}), PixelOf({1, 0}));
}

} // namespace platform
