/*
 * Holds the part of sound playback that is the same for every device, and a silent device that
 * only keeps time. The public calls drop empty clips and source 0, limit the volume and log what
 * was asked for, then pass the resolved file to the device's own start, stop and volume methods.
 * The silent device works out from clip length and clock whether a source would still be sounding.
 * The current device sits in a slot held by the engine, which begins with the silent one.
 */
#include "platform/media/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/media/NullAudioDevice.h"

namespace platform {

namespace {

// std::clamp would hand NaN back unchanged, so it is turned into silence first.
float ClampVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

std::int64_t CurrentFrame() {
    auto* engine = Engine::TryCurrent();
    return engine ? engine->FrameCount() : 0;
}

double CurrentSoundTime() {
    auto* engine = Engine::TryCurrent();
    // Unscaled time, so slowing or pausing game time does not stretch a sound.
    return engine ? engine->UnscaledTime() : 0.0;
}

struct AudioDeviceSlot {
    std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>();
};

} // namespace

AudioDevice::SourceId AudioDevice::NewSourceId() {
    static SourceId last = 0;
    // Counting starts at 1, which leaves 0 free to mean no source. The counter is shared by all
    // devices, so installing another one does not reuse ids.
    return ++last;
}

AudioDevice& AudioDevice::Current() { return *Engine::Current().Service<AudioDeviceSlot>().device; }

void AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    // Null selects the silent device, so Current() can dereference the slot. The replaced device
    // is destroyed, so references to it must not be kept.
    if (!device) device = std::make_unique<NullAudioDevice>();
    Engine::Current().Service<AudioDeviceSlot>().device = std::move(device);
}

std::filesystem::path AudioDevice::FileOf(const AudioClipRef& clip) {
    if (auto file = AudioClipFiles::Resolve(clip)) return *file;
    // Only the report is remembered. The file is looked up on each call, so one added later is
    // still found.
    if (!_reportedMissing.insert(clip.name).second) return {};
    if (!Assets::IsSafeName(clip.name))
        Log::Error("The sound clip '" + clip.name + "' names a file outside " + (Assets::DataDir() / "Sounds").string() +
                   "; it plays silently.");
    else
        Log::Error("The sound clip '" + clip.name + "' has no .wav or .ogg file under " +
                   (Assets::DataDir() / "Sounds").string() + "; it plays silently.");
    return {};
}

void AudioDevice::Record(PlayedSound sound) {
    sound.frame = CurrentFrame();
    // The count keeps growing after old entries fall off the history.
    ++_playCount;
    _history.push_back(std::move(sound));
    while (_history.size() > HISTORY_LIMIT) _history.pop_front();
}

void AudioDevice::PlayOneShot(const AudioClipRef& clip, float volume, Vector3 position) {
    if (clip.IsNone()) return;
    volume = ClampVolume(volume);
    // Recorded before the file is looked up, so the history also shows clips that have no file.
    Record({clip.name, volume, position, true, false, 0});
    auto file = FileOf(clip);
    if (!file.empty()) StartOneShot(file, volume, position);
}

void AudioDevice::Play(SourceId source, const AudioClipRef& clip, bool loop, float volume) {
    if (clip.IsNone() || source == 0) return;
    volume = ClampVolume(volume);
    Record({clip.name, volume, {}, false, loop, 0});
    // Unlike a one-shot, a source is started even with an empty path, so the device can still
    // track it. Its length is then 0.
    StartSource(source, FileOf(clip), loop, volume, ClipLength(clip));
}

void AudioDevice::Stop(SourceId source) {
    if (source != 0) StopSource(source);
}

void AudioDevice::SetVolume(SourceId source, float volume) {
    if (source != 0) SetSourceVolume(source, ClampVolume(volume));
}

float AudioDevice::ClipLength(const AudioClipRef& clip) {
    if (clip.IsNone()) return 0;
    if (auto it = _lengths.find(clip.name); it != _lengths.end()) return it->second;
    float length = 0;
    if (auto file = FileOf(clip); !file.empty()) {
        if (auto measured = MeasureClip(file)) length = std::max(0.0f, *measured);
        else Log::Error("The sound clip file " + file.string() + " is not a readable WAV or Ogg file.");
    }
    // A length of 0 is cached too, so an unreadable file is measured and reported once. A file
    // changed later keeps its first length.
    _lengths[clip.name] = length;
    return length;
}

std::size_t NullAudioDevice::PlayingCount() const {
    std::size_t n = 0;
    // Ended channels may still be in the map, so its size would count too many.
    for (auto& [id, channel] : _channels)
        if (SourceIsPlaying(id)) ++n;
    return n;
}

void NullAudioDevice::StartSource(SourceId source, const std::filesystem::path& file, bool loop, float volume,
                                  float length) {
    // Channels that ended are only kept until the next start.
    for (auto it = _channels.begin(); it != _channels.end();)
        it = SourceIsPlaying(it->first) ? std::next(it) : _channels.erase(it);
    // Overwrites whatever this source was playing and clears its stopped mark.
    _channels[source] = Channel{file, loop, volume, length, CurrentSoundTime(), false};
}

void NullAudioDevice::StopSource(SourceId source) {
    // The entry is only marked; the next StartSource removes it.
    if (auto it = _channels.find(source); it != _channels.end()) it->second.stopped = true;
}

bool NullAudioDevice::SourceIsPlaying(SourceId source) const {
    auto it = _channels.find(source);
    if (it == _channels.end() || it->second.stopped) return false;
    // A 1.5 s clip started at 10.0 plays until 11.5, and one of length 0 has ended at once. A loop
    // goes on until it is stopped, whatever its length.
    return it->second.loop || CurrentSoundTime() < it->second.startedAt + it->second.length;
}

void NullAudioDevice::SetSourceVolume(SourceId source, float volume) {
    if (auto it = _channels.find(source); it != _channels.end()) it->second.volume = volume;
}

} // namespace platform
