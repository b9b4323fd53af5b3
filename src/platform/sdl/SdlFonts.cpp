/*
 * Finds font files by asset name and opens them with SDL_ttf at the sizes asked for. Resolve turns
 * a name and weight into a face and remembers the answer; Open turns a face and size into a font
 * and keeps a bounded number open, closing the least recently used. _open and _uses hold the same
 * keys and must change together. Failures are logged once per key and lead on to the default font.
 */
#include "platform/sdl/SdlFonts.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/Assets.h"
#include "platform/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {
const char* const SYSTEM_FONT_DIR = "/usr/share/fonts/truetype/dejavu/";

bool IsFile(const fs::path& p) {
    // With an error code, an unreadable path counts as no file instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::string Joined(const std::vector<fs::path>& files) {
    std::string out;
    for (auto& f : files) out += (out.empty() ? "" : ", ") + f.string();
    return out;
}
} // namespace

std::shared_ptr<SdlFonts> SdlFonts::Shared() {
    // Only a weak reference is kept, so the fonts close when the last holder lets go and a later
    // call starts afresh.
    static std::weak_ptr<SdlFonts> shared;
    auto fonts = shared.lock();
    if (!fonts) {
        fonts = std::shared_ptr<SdlFonts>(new SdlFonts());
        shared = fonts;
    }
    return fonts;
}

SdlFonts::SdlFonts() {
    _ttfReady = TTF_Init() == 0;
    if (!_ttfReady) Log::Error(std::string("Cannot start the font renderer: ") + TTF_GetError() + "; text is not drawn.");
}

SdlFonts::~SdlFonts() {
    // Fonts have to be closed before TTF_Quit; entries that failed to open are null.
    for (auto& [key, open] : _open)
        if (open.font) TTF_CloseFont(open.font);
    _open.clear();
    if (_ttfReady) TTF_Quit();
}

std::vector<fs::path> SdlFonts::DefaultFontFiles(bool bold) {
    fs::path bundled = Assets::DataDir() / "Fonts";
    if (bold) return {bundled / "Default-Bold.ttf", fs::path(SYSTEM_FONT_DIR) / "DejaVuSans-Bold.ttf"};
    return {bundled / "Default.ttf", fs::path(SYSTEM_FONT_DIR) / "DejaVuSans.ttf"};
}

std::optional<fs::path> SdlFonts::DefaultFile(bool bold) {
    for (auto& f : DefaultFontFiles(bold))
        if (IsFile(f)) return f;
    return std::nullopt;
}

void SdlFonts::ReportOnce(const std::string& key, const std::string& message) {
    if (_reported.insert(key).second) Log::Error(message);
}

std::optional<SdlFonts::Face> SdlFonts::Resolve(const std::string& name, bool bold) {
    // The data directory is part of the key, so changing it does not bring back faces found in the
    // old one.
    std::string cacheKey = Assets::DataDir().string() + '\n' + name + (bold ? "\nb" : "\nr");
    if (auto it = _resolved.find(cacheKey); it != _resolved.end()) return it->second;

    std::optional<Face> face;
    if (!name.empty() && !Assets::IsSafeName(name)) {
        ReportOnce("outside:" + name, "Font '" + name + "' names a file outside " + (Assets::DataDir() / "Fonts").string() +
                                          "; using the default font.");
    } else if (!name.empty()) {
        fs::path dir = Assets::DataDir() / "Fonts";
        std::string stem = name.rfind("Fonts/", 0) == 0 ? name.substr(6) : name;
        std::vector<std::string> extensions{".ttf", ".otf"};
        fs::path given(stem);
        // Only these two extensions are taken off: "Fonts/Title.ttf" in bold tries Title-Bold.ttf
        // and then Title.ttf, while "Title.v2" stays whole and tries Title.v2.ttf and
        // Title.v2.otf.
        if (given.extension() == ".ttf" || given.extension() == ".otf") {
            extensions = {given.extension().string()};
            stem = given.replace_extension().string();
        }
        std::vector<fs::path> tried;
        auto find = [&](const std::string& s) -> std::optional<fs::path> {
            for (auto& ext : extensions) {
                fs::path p = dir / (s + ext);
                tried.push_back(p);
                if (IsFile(p)) return p;
            }
            return std::nullopt;
        };
        // A real bold file needs no synthesis; the regular file found next carries `bold` on, so
        // that Open thickens it.
        if (bold)
            if (auto file = find(stem + "-Bold")) face = Face{*file, false};
        if (!face)
            if (auto file = find(stem)) face = Face{*file, bold};
        if (!face)
            ReportOnce("missing:" + (Assets::DataDir() / name).string(), "Font '" + name + "' not found (looked for " + Joined(tried) +
                                              "); using the default font.");
    }
    if (!face) {
        // A bold default file is preferred, then the regular one with synthesised bold.
        if (auto file = DefaultFile(bold)) face = Face{*file, false};
        else if (auto regular = DefaultFile(false)) face = Face{*regular, bold};
        else {
            auto files = DefaultFontFiles(false);
            ReportOnce("default", "No font found (looked for " + Joined(files) +
                                      "); install the fonts-dejavu-core package. Text is not drawn.");
        }
    }
    // No result is kept as well, so a font file added later goes unnoticed for a name already
    // looked up.
    _resolved[cacheKey] = face;
    return face;
}

// The pointer belongs to this cache: a later Open may evict the font and close it, so callers
// should ask again rather than keep it.
TTF_Font* SdlFonts::Open(const Face& face, int pixelSize) {
    if (!_ttfReady) return nullptr;
    // Clamped before the key is made, so sizes 600 and 900 share the entry for 512.
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    Key key{face, pixelSize};
    if (auto it = _open.find(key); it != _open.end()) {
        // Moves the key to the front; splice leaves the stored iterator valid.
        _uses.splice(_uses.begin(), _uses, it->second.use);
        return it->second.font;
    }
    TTF_Font* font = TTF_OpenFont(face.file.c_str(), pixelSize);
    if (!font) {
        ReportOnce("open:" + face.file.string(), "Cannot read the font file " + face.file.string() + ": " + TTF_GetError());
    } else {
        // Light hinting keeps advances proportional to the size, so text
        // measured at one size lays out the same when drawn at another.
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (face.synthesiseBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    // Makes room before inserting, so there are never more than MAX_OPEN entries. The back of
    // _uses is the font unused for longest.
    while (static_cast<int>(_open.size()) >= MAX_OPEN) {
        auto last = _open.find(_uses.back());
        if (last->second.font) TTF_CloseFont(last->second.font);
        _open.erase(last);
        _uses.pop_back();
    }
    _uses.push_front(key);
    // A font that failed to open is stored as null, so its file is not tried again until the entry
    // is evicted.
    _open[key] = OpenFont{font, _uses.begin()};
    return font;
}

TTF_Font* SdlFonts::Open(const std::string& name, bool bold, int pixelSize) {
    auto face = Resolve(name, bold);
    if (!face) return nullptr;
    if (TTF_Font* font = Open(*face, pixelSize)) return font;
    // An unreadable named font: the default one stands in.
    if (!name.empty()) return Open(std::string(), bold, pixelSize);
    return nullptr;
}

} // namespace platform
