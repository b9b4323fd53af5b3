/*
 * Measures text by asking SDL_ttf for its size at the reference size and scaling that linearly,
 * remembering widths per font, weight and string and turning to the approximate measurer when a
 * font or a measurement fails.
 */
#include "platform/sdl/SdlTextMeasurer.h"

#include <SDL_ttf.h>

namespace platform {

float SdlTextMeasurer::Width(const std::string& utf8, const std::string& font, float size, bool bold) const {
    if (utf8.empty()) return 0;
    std::string key = font;
    // The byte keeps bold and regular widths apart; size is left out because it only scales the
    // result.
    key += bold ? '\x01' : '\x02';
    key += utf8;
    if (auto it = _widths.find(key); it != _widths.end()) return it->second * size / REFERENCE_SIZE;
    TTF_Font* f = _fonts->Open(font, bold, REFERENCE_SIZE);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return _fallback.Width(utf8, font, size, bold);
    if (_widths.size() >= WIDTH_CACHE_LIMIT) _widths.clear();
    _widths.emplace(std::move(key), static_cast<float>(w));
    return static_cast<float>(w) * size / REFERENCE_SIZE;
}

float SdlTextMeasurer::LineHeight(const std::string& font, float size) const {
    TTF_Font* f = _fonts->Open(font, false, REFERENCE_SIZE);
    if (!f) return _fallback.LineHeight(font, size);
    return static_cast<float>(TTF_FontLineSkip(f)) * size / REFERENCE_SIZE;
}

} // namespace platform
