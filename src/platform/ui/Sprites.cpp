/*
 * Looks up sprite facts by name through a per-engine cache, reading the disk only on a name's
 * first request. A read takes the size from the PNG header alone, without decoding pixels, then
 * lays optional JSON settings over the defaults. Failures are cached too, as empty entries, so a
 * bad name is neither read nor reported again.
 */
#include "platform/ui/Sprites.h"

#include <fstream>
#include <map>
#include <optional>

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/InputFile.h"
#include "platform/Log.h"

namespace platform {

namespace {
struct SpriteCache {
    std::map<std::string, std::optional<SpriteInfo>> entries;
};

std::optional<SpriteInfo> ReadSprite(const std::string& name) {
    auto dir = Assets::DataDir() / "Sprites";
    if (!Assets::IsSafeName(name)) {
        Log::Error("Sprite '" + name + "' names a file outside " + dir.string() + "; not read");
        return std::nullopt;
    }
    auto png = dir / (name + ".png");
    if (auto problem = SpecialFileProblem(png); !problem.empty()) {
        Log::Error("Sprite '" + name + "' not read: " + png.string() + " " + problem);
        return std::nullopt;
    }
    std::ifstream in(png, std::ios::binary);
    if (!in) {
        if (!Assets::QuietAboutMissing()) Log::Error("Sprite '" + name + "' not found: " + png.string());
        return std::nullopt;
    }
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A PNG opens with an 8-byte signature, then a 4-byte length and the chunk type, so "IHDR"
    // sits at 12, width at 16 and height at 20. A file shorter than 24 bytes fails the count.
    bool ok = in.gcount() == sizeof header && std::equal(signature, signature + 8, header) &&
              std::equal(header + 12, header + 16, "IHDR");
    if (!ok) {
        Log::Error("Sprite '" + name + "' is not a PNG image: " + png.string());
        return std::nullopt;
    }
    // PNG integers are big-endian: bytes 0, 0, 1, 0 give 256.
    auto be32 = [&](int at) {
        return (std::uint32_t(header[at]) << 24) | (std::uint32_t(header[at + 1]) << 16) |
               (std::uint32_t(header[at + 2]) << 8) | std::uint32_t(header[at + 3]);
    };
    SpriteInfo info;
    info.width = static_cast<float>(be32(16));
    info.height = static_cast<float>(be32(20));
    if (auto j = Assets::LoadJson("Sprites/" + name, MissingAsset::Silent)) {
        try {
            if (j->contains("border")) info.border = j->at("border").get<std::array<float, 4>>();
            if (j->contains("pixelsPerUnit")) info.pixelsPerUnit = j->at("pixelsPerUnit").get<float>();
            // Written as a negation so that NaN is refused along with zero and negatives.
            if (!(info.pixelsPerUnit > 0)) throw std::runtime_error("pixelsPerUnit must be above 0");
        } catch (const std::exception& e) {
            Assets::ReportBadAsset("Sprites/" + name, std::string(e.what()) + "; using a plain sprite");
            // The border may already have been read when pixelsPerUnit fails, so both go back to
            // defaults; the PNG's size stays.
            info.border = {0, 0, 0, 0};
            info.pixelsPerUnit = 100;
        }
    }
    return info;
}
} // namespace

void Sprites::Register(const std::string& name, SpriteInfo info) {
    // Overwrites whatever is cached, including an earlier failed lookup.
    Engine::Current().Service<SpriteCache>().entries[name] = info;
}

const SpriteInfo* Sprites::Find(const std::string& name) {
    if (name.empty()) return nullptr;
    auto& entries = Engine::Current().Service<SpriteCache>().entries;
    auto it = entries.find(name);
    if (it == entries.end()) it = entries.emplace(name, ReadSprite(name)).first;
    // Map nodes don't move, so the pointer survives later insertions; registering the same name
    // again changes what it points at.
    return it->second ? &*it->second : nullptr;
}

} // namespace platform
