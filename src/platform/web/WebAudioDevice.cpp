/*
 * Forwards sound requests to the page's SumweaveWeb object and keeps its own record of which
 * sources are playing. Files cross into JavaScript as strings and source ids as doubles.
 * StartSource notes when the clip will end, StopSource removes that note, and SourceIsPlaying
 * answers from it and the page clock without asking the browser's audio.
 */
#include "platform/web/WebAudioDevice.h"

#include <emscripten.h>

#include "platform/Assets.h"

namespace platform {

// clang-format off
EM_JS(int, sw_audio_start, (const char* soundDir), {
    if (!SumweaveWeb.audioStart()) return 0;
    SumweaveWeb.preloadSounds(UTF8ToString(soundDir));
    return 1;
});
EM_JS(void, sw_audio_one_shot, (const char* file, double volume), { SumweaveWeb.oneShot(UTF8ToString(file), volume); });
EM_JS(void, sw_audio_start_source, (double id, const char* file, int loop, double volume), {
    SumweaveWeb.startSource(id, UTF8ToString(file), loop !== 0, volume);
});
EM_JS(void, sw_audio_stop_source, (double id), { SumweaveWeb.stopSource(id); });
EM_JS(void, sw_audio_source_volume, (double id, double volume), { SumweaveWeb.sourceVolume(id, volume); });
// clang-format on

std::unique_ptr<WebAudioDevice> WebAudioDevice::Create() {
    std::string dir = (Assets::DataDir() / "Sounds").string();
    // Sounds are preloaded inside this call, and only if audio could start.
    if (!sw_audio_start(dir.c_str())) return nullptr;
    return std::unique_ptr<WebAudioDevice>(new WebAudioDevice());
}

void WebAudioDevice::StartOneShot(const std::filesystem::path& file, float volume, Vector3) {
    if (file.empty()) return;
    sw_audio_one_shot(file.c_str(), volume);
}

void WebAudioDevice::StartSource(SourceId source, const std::filesystem::path& file, bool loop, float volume,
                                 float length) {
    // A 2.5 second clip started at 10000 ms ends at 12500. This is noted before the file check, so
    // a source with no file still counts as playing for its length.
    _playing[source] = Playing{loop, emscripten_get_now() + static_cast<double>(length) * 1000.0};
    if (file.empty()) {
        // Silences whatever this id was playing before, since no new sound replaces it.
        sw_audio_stop_source(static_cast<double>(source));
        return;
    }
    sw_audio_start_source(static_cast<double>(source), file.c_str(), loop ? 1 : 0, volume);
}

void WebAudioDevice::StopSource(SourceId source) {
    _playing.erase(source);
    sw_audio_stop_source(static_cast<double>(source));
}

bool WebAudioDevice::SourceIsPlaying(SourceId source) const {
    auto it = _playing.find(source);
    if (it == _playing.end()) return false;
    // A loop plays until it is stopped. A finished clip's entry stays in the map until the source
    // is stopped or started again.
    return it->second.loop || emscripten_get_now() < it->second.endsAt;
}

void WebAudioDevice::SetSourceVolume(SourceId source, float volume) {
    sw_audio_source_volume(static_cast<double>(source), volume);
}

} // namespace platform
