#pragma once
// Text measured in the real fonts the desktop backend draws with, so layout,
// wrapping and caret placement match what the player sees. Widths are taken
// at one reference size and scaled (the fonts are lightly hinted, so advances
// scale with the size); without any font it measures like the approximate
// measurer.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/sdl/SdlFonts.h"
#include "platform/ui/TextMeasurer.h"

namespace platform {

class SdlTextMeasurer : public ITextMeasurer {
public:
    static constexpr int REFERENCE_SIZE = 64;

    explicit SdlTextMeasurer(std::shared_ptr<SdlFonts> fonts = SdlFonts::Shared()) : _fonts(std::move(fonts)) {}
    float Width(const std::string& utf8, const std::string& font, float size, bool bold) const override;
    float LineHeight(const std::string& font, float size) const override;

    // Widths at the reference size are remembered, up to this many strings.
    static constexpr std::size_t WIDTH_CACHE_LIMIT = 4096;

private:
    std::shared_ptr<SdlFonts> _fonts;
    mutable std::unordered_map<std::string, float> _widths;
    ApproximateTextMeasurer _fallback;
};

} // namespace platform
