#pragma once
// The fonts text is drawn and measured in. A font asset name is a file
// data/Fonts/<name>.ttf (or .otf); the empty name is the default font, the
// bundled data/Fonts/Default.ttf when there is one, else DejaVu Sans from
// the Debian font package. Bold uses the font's "-Bold" file where there is
// one and a synthesised bold otherwise. A font that cannot be found or read
// is reported once and the default one stands in; with no font at all text
// is not drawn and that is reported once too.
//
// Opened fonts are kept per file and pixel size (a bounded number of them),
// shared by every renderer and measurer of the process.
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform {

class SdlFonts {
public:
    static constexpr int MAX_OPEN = 64;
    static constexpr int MAX_PIXEL_SIZE = 512;

    // The fonts of the process; they stay open while someone holds them.
    static std::shared_ptr<SdlFonts> Shared();
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    struct Face {
        std::filesystem::path file;
        bool synthesiseBold = false;
        bool operator<(const Face& o) const {
            return file != o.file ? file < o.file : synthesiseBold < o.synthesiseBold;
        }
    };
    // The face for a font asset name; nullopt when no font can be found at all.
    std::optional<Face> Resolve(const std::string& name, bool bold);
    // The face opened at a pixel size (clamped to 1..MAX_PIXEL_SIZE); null when it cannot be opened.
    TTF_Font* Open(const Face& face, int pixelSize);
    // Resolve and open in one.
    TTF_Font* Open(const std::string& name, bool bold, int pixelSize);

    // Where the default font is looked for, in order.
    static std::vector<std::filesystem::path> DefaultFontFiles(bool bold);

private:
    SdlFonts();
    std::optional<std::filesystem::path> DefaultFile(bool bold);
    void ReportOnce(const std::string& key, const std::string& message);

    bool _ttfReady = false;
    struct Key {
        Face face;
        int size;
        bool operator<(const Key& o) const {
            if (face < o.face) return true;
            if (o.face < face) return false;
            return size < o.size;
        }
    };
    struct OpenFont {
        TTF_Font* font = nullptr;
        std::list<Key>::iterator use;
    };
    std::map<Key, OpenFont> _open;
    std::list<Key> _uses; // most recent first
    std::map<std::string, std::optional<Face>> _resolved;
    std::set<std::string> _reported;
};

} // namespace platform
