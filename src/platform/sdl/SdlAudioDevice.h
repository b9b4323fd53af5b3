#pragma once
// Sound through SDL_mixer. Clips played once go to free mixer channels; an
// audio source plays a clip once on a channel of its own, or, looping, as
// the streamed music (one looping source at a time: the newest takes over).
// Decoded clips and opened music files are kept for the run.
//
// Create() opens the sound card; with none to open it says so in one warning
// and gives null, and the game keeps the silent device.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/media/AudioDevice.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int CHANNELS = 32;

    static std::unique_ptr<SdlAudioDevice> Create();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

protected:
    void StartOneShot(const std::filesystem::path& file, float volume, Vector3 position) override;
    void StartSource(SourceId source, const std::filesystem::path& file, bool loop, float volume, float length) override;
    void StopSource(SourceId source) override;
    bool SourceIsPlaying(SourceId source) const override;
    void SetSourceVolume(SourceId source, float volume) override;
    std::optional<float> MeasureClip(const std::filesystem::path& file) override;

private:
    SdlAudioDevice() = default;
    Mix_Chunk* Chunk(const std::filesystem::path& file);
    Mix_Music* Music(const std::filesystem::path& file);
    int PlayOnChannel(Mix_Chunk* chunk, SourceId owner);
    static double Now();
    // One line for a file that cannot be read, whichever way it was tried first.
    void ReportBad(const std::filesystem::path& file, const std::string& message);

    struct Playing {
        enum class Way { Silent, Channel, Music } way = Way::Silent;
        int channel = -1;
        bool loop = false;
        double startedAt = 0;
        float length = 0;
    };
    std::map<SourceId, Playing> _sources;
    SourceId _owners[CHANNELS] = {};
    SourceId _musicOwner = 0;
    std::map<std::string, Mix_Chunk*> _chunks; // null: could not be decoded
    std::map<std::string, Mix_Music*> _music;
    std::set<std::string> _reportedBad;
    bool _reportedBusy = false;
};

} // namespace platform
