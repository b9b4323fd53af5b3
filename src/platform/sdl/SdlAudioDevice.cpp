/*
 * Turns play, stop and volume calls into SDL_mixer channels and music. A file is decoded on first
 * use and kept, then played on a free channel or, when looping, as the single music stream. The
 * end of a sound is not noted anywhere, so a source's record can name a channel that now plays
 * something else. _owners and _musicOwner say who holds each one, and stopping, volume changes and
 * playing checks ask them first.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {

namespace {
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Sends the process's standard error to /dev/null while it lives.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        // The real stream is duplicated first; if that fails nothing is redirected, because it
        // could not be put back.
        _saved = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        if (_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        // Flushed while still redirected, or text left in the buffer would come out on the
        // restored stream.
        std::fflush(stderr);
        if (_saved >= 0) {
            dup2(_saved, STDERR_FILENO);
            close(_saved);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int _saved = -1;
};
} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Create() {
    // Carried out of the inner block and logged after `quiet` is gone, since a line written to
    // standard error inside it would vanish.
    std::string failure;
    {
        // The sound libraries print their own lines while looking for a card
        // that is not there; the one warning below says what matters.
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = std::string("No audio device (") + SDL_GetError() + "); the game runs silently.";
        } else {
            Mix_Init(MIX_INIT_OGG);
            if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
                failure = std::string("No audio device can be opened (") + Mix_GetError() + "); the game runs silently.";
                // Undone here because no device object will exist whose destructor could do it.
                Mix_Quit();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
    }
    if (!failure.empty()) {
        Log::Warning(failure);
        return nullptr;
    }
    // _owners is indexed by channel number and has CHANNELS entries, so the mixer must have the
    // same number of channels.
    Mix_AllocateChannels(CHANNELS);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
}

SdlAudioDevice::~SdlAudioDevice() {
    // Playback stops before the chunks and music it reads are freed, and the mixer closes after
    // that.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : _chunks)
        if (chunk) Mix_FreeChunk(chunk);
    for (auto& [file, music] : _music)
        if (music) Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Seconds on the engine's unscaled clock when there is an engine, else SDL's milliseconds divided
// by 1000. StartSource and SourceIsPlaying time silent clips with it.
double SdlAudioDevice::Now() {
    if (auto* engine = Engine::TryCurrent()) return engine->UnscaledTime();
    return SDL_GetTicks64() / 1000.0;
}

void SdlAudioDevice::ReportBad(const std::filesystem::path& file, const std::string& message) {
    if (_reportedBad.insert(file.string()).second) Log::Error(message);
}

std::optional<float> SdlAudioDevice::MeasureClip(const std::filesystem::path& file) {
    // Already reported as undecodable: no second line about its length.
    if (_reportedBad.count(file.string())) return 0.0f;
    auto length = AudioDevice::MeasureClip(file);
    // Marked here so that a later failure in Chunk or Music does not log a second line for the
    // same file.
    if (!length) _reportedBad.insert(file.string()); // the caller reports it
    return length;
}

Mix_Chunk* SdlAudioDevice::Chunk(const std::filesystem::path& file) {
    auto it = _chunks.find(file.string());
    if (it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) ReportBad(file, "The sound clip file " + file.string() + " cannot be decoded: " + Mix_GetError() + "; it plays silently.");
    // A failed load is stored as null too, so the file is not read again at each play.
    _chunks[file.string()] = chunk;
    return chunk;
}

Mix_Music* SdlAudioDevice::Music(const std::filesystem::path& file) {
    auto it = _music.find(file.string());
    if (it != _music.end()) return it->second;
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (!music) ReportBad(file, "The music file " + file.string() + " cannot be decoded: " + Mix_GetError() + "; it plays silently.");
    _music[file.string()] = music;
    return music;
}

// Lets the mixer pick a free channel and gives -1 when there is none, warning only the first time.
// Writing the new owner over the old one is what makes a source whose clip ended on this channel
// lose its claim to it.
int SdlAudioDevice::PlayOnChannel(Mix_Chunk* chunk, SourceId owner) {
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0 || channel >= CHANNELS) {
        if (!_reportedBusy) Log::Warning("Every sound channel is busy; sounds are dropped until one is free.");
        _reportedBusy = true;
        return -1;
    }
    _owners[channel] = owner;
    return channel;
}

void SdlAudioDevice::StartOneShot(const std::filesystem::path& file, float volume, Vector3) {
    Mix_Chunk* chunk = Chunk(file);
    if (!chunk) return;
    // Owner 0 means no source holds the channel; StopSource writes the same value when it halts
    // one.
    int channel = PlayOnChannel(chunk, 0);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudioDevice::StartSource(SourceId source, const std::filesystem::path& file, bool loop, float volume,
                                 float length) {
    // Without this the new record would replace the old one, and a sound still running on the
    // earlier channel could no longer be reached.
    StopSource(source);
    Playing p;
    p.loop = loop;
    p.startedAt = Now();
    p.length = length;
    if (!file.empty()) {
        if (loop) {
            // Starting music replaces the music already playing; once _musicOwner moves on, the
            // earlier looping source counts as stopped.
            if (Mix_Music* music = Music(file); music && Mix_PlayMusic(music, -1) == 0) {
                Mix_VolumeMusic(MixVolume(volume));
                _musicOwner = source;
                p.way = Playing::Way::Music;
            }
        } else if (Mix_Chunk* chunk = Chunk(file)) {
            p.channel = PlayOnChannel(chunk, source);
            if (p.channel >= 0) {
                Mix_Volume(p.channel, MixVolume(volume));
                p.way = Playing::Way::Channel;
            }
        }
    }
    // Stored even when nothing could be started: the way stays Silent and the clock decides.
    // Started at 12.0 with length 1.5, the source plays until 13.5; a looping one plays until
    // stopped.
    _sources[source] = p;
}

void SdlAudioDevice::StopSource(SourceId source) {
    auto it = _sources.find(source);
    if (it == _sources.end()) return;
    const Playing& p = it->second;
    // The clip may have ended and its channel gone to another sound, which a halt without the
    // owner check would cut off.
    if (p.way == Playing::Way::Channel && _owners[p.channel] == source) {
        Mix_HaltChannel(p.channel);
        _owners[p.channel] = 0;
    }
    if (p.way == Playing::Way::Music && _musicOwner == source) {
        Mix_HaltMusic();
        _musicOwner = 0;
    }
    _sources.erase(it);
}

bool SdlAudioDevice::SourceIsPlaying(SourceId source) const {
    auto it = _sources.find(source);
    if (it == _sources.end()) return false;
    const Playing& p = it->second;
    switch (p.way) {
        case Playing::Way::Channel: return _owners[p.channel] == source && Mix_Playing(p.channel) != 0;
        case Playing::Way::Music: return _musicOwner == source && Mix_PlayingMusic() != 0;
        case Playing::Way::Silent: break;
    }
    // A clip with no sound still plays for its length, as the silent device does.
    return p.loop || Now() < p.startedAt + p.length;
}

void SdlAudioDevice::SetSourceVolume(SourceId source, float volume) {
    auto it = _sources.find(source);
    if (it == _sources.end()) return;
    const Playing& p = it->second;
    // A volume set on a channel that has changed hands would alter someone else's sound, hence the
    // owner checks.
    if (p.way == Playing::Way::Channel && _owners[p.channel] == source) Mix_Volume(p.channel, MixVolume(volume));
    if (p.way == Playing::Way::Music && _musicOwner == source) Mix_VolumeMusic(MixVolume(volume));
}

} // namespace platform
