#pragma once
// Sound through WebAudio. Clips are decoded from the packaged data (all of
// data/Sounds is decoded while the game starts); one-shots play on fresh
// buffer sources, each audio source keeps one node with its own gain. The
// browser keeps the context suspended until the player's first touch, click
// or key (the page resumes it inside that event); one-shots asked for before
// then are dropped rather than played late, while a source started then
// (the music) begins as soon as the context runs. Whether a source is playing
// is kept here from its clip's length, so it answers the same while suspended.
#include <map>
#include <memory>

#include "platform/media/AudioDevice.h"

namespace platform {

class WebAudioDevice : public AudioDevice {
public:
    // Null when the browser has no WebAudio.
    static std::unique_ptr<WebAudioDevice> Create();

protected:
    void StartOneShot(const std::filesystem::path& file, float volume, Vector3 position) override;
    void StartSource(SourceId source, const std::filesystem::path& file, bool loop, float volume, float length) override;
    void StopSource(SourceId source) override;
    bool SourceIsPlaying(SourceId source) const override;
    void SetSourceVolume(SourceId source, float volume) override;

private:
    WebAudioDevice() = default;
    struct Playing {
        bool loop = false;
        double endsAt = 0; // page clock, milliseconds
    };
    std::map<SourceId, Playing> _playing;
};

} // namespace platform
