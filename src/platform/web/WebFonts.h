#pragma once
// The fonts text is measured and drawn in on the page. A font asset name is
// a file data/Fonts/<name>.ttf (or .otf) in the packaged data, with its
// "-Bold" file as the bold weight where there is one (the browser thickens
// the regular face otherwise); the empty name is the default font,
// data/Fonts/Default.ttf, which the build packages. Each file becomes a
// font family of the document. A font that cannot be found is reported once
// and the default stands in; with no default either, the browser's own
// sans-serif font draws the text and that is reported once too.
//
// `WebTextMeasurer` measures with the browser's own text metrics, so layout,
// caret placement and drawing agree on the page.
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/ui/TextMeasurer.h"

namespace platform {

class WebFonts {
public:
    // The document font family for a font asset name (registered on first use).
    static const std::string& Family(const std::string& name);
    // Registers the default font, so it is loaded before the first frame.
    static void Preload();

private:
    static std::map<std::string, std::string>& Families();
};

class WebTextMeasurer : public ITextMeasurer {
public:
    static constexpr float REFERENCE_SIZE = 64;
    static constexpr std::size_t WIDTH_CACHE_LIMIT = 8192;
    float Width(const std::string& utf8, const std::string& font, float size, bool bold) const override;
    float LineHeight(const std::string& font, float size) const override;

private:
    mutable std::unordered_map<std::string, float> _widths;
    mutable std::map<std::string, float> _lineHeights;
};

} // namespace platform
