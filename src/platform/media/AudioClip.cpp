/*
 * Turns a clip name into a sound file and works out its playing time from a few container fields,
 * without decoding any audio. Resolve tries the possible paths under the data folder. ReadLength
 * picks the WAV or Ogg reader by the file's first four bytes and hands it the rewound stream.
 * Input that is cut short or lacks the needed fields ends in nullopt rather than an exception.
 */
#include "platform/media/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Assets.h"

namespace platform {

namespace {

// Reads little-endian bytes whatever the host's byte order or alignment: 44 AC 00 00 gives 44100.
// The casts come before the shifts so that a high top byte does not overflow a signed int.
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint64_t U64(const unsigned char* p) { return U32(p) | static_cast<std::uint64_t>(U32(p + 4)) << 32; }

std::optional<float> WavLength(std::ifstream& in) {
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::uint32_t byteRate = 0;
    // Chunks until "data"; each is id, size, body padded to an even size.
    for (int chunks = 0; chunks < 64; ++chunks) {
        unsigned char chunk[8];
        // Running out of file before a "data" chunk ends the search; the chunk limit bounds it for
        // files made of many tiny chunks.
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) return std::nullopt;
        std::uint32_t size = U32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
            byteRate = U32(fmt + 8);
            // Skips the rest of the chunk and its padding: size 18 skips 2 bytes, and size 17
            // skips 1 + 1.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Also covers a "data" chunk that comes before "fmt ", and keeps the division below
            // from dividing by zero.
            if (byteRate == 0) return std::nullopt;
            // At 176400 bytes per second (44.1 kHz, 16-bit stereo), 352800 bytes last 2 seconds.
            return static_cast<float>(static_cast<double>(size) / byteRate);
        } else {
            // Widened before the padding is added, so the largest 32-bit size does not wrap to 0.
            in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

std::optional<float> OggLength(std::ifstream& in) {
    in.seekg(0, std::ios::end);
    const std::streamoff fileSize = in.tellg();
    // This minimum also keeps the tail search below from starting at a negative index.
    if (fileSize < 28) return std::nullopt;
    const std::streamoff headSize = std::min<std::streamoff>(fileSize, 4096);
    std::vector<unsigned char> head(static_cast<std::size_t>(headSize));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(head.data()), headSize) || std::memcmp(head.data(), "OggS", 4) != 0)
        return std::nullopt;
    auto find = [&](const char* tag, std::size_t length) -> const unsigned char* {
        for (std::size_t i = 0; i + length <= head.size(); ++i)
            if (std::memcmp(head.data() + i, tag, length) == 0) return head.data() + i;
        return nullptr;
    };
    double rate = 0;
    std::uint64_t preSkip = 0;
    // The sample rate follows the 7-byte tag, a 4-byte version and a channel byte, hence offset
    // 12. The bound makes sure all four of its bytes were read.
    if (auto* v = find("\x01vorbis", 7); v && v + 16 <= head.data() + head.size()) {
        rate = U32(v + 12);
    } else if (auto* o = find("OpusHead", 8); o && o + 12 <= head.data() + head.size()) {
        rate = 48000;  // Opus positions always count 48 kHz samples
        preSkip = U16(o + 10);
    }
    if (rate <= 0) return std::nullopt;

    // The last page's granule position is the count of samples in the stream.
    const std::streamoff tailSize = std::min<std::streamoff>(fileSize, 65536);
    std::vector<unsigned char> tail(static_cast<std::size_t>(tailSize));
    // An Ogg page is at most 65307 bytes, so a tail of this size reaches back to the start of the
    // last page.
    in.seekg(fileSize - tailSize);
    if (!in.read(reinterpret_cast<char*>(tail.data()), tailSize)) return std::nullopt;
    // Searches backwards so the last page is met first. The 14 bytes cover the tag and the granule
    // position at offset 6. Stepping below 0 wraps i, which makes i + 1 zero and ends the loop.
    for (std::size_t i = tail.size() - 14; i + 1 > 0; --i) {
        if (std::memcmp(tail.data() + i, "OggS", 4) != 0) continue;
        std::uint64_t granule = U64(tail.data() + i + 6);
        if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
        // The unsigned subtraction below would wrap to a huge length. Normally 96312 with a
        // pre-skip of 312 leaves 96000 samples, or 2 seconds at 48 kHz.
        if (granule < preSkip) return 0.0f;
        return static_cast<float>(static_cast<double>(granule - preSkip) / rate);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::filesystem::path> AudioClipFiles::Resolve(const AudioClipRef& clip) {
    if (clip.IsNone() || !Assets::IsSafeName(clip.name)) return std::nullopt;
    std::filesystem::path name(clip.name);
    std::filesystem::path base = Assets::DataDir();
    // "Click" and "Sounds/Click" thus lead to the same file.
    if (name.begin() == name.end() || *name.begin() != "Sounds") base /= "Sounds";
    std::error_code ec;
    // A dot in the name need not mean an audio extension: if "step.2" is no file, "step.2.wav" is
    // tried next. The error code makes a failed lookup count as no file instead of throwing.
    if (name.has_extension() && std::filesystem::is_regular_file(base / name, ec)) return base / name;
    for (const char* ext : {".wav", ".ogg"}) {
        auto file = base / name;
        file += ext;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<float> AudioClipFiles::ReadLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    char magic[4] = {};
    if (!in.read(magic, 4)) return std::nullopt;
    // The readers check the tag again themselves, so they need the stream at its start.
    in.seekg(0);
    if (std::memcmp(magic, "RIFF", 4) == 0) return WavLength(in);
    if (std::memcmp(magic, "OggS", 4) == 0) return OggLength(in);
    return std::nullopt;
}

} // namespace platform
