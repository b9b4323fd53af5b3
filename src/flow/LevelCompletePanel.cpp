/*
 * Runs the celebration once the panel is fully shown, in a fixed order: particles, caption, sound,
 * then the interstitial step. Each of the first three is skipped on its own when its prefab, clip
 * or switch is missing or off, and the pacing step does not depend on them. The effect point is
 * optional, with the panel's own object standing in for it.
 */
#include "flow/LevelCompletePanel.h"

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "audio/AudioSettings.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/media/AudioDevice.h"

namespace Game {

LevelCompletePanel::LevelCompletePanel()
    : _showWinParticles("LC_WIN_PARTICLES", true), _levelCompleteClip("LEVEL_COMPLETE") {}

Tovak::Ads::AdsManager* LevelCompletePanel::AdsManager() const { return Tovak::Ads::AdsManager::Instance(); }

void LevelCompletePanel::OnShowCompleted() {
    auto* point = _effectPoint.Get();
    platform::GameObject* anchor = point ? point->GetGameObject() : GetGameObject();
    if (_showWinParticles.Value() && _winEffect) {
        // The particles are created under the anchor's parent and moved to its position, so later
        // changes to the anchor do not carry them along; the caption below becomes the anchor's
        // child.
        if (auto* effect = platform::Instantiate(_winEffect, anchor->Parent())) {
            effect->Transform()->SetPosition(anchor->Transform()->Position());
        }
    }
    if (_winToast) platform::Instantiate(_winToast, anchor);

    // The player's sound button switches the sound-effect switch; the older
    // flag is honoured too, so either one being off keeps this quiet.
    const auto& clip = _levelCompleteClip.Value();
    if (clip && Tovak::Audio::AudioSettings::IsEnable(Tovak::Audio::AudioType::SoundEffect) &&
        AudioManager::IsSoundEnable()) {
        auto* camera = platform::Camera::Main();
        platform::AudioDevice::Current().PlayOneShot(clip, LEVEL_COMPLETE_VOLUME,
                                                     camera ? camera->Transform()->Position() : platform::Vector3{});
    }

    if (auto* ads = AdsManager()) Tovak::Ads::AdsManagerExtension::ShowOrPassInterstitialIfCan(*ads);
    else platform::Log::Warning("No ads manager is running: no interstitial pacing after this level");
}

} // namespace Game
