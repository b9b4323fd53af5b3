/*
 * Draws an image as a sprite or, when no sprite is named, as a plain or rounded rectangle. Draw
 * first settles the box, shrinking it for the aspect ratio and then for the fill amount, because
 * the outline, corner radius and final shape all depend on it. The outline goes down before the
 * shape, so the shape covers it where they overlap.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/RectTransform.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Sprites.h"

namespace platform {

namespace {
// Reference pixels per unit of the canvas: a sprite of 100 pixels per unit
// shows one sprite pixel per canvas pixel.
constexpr float REFERENCE_PIXELS_PER_UNIT = 100;

// Moves a box along its own axes (dy down).
void Shift(PixelBox& box, float dx, float dy) {
    // Canvas y runs down while positive rotation is counter-clockwise, hence the signs: at 90
    // degrees a positive dx moves the box up the screen and a positive dy moves it right.
    float rad = box.rotation * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    box.center += Vector2{cs, -sn} * dx + Vector2{sn, cs} * dy;
}
} // namespace

Vector2 Image::SpriteSize() const {
    const SpriteInfo* info = Sprites::Find(_sprite);
    return info ? Vector2{info->width, info->height} : Vector2{0, 0};
}

void Image::SetNativeSize() {
    Vector2 size = SpriteSize();
    if (size.x > 0 && size.y > 0) Transform()->SetSize(size);
}

void Image::Draw(IRenderTarget& target, const DrawContext& context) {
    PixelBox box = context.BoxOf(*Transform());
    const float scale = PixelScale(*Transform(), context);
    const SpriteInfo* info = _sprite.empty() ? nullptr : Sprites::Find(_sprite);

    if (info && _preserveAspect && _type != ImageType::Sliced && info->width > 0 && info->height > 0 && box.size.y > 0) {
        float aspect = info->width / info->height;
        // Shrinks the side that is too long and keeps the centre: a square sprite in a 200 x 100
        // box is drawn at 100 x 100.
        if (box.size.x / box.size.y > aspect) box.size.x = box.size.y * aspect;
        else box.size.y = box.size.x / aspect;
    }

    SpriteOptions options;
    if (_type == ImageType::Filled) {
        // Leaves before the outline too, so an empty fill draws nothing at all.
        if (_fillAmount <= 0) return;
        bool start = _fillOrigin == FillOrigin::Start;
        if (_fillMethod == FillMethod::Horizontal) {
            // Moving the centre by half the cut holds the starting edge still. A box 200 wide
            // filled to 0.25 from the start loses 150 and moves 75 left, so its left edge stays,
            // and uv takes the same quarter of the sprite.
            float cut = box.size.x * (1 - _fillAmount);
            box.size.x -= cut;
            Shift(box, start ? -cut / 2 : cut / 2, 0);
            options.uv = start ? Rect{0, 0, _fillAmount, 1} : Rect{1 - _fillAmount, 0, _fillAmount, 1};
        } else {
            float cut = box.size.y * (1 - _fillAmount);
            box.size.y -= cut;
            // Start is the bottom edge here: the box moves down and uv keeps the lower part of the
            // sprite.
            Shift(box, 0, start ? cut / 2 : -cut / 2);
            options.uv = start ? Rect{0, 1 - _fillAmount, 1, _fillAmount} : Rect{0, 0, 1, _fillAmount};
        }
    }

    const bool rounded = _sprite.empty() && _shape == ImageShape::RoundedRectangle && _cornerRadius > 0;
    // Corners can't exceed half the shorter side: a radius of 30 in a 100 x 40 box becomes 20.
    const float radius = rounded ? std::min(_cornerRadius * scale, std::min(box.size.x, box.size.y) / 2) : 0;

    if (const Outline* outline = ActiveOutline()) {
        Vector2 d = outline->EffectDistance();
        // The two distances are averaged regardless of sign, so (2, -4) gives 3 before scaling.
        float thickness = (std::fabs(d.x) + std::fabs(d.y)) / 2 * scale;
        Color c = OutlineColor(*outline, context);
        if (thickness > 0 && c.a > 0) target.StrokeRect(box, radius, thickness, c);
    }

    Color color = DrawColor(context);
    if (!_sprite.empty()) {
        if (color.a <= 0) return;
        if (info && _type == ImageType::Sliced && info->HasBorder()) {
            const auto& b = info->border; // left, bottom, right, top
            // Reordered to left, top, right, bottom.
            options.sliceSource = {b[0], b[3], b[2], b[1]};
            // At 200 pixels per unit, with multiplier and scale 1, k is 0.5 and a 20 pixel border
            // is drawn 10 wide.
            float k = REFERENCE_PIXELS_PER_UNIT / (info->pixelsPerUnit * _pixelsPerUnitMultiplier) * scale;
            for (int i = 0; i < 4; ++i) options.sliceDest[i] = options.sliceSource[i] * k;
        }
        target.DrawSprite(_sprite, box, color, options);
        return;
    }

    Paint paint{color, {}};
    bool visible = color.a > 0;
    if (!_gradient.empty()) {
        // With a gradient, visibility depends on the multiplied stops: one with some alpha left is
        // enough to draw.
        visible = false;
        for (const Color& g : _gradient) {
            Color c = Multiply(g, color);
            visible = visible || c.a > 0;
            paint.gradient.push_back(c);
        }
    }
    if (!visible) return;
    if (rounded) target.FillRoundedRect(box, radius, paint);
    else target.FillRect(box, paint);
}

} // namespace platform
