#pragma once
// A text label: a UTF-8 string drawn in a font (by asset name, empty for the
// default font) at a size in the object's own units, in its colour, placed in
// its rectangle by one of nine anchors. Lines wrap at the rectangle's width
// unless horizontal overflow is allowed; lines past its height are cut
// unless vertical overflow is allowed. Labels do not take the pointer unless
// made raycast targets.
//
// A wrapping label that would break a word or lose a line shrinks its type
// until every word and line fits, down to MIN_FIT_SCALE of its size; at that
// floor nothing is cut: the lines run past the box rather than hide.
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace platform {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    Text() : Graphic(false) {}

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const std::string& Font() const { return _font; }
    void SetFont(std::string font) { _font = std::move(font); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size < 1 ? 1 : size; }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    HorizontalWrapMode HorizontalOverflow() const { return _horizontal; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { _horizontal = mode; }
    VerticalWrapMode VerticalOverflow() const { return _vertical; }
    void SetVerticalOverflow(VerticalWrapMode mode) { _vertical = mode; }
    float LineSpacing() const { return _lineSpacing; }
    static constexpr float MIN_FIT_SCALE = 0.55f;
    // Whether the type shrinks to fit (on unless set off).
    bool ShrinkToFit() const { return _shrink; }
    void SetShrinkToFit(bool shrink) { _shrink = shrink; }
    // At most this many lines before the type shrinks (0: as many as the box holds).
    int MaxLines() const { return _maxLines; }
    void SetMaxLines(int lines) { _maxLines = lines < 0 ? 0 : lines; }
    // The size the label is drawn at: FontSize(), or smaller to fit its box.
    float FittedSize() const;
    // Whether the text fits its box at FittedSize() (no word broken, no line past its height);
    // a label that runs over its box instead of wrapping and cutting always fits.
    bool Fits() const;
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }

    // The lines as laid out in the current rectangle.
    std::vector<std::string> Lines() const;
    // Width of the text on one line per paragraph, and the height of the laid-out lines.
    float PreferredWidth() const;
    float PreferredHeight() const;

    TextStyle Style(float pixelScale = 1) const;
    void Draw(IRenderTarget& target, const DrawContext& context) override;

private:
    std::string _text;
    std::string _font;
    float _fontSize = 36;
    bool _bold = false;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode _horizontal = HorizontalWrapMode::Wrap;
    VerticalWrapMode _vertical = VerticalWrapMode::Truncate;
    float _lineSpacing = 1;
    bool _shrink = true;
    int _maxLines = 0;

    struct Fit {
        std::string text, font;
        float size = 0, width = -1, height = -1, spacing = 0;
        int maxLines = 0;
        bool bold = false;
        const void* measurer = nullptr;
        float fitted = 0;
        bool fits = true;
    };
    const Fit& CurrentFit() const;
    mutable Fit _fit;
};

} // namespace platform
