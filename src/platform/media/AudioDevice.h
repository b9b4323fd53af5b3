#pragma once
// Where sound goes. Each engine has one device (the null device unless a
// backend installs its own); code reaches it through AudioDevice::Current().
// A device plays one-shot clips at a position and volume, and keeps one
// channel per audio source (play once or looping, stop, is playing, volume).
//
// The calls go through this base, which keeps the recent history of what was
// asked (tests and the automation dump read it), resolves clip files and
// reports a missing one once, and caches clip lengths; backends implement the
// protected hooks.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/Types.h"
#include "platform/media/AudioClip.h"

namespace platform {

struct PlayedSound {
    std::string clip;
    float volume = 1;
    Vector3 position;
    bool oneShot = true;  // false: an audio source started it
    bool loop = false;
    std::int64_t frame = 0;
};

class AudioDevice {
public:
    using SourceId = std::uint64_t;
    static constexpr std::size_t HISTORY_LIMIT = 256;

    virtual ~AudioDevice() = default;

    // Volumes are clamped to [0, 1]; a clip that is none is ignored.
    void PlayOneShot(const AudioClipRef& clip, float volume, Vector3 position);
    void Play(SourceId source, const AudioClipRef& clip, bool loop, float volume);
    void Stop(SourceId source);
    bool IsPlaying(SourceId source) const { return source != 0 && SourceIsPlaying(source); }
    void SetVolume(SourceId source, float volume);
    // Seconds; 0 for a clip whose file is missing or unreadable.
    float ClipLength(const AudioClipRef& clip);

    // A fresh id for a new audio source; ids never repeat in a process, so a
    // device installed later cannot mistake a new source for an old one.
    static SourceId NewSourceId();

    // The most recent plays, oldest first (at most HISTORY_LIMIT), and how
    // many there were in all.
    const std::deque<PlayedSound>& History() const { return _history; }
    std::uint64_t PlayCount() const { return _playCount; }
    void ClearHistory() { _history.clear(); }

    // The device of the current engine (a NullAudioDevice until one is installed).
    static AudioDevice& Current();
    // Replaces the current engine's device.
    static void Install(std::unique_ptr<AudioDevice> device);

protected:
    // `file` is empty when the clip has no file (already reported); a backend
    // stays silent then, but a source still counts as playing as asked.
    virtual void StartOneShot(const std::filesystem::path& file, float volume, Vector3 position) = 0;
    virtual void StartSource(SourceId source, const std::filesystem::path& file, bool loop, float volume,
                             float length) = 0;
    virtual void StopSource(SourceId source) = 0;
    virtual bool SourceIsPlaying(SourceId source) const = 0;
    virtual void SetSourceVolume(SourceId source, float volume) = 0;
    // Override where the backend measures clips itself.
    virtual std::optional<float> MeasureClip(const std::filesystem::path& file) {
        return AudioClipFiles::ReadLength(file);
    }

private:
    std::filesystem::path FileOf(const AudioClipRef& clip);
    void Record(PlayedSound sound);

    std::deque<PlayedSound> _history;
    std::uint64_t _playCount = 0;
    std::map<std::string, float> _lengths;
    std::set<std::string> _reportedMissing;
};

} // namespace platform
