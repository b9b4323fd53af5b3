#pragma once
// Measuring text without drawing it, so layout, caret placement and hit
// tests work the same headless and in a window. The desktop backend installs
// a measurer over its real fonts; without one an approximate measurer is used
// (every character a fixed fraction of the size wide).
#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace platform {

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // Width of one line of UTF-8 text, in the units of `size`.
    virtual float Width(const std::string& utf8, const std::string& font, float size, bool bold) const = 0;
    // Distance between the baselines of two lines.
    virtual float LineHeight(const std::string& font, float size) const = 0;
};

class ApproximateTextMeasurer : public ITextMeasurer {
public:
    static constexpr float ADVANCE = 0.55f;
    static constexpr float BOLD_ADVANCE = 0.6f;
    static constexpr float LINE_HEIGHT = 1.2f;
    float Width(const std::string& utf8, const std::string& font, float size, bool bold) const override;
    float LineHeight(const std::string& font, float size) const override;
};

class TextMeasurers {
public:
    // The measurer of the current engine (the approximate one until one is installed).
    static const ITextMeasurer& Current();
    static void Install(std::unique_ptr<ITextMeasurer> measurer);
};

// Line breaking shared by the widgets and the backends.
class TextLayout {
public:
    // Splits at newlines and, when wrapWidth > 0, between words so no line is
    // wider than wrapWidth (a word wider than that is split between characters).
    static std::vector<std::string> Lines(const ITextMeasurer& measurer, const std::string& utf8, const std::string& font,
                                          float size, bool bold, float wrapWidth);
    // Width of the widest line and the height of all lines.
    static Vector2 Size(const ITextMeasurer& measurer, const std::vector<std::string>& lines, const std::string& font,
                        float size, bool bold, float lineSpacing = 1);
};

// UTF-8 helpers: code point count, and the byte offset after `count` code points.
std::size_t Utf8Length(const std::string& utf8);
std::size_t Utf8Offset(const std::string& utf8, std::size_t count);

} // namespace platform
