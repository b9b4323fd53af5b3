#pragma once
// Sound clips are referred to by asset name (AudioClipRef): the file
// data/Sounds/<name>.wav or .ogg. A name may already carry the "Sounds/"
// folder or the extension. The clip's length is read from the file's header,
// so it is known without a sound device (a clip that plays once and then
// removes its object needs it).
#include <filesystem>
#include <optional>

#include "platform/AssetRef.h"

namespace platform {

using AudioClip = AudioClipRef;

class AudioClipFiles {
public:
    // The clip's file, or nullopt when no such file exists.
    static std::optional<std::filesystem::path> Resolve(const AudioClipRef& clip);
    // Seconds of sound in a WAV (PCM) or Ogg (Vorbis, Opus) file; nullopt when
    // the file cannot be read or is not one of those.
    static std::optional<float> ReadLength(const std::filesystem::path& file);
};

} // namespace platform
