/*
 * Turns the state of an audio source into calls on the current engine's AudioDevice, which does
 * the playing. The link between the two is `_id`: it stays 0 until the first successful Play, so
 * volume, mute and Stop reach no device before then, and later plays reuse the same id. Volume and
 * mute travel as one effective number, sent again when either changes.
 */
#include "platform/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"

namespace platform {

void AudioSource::SetClip(AudioClipRef clip) {
    if (clip == _clip) return;
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // NaN is caught first because clamp's comparisons are all false for it and would hand it back
    // unchanged.
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (_id) AudioDevice::Current().SetVolume(_id, EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    if (_id) AudioDevice::Current().SetVolume(_id, EffectiveVolume());
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("The audio source of '" + GetGameObject()->Path() + "' is disabled and cannot play.");
        return;
    }
    if (_clip.IsNone()) {
        Log::Warning("The audio source of '" + GetGameObject()->Path() + "' has no clip to play.");
        return;
    }
    auto& device = AudioDevice::Current();
    if (!_id) _id = AudioDevice::NewSourceId();
    device.Play(_id, _clip, _loop, EffectiveVolume());
}

void AudioSource::Stop() {
    if (_id) AudioDevice::Current().Stop(_id);
}

bool AudioSource::IsPlaying() const { return _id && AudioDevice::Current().IsPlaying(_id); }

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("The audio source of '" + GetGameObject()->Path() + "' is disabled and cannot play.");
        return;
    }
    // Mute is already part of the effective volume, so a muted source asks for 0 at any finite
    // scale.
    AudioDevice::Current().PlayOneShot(clip, EffectiveVolume() * volumeScale, Transform()->Position());
}

void AudioSource::PlayClipAtPoint(const AudioClipRef& clip, Vector3 position, float volume) {
    AudioDevice::Current().PlayOneShot(clip, volume, position);
}

void AudioSource::OnEnable() {
    if (_playOnAwake && !_clip.IsNone() && !IsPlaying()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

} // namespace platform
