/*
 * Maps font asset names to font families known to the page and measures text in them for layout.
 * Family looks for the files on the first use of a name and caches the outcome, falling back to
 * the default font and then to the browser's sans-serif. WebTextMeasurer gets its family there and
 * caches measurements at one reference size, scaling them to the size asked for.
 */
#include "platform/web/WebFonts.h"

#include <emscripten.h>

#include <filesystem>

#include "platform/Assets.h"
#include "platform/Log.h"

namespace platform {

// clang-format off
EM_JS(void, sw_add_font, (const char* family, const char* regular, const char* bold), {
    SumweaveWeb.addFont(UTF8ToString(family), UTF8ToString(regular), UTF8ToString(bold));
});
EM_JS(double, sw_measure_text, (const char* text, const char* family, int bold, double size), {
    return SumweaveWeb.measure(UTF8ToString(text), UTF8ToString(family), bold !== 0, size);
});
EM_JS(double, sw_line_height, (const char* family, double size), {
    return SumweaveWeb.lineHeight(UTF8ToString(family), size);
});
// clang-format on

namespace {
namespace fs = std::filesystem;

bool IsFile(const fs::path& p) {
    // The error code overload makes a failed file query read as no file instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// A .ttf wins over an .otf of the same stem; the result is empty when neither exists.
std::string FirstFile(const fs::path& dir, const std::string& stem) {
    for (const char* ext : {".ttf", ".otf"})
        if (IsFile(dir / (stem + ext))) return (dir / (stem + ext)).string();
    return {};
}

const char* const FALLBACK_FAMILY = "sans-serif";
} // namespace

// Shared by the whole process. Family returns references into this map, which stay valid as
// entries are added.
std::map<std::string, std::string>& WebFonts::Families() {
    static std::map<std::string, std::string> families;
    return families;
}

const std::string& WebFonts::Family(const std::string& name) {
    auto& families = Families();
    if (auto it = families.find(name); it != families.end()) return it->second;
    fs::path dir = Assets::DataDir() / "Fonts";
    std::string stem = name.empty() ? "Default" : name;
    std::string regular = FirstFile(dir, stem);
    std::string family;
    if (!regular.empty()) {
        family = "sw-" + stem;
        // The bold path is empty when there is no -Bold file, and is passed on as such.
        sw_add_font(family.c_str(), regular.c_str(), FirstFile(dir, stem + "-Bold").c_str());
    } else if (!name.empty()) {
        Log::Error("Font '" + name + "' not found in " + dir.string() + "; drawing in the default font.");
        // Recurses once at most, since an empty name cannot reach this branch. The default's
        // family is then cached under the missing name, so the error is logged once.
        family = Family("");
    } else {
        Log::Error("No default font in " + dir.string() + " (Default.ttf); drawing in the browser's sans-serif font.");
        family = FALLBACK_FAMILY;
    }
    return families.emplace(name, family).first->second;
}

void WebFonts::Preload() { Family(""); }

float WebTextMeasurer::Width(const std::string& utf8, const std::string& font, float size, bool bold) const {
    if (utf8.empty()) return 0;
    std::string key = font;
    // The marker byte holds the weight and also parts font from text: font "A" with text "Bc" and
    // font "AB" with text "c" would otherwise share a key.
    key += bold ? '\x01' : '\x02';
    key += utf8;
    // Widths are taken as proportional to size, so one entry serves every size: half the reference
    // size gives half the stored width.
    if (auto it = _widths.find(key); it != _widths.end()) return it->second * size / REFERENCE_SIZE;
    const std::string& family = WebFonts::Family(font);
    auto w = static_cast<float>(sw_measure_text(utf8.c_str(), family.c_str(), bold ? 1 : 0, REFERENCE_SIZE));
    // Emptying the whole cache bounds its memory. It happens before the insertion, so the new
    // width is kept.
    if (_widths.size() >= WIDTH_CACHE_LIMIT) _widths.clear();
    _widths.emplace(std::move(key), w);
    return w * size / REFERENCE_SIZE;
}

float WebTextMeasurer::LineHeight(const std::string& font, float size) const {
    auto it = _lineHeights.find(font);
    if (it == _lineHeights.end()) {
        const std::string& family = WebFonts::Family(font);
        // Cached by font name alone, as the line height does not depend on weight here.
        it = _lineHeights.emplace(font, static_cast<float>(sw_line_height(family.c_str(), REFERENCE_SIZE))).first;
    }
    return it->second * size / REFERENCE_SIZE;
}

} // namespace platform
