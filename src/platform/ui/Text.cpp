/*
 * Lays out and draws a label with the current text measurer. Lines feeds PreferredHeight, so that
 * height depends on the rectangle's present width, while PreferredWidth lays the text out
 * unwrapped. Draw turns the fields into a TextStyle at the output's pixel scale, then issues any
 * outline copies before the label itself.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/RectTransform.h"
#include "platform/ui/Outline.h"
#include "platform/ui/TextMeasurer.h"

namespace platform {

std::vector<std::string> Text::Lines() const {
    float wrap = _horizontal == HorizontalWrapMode::Wrap ? Transform()->Size().x : 0;
    // A zero-width box would break after every character; treat it as unwrapped.
    if (wrap <= 0) wrap = 0;
    return TextLayout::Lines(TextMeasurers::Current(), _text, _font, _fontSize, _bold, wrap);
}

float Text::PreferredWidth() const {
    const auto& m = TextMeasurers::Current();
    // A wrap width of 0 breaks at newlines only, so the result does not depend on the rectangle's
    // current width.
    return TextLayout::Size(m, TextLayout::Lines(m, _text, _font, _fontSize, _bold, 0), _font, _fontSize, _bold).x;
}

float Text::PreferredHeight() const {
    return TextLayout::Size(TextMeasurers::Current(), Lines(), _font, _fontSize, _bold, _lineSpacing).y;
}

TextStyle Text::Style(float pixelScale) const {
    TextStyle style;
    style.font = _font;
    // The size alone is scaled; line spacing is a factor on the line height and holds at any
    // scale.
    style.size = _fontSize * pixelScale;
    style.bold = _bold;
    style.alignment = _alignment;
    style.wrap = _horizontal == HorizontalWrapMode::Wrap;
    style.clip = _vertical == VerticalWrapMode::Truncate;
    style.lineSpacing = _lineSpacing;
    return style;
}

void Text::Draw(IRenderTarget& target, const DrawContext& context) {
    if (_text.empty()) return;
    PixelBox box = context.BoxOf(*Transform());
    const float scale = PixelScale(*Transform(), context);
    TextStyle style = Style(scale);
    if (const Outline* outline = ActiveOutline()) {
        Color c = OutlineColor(*outline, context);
        Vector2 d = outline->EffectDistance() * scale;
        if (c.a > 0 && (d.x != 0 || d.y != 0)) {
            // Four shifted copies behind the label, along the box's own axes.
            float rad = box.rotation * 3.14159265f / 180.0f;
            // At a rotation of 90 degrees across becomes (0, -1) and down (1, 0), so the offsets
            // turn with the box.
            Vector2 across{std::cos(rad), -std::sin(rad)}, down{std::sin(rad), std::cos(rad)};
            const float signs[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
            for (auto& s : signs) {
                PixelBox shifted = box;
                shifted.center += across * (s[0] * d.x) + down * (s[1] * d.y);
                target.DrawText(_text, shifted, style, c);
            }
        }
    }
    Color color = DrawColor(context);
    // Drawn last so that it covers the copies.
    if (color.a > 0) target.DrawText(_text, box, style, color);
}

} // namespace platform
