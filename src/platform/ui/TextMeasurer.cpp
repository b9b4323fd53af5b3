/*
 * Breaks text into lines and measures them through an ITextMeasurer. Current returns the measurer
 * installed for the engine or, without one, the approximate measurer kept in the same slot.
 * TextLayout::Lines asks a measurer how wide each candidate line would be, and TextLayout::Size
 * reduces the finished lines to one box. The UTF-8 helpers step from one code point start to the
 * next, so a multi-byte character stays whole.
 */
#include "platform/ui/TextMeasurer.h"

#include <algorithm>

#include "platform/Engine.h"

namespace platform {

namespace {
struct MeasurerSlot {
    std::unique_ptr<ITextMeasurer> installed;
    ApproximateTextMeasurer fallback;
};

// Continuation bytes have the form 10xxxxxx: in the pair C3 A9 only A9 matches, so the pair counts
// as one code point.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Code points of a string, each as its own UTF-8 substring.
std::vector<std::string> CodePoints(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        // Taking one byte unconditionally guarantees progress even when the string starts with a
        // stray continuation byte.
        std::size_t j = i + 1;
        while (j < s.size() && IsContinuation(static_cast<unsigned char>(s[j]))) ++j;
        out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}
} // namespace

std::size_t Utf8Length(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if (!IsContinuation(c)) ++n;
    return n;
}

// A count beyond the end gives the string's size. With one-, two- and one-byte characters in a
// row, a count of 2 gives offset 3.
std::size_t Utf8Offset(const std::string& utf8, std::size_t count) {
    std::size_t i = 0;
    while (i < utf8.size() && count > 0) {
        ++i;
        while (i < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[i]))) ++i;
        --count;
    }
    return i;
}

float ApproximateTextMeasurer::Width(const std::string& utf8, const std::string&, float size, bool bold) const {
    // Ten characters at size 20 measure 10 * 20 * 0.55 = 110, or 120 in bold.
    return static_cast<float>(Utf8Length(utf8)) * size * (bold ? BOLD_ADVANCE : ADVANCE);
}

float ApproximateTextMeasurer::LineHeight(const std::string&, float size) const { return size * LINE_HEIGHT; }

const ITextMeasurer& TextMeasurers::Current() {
    auto& slot = Engine::Current().Service<MeasurerSlot>();
    if (slot.installed) return *slot.installed;
    return slot.fallback;
}

void TextMeasurers::Install(std::unique_ptr<ITextMeasurer> measurer) {
    // The previous measurer is destroyed here, so a reference from Current must not be kept across
    // an install. Installing null brings the fallback back.
    Engine::Current().Service<MeasurerSlot>().installed = std::move(measurer);
}

std::vector<std::string> TextLayout::Lines(const ITextMeasurer& m, const std::string& text, const std::string& font,
                                           float size, bool bold, float wrapWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Runs once per paragraph and at least once: empty text gives one empty line, and a trailing
    // newline adds an empty last line.
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Drops the carriage return of a CRLF ending, which would otherwise be measured and drawn.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (wrapWidth <= 0 || m.Width(paragraph, font, size, bold) <= wrapWidth) {
            lines.push_back(paragraph);
        } else {
            std::string line;
            std::size_t i = 0;
            while (i <= paragraph.size()) {
                std::size_t space = paragraph.find(' ', i);
                std::string word = paragraph.substr(i, space == std::string::npos ? std::string::npos : space - i);
                // If five characters fit, "aa bb cc" grows to "aa bb", then fails with "cc" added,
                // so "aa bb" is pushed and "cc" starts the next line.
                std::string candidate = line.empty() ? word : line + " " + word;
                if (m.Width(candidate, font, size, bold) <= wrapWidth) {
                    line = candidate;
                } else {
                    if (!line.empty()) lines.push_back(line);
                    line.clear();
                    // A word wider than the box is split between characters.
                    for (const auto& cp : CodePoints(word)) {
                        // The emptiness test leaves at least one code point on a line, even in a
                        // box narrower than a single character.
                        if (!line.empty() && m.Width(line + cp, font, size, bold) > wrapWidth) {
                            lines.push_back(line);
                            line.clear();
                        }
                        line += cp;
                    }
                }
                if (space == std::string::npos) break;
                i = space + 1;
            }
            // The remainder, including the tail of a split word, is still unpushed when the words
            // run out.
            lines.push_back(line);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

Vector2 TextLayout::Size(const ITextMeasurer& m, const std::vector<std::string>& lines, const std::string& font,
                         float size, bool bold, float lineSpacing) {
    float width = 0;
    for (const auto& line : lines) width = std::max(width, m.Width(line, font, size, bold));
    // Spacing applies to the last line too: three lines of height 12 at spacing 1.5 give 54.
    float height = lines.empty() ? 0 : m.LineHeight(font, size) * lineSpacing * static_cast<float>(lines.size());
    return {width, height};
}

} // namespace platform
