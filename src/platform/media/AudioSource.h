#pragma once
// A sound channel on an object: a clip played once or looping (background
// music), with a volume and a mute switch. With playOnAwake (the default) it
// starts when its object becomes active; it stops when it is disabled or
// destroyed. Playing a source that is playing starts its clip again.
#include "platform/Component.h"
#include "platform/Types.h"
#include "platform/media/AudioDevice.h"

namespace platform {

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(AudioClipRef clip, bool loop = false, float volume = 1) : _clip(std::move(clip)), _loop(loop) {
        SetVolume(volume);
    }

    const AudioClipRef& Clip() const { return _clip; }
    // A new clip stops the old one.
    void SetClip(AudioClipRef clip);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // A source without a clip, or disabled, warns and plays nothing.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Plays a clip once over whatever the source plays, at volume x volumeScale.
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1);

    // Plays a clip once at a world position, with no object left behind.
    static void PlayClipAtPoint(const AudioClipRef& clip, Vector3 position, float volume = 1);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float EffectiveVolume() const { return _mute ? 0.0f : _volume; }

    AudioClipRef _clip;
    bool _loop = false;
    float _volume = 1;
    bool _mute = false;
    bool _playOnAwake = true;
    AudioDevice::SourceId _id = 0;
};

} // namespace platform
