#pragma once
// The silent device of the headless runs and tests: it plays nothing but
// keeps what each source was asked to do, so a looping source plays until it
// is stopped and a clip played once plays for its length in game time
// unaffected by the time scale (as sound is).
#include <map>

#include "platform/media/AudioDevice.h"

namespace platform {

class NullAudioDevice : public AudioDevice {
public:
    struct Channel {
        std::filesystem::path file;
        bool loop = false;
        float volume = 1;
        float length = 0;
        double startedAt = 0;
        bool stopped = false;
    };
    // The channels of the sources that played, by source id.
    const std::map<SourceId, Channel>& Channels() const { return _channels; }
    std::size_t PlayingCount() const;

protected:
    void StartOneShot(const std::filesystem::path&, float, Vector3) override {}
    void StartSource(SourceId source, const std::filesystem::path& file, bool loop, float volume, float length) override;
    void StopSource(SourceId source) override;
    bool SourceIsPlaying(SourceId source) const override;
    void SetSourceVolume(SourceId source, float volume) override;

private:
    std::map<SourceId, Channel> _channels;
};

} // namespace platform
