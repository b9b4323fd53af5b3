#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/RectTransform.h"
#include "platform/ui/Outline.h"
#include "platform/ui/TextMeasurer.h"

namespace platform {

namespace {
// Whether `text` set at `size` keeps every word whole within `width` and all
// its lines within `height`.
bool FitsAt(const ITextMeasurer& m, const std::string& text, const std::string& font, float size, bool bold,
            float spacing, float width, float height, int maxLines) {
    // Words keep clear of the box's sides, so they never seem to touch what frames them.
    width -= std::max(4.0f, size * 0.1f);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(" \n", start);
        if (end == std::string::npos) end = text.size();
        if (end > start && m.Width(text.substr(start, end - start), font, size, bold) > width) return false;
        start = end + 1;
    }
    const auto lines = TextLayout::Lines(m, text, font, size, bold, width);
    if (maxLines > 0 && static_cast<int>(lines.size()) > maxLines) return false;
    return m.LineHeight(font, size) * spacing * static_cast<float>(lines.size()) <= height + 0.5f;
}
} // namespace

const Text::Fit& Text::CurrentFit() const {
    const Vector2 box = Transform()->Size();
    const ITextMeasurer& m = TextMeasurers::Current();
    if (_fit.measurer == &m && _fit.size == _fontSize && _fit.width == box.x && _fit.height == box.y &&
        _fit.bold == _bold && _fit.spacing == _lineSpacing && _fit.maxLines == _maxLines && _fit.text == _text && _fit.font == _font)
        return _fit;
    _fit = Fit{_text, _font, _fontSize, box.x, box.y, _lineSpacing, _maxLines, _bold, &m, _fontSize, true};
    // Only a label that wraps and cuts can lose words; one that runs over does not.
    if (_text.empty() || box.x <= 0 || box.y <= 0 || _horizontal != HorizontalWrapMode::Wrap ||
        _vertical != VerticalWrapMode::Truncate)
        return _fit;
    if (!_shrink) {
        _fit.fits = FitsAt(m, _text, _font, _fontSize, _bold, _lineSpacing, box.x, box.y, _maxLines);
        return _fit;
    }
    const float floor = _fontSize * MIN_FIT_SCALE;
    for (float size = _fontSize;; size = std::max(floor, size * 0.94f)) {
        if (FitsAt(m, _text, _font, size, _bold, _lineSpacing, box.x, box.y, _maxLines)) {
            _fit.fitted = size;
            return _fit;
        }
        if (size <= floor) break;
    }
    _fit.fitted = floor;
    _fit.fits = false;
    return _fit;
}

float Text::FittedSize() const { return CurrentFit().fitted; }
bool Text::Fits() const { return CurrentFit().fits; }

std::vector<std::string> Text::Lines() const {
    float wrap = _horizontal == HorizontalWrapMode::Wrap ? Transform()->Size().x : 0;
    // A zero-width box would break after every character; treat it as unwrapped.
    if (wrap <= 0) wrap = 0;
    return TextLayout::Lines(TextMeasurers::Current(), _text, _font, FittedSize(), _bold, wrap);
}

float Text::PreferredWidth() const {
    const auto& m = TextMeasurers::Current();
    // A wrap width of 0 breaks at newlines only, so the result does not depend on the rectangle's
    // current width.
    return TextLayout::Size(m, TextLayout::Lines(m, _text, _font, _fontSize, _bold, 0), _font, _fontSize, _bold).x;
}

float Text::PreferredHeight() const {
    return TextLayout::Size(TextMeasurers::Current(), Lines(), _font, FittedSize(), _bold, _lineSpacing).y;
}

TextStyle Text::Style(float pixelScale) const {
    TextStyle style;
    style.font = _font;
    const Fit& fit = CurrentFit();
    style.size = fit.fitted * pixelScale;
    style.bold = _bold;
    style.alignment = _alignment;
    style.wrap = _horizontal == HorizontalWrapMode::Wrap;
    // At the floor a line shows past the box rather than not at all.
    style.clip = _vertical == VerticalWrapMode::Truncate && (fit.fits || !_shrink);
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
