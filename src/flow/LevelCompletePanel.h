#pragma once
// The panel shown between two levels. When its show has finished it bursts
// the win particles (preset "LC_WIN_PARTICLES"), pops up a caption, plays
// the level-complete sound and takes the one step of interstitial pacing of
// the game: the ads manager shows an interstitial or counts this level
// towards the next one.
#include "flow/ShowHidable.h"
#include "platform/AssetRef.h"
#include "platform/Object.h"
#include "platform/Prefab.h"
#include "presets/PresetValue.h"

namespace platform {
class RectTransform;
}

namespace Tovak::Ads {
class AdsManager;
}

namespace Game {

class LevelCompletePanel : public ShowHidable {
public:
    static constexpr float LEVEL_COMPLETE_VOLUME = 0.35f;

    LevelCompletePanel();

    Tovak::Ads::AdsManager* AdsManager() const;

    // Scene wiring.
    void SetEffectPoint(platform::RectTransform* point) { _effectPoint = point; }
    platform::RectTransform* EffectPoint() const { return _effectPoint.Get(); }
    void SetWinEffect(platform::Prefab effect) { _winEffect = std::move(effect); }
    void SetWinToast(platform::Prefab caption) { _winToast = std::move(caption); }

protected:
    void OnShowCompleted() override;

private:
    platform::Ref<platform::RectTransform> _effectPoint;
    platform::Prefab _winEffect;
    platform::Prefab _winToast;
    Tovak::Presets::PresetValue<bool> _showWinParticles;
    Tovak::Presets::PresetValue<platform::AudioClipRef> _levelCompleteClip;
};

} // namespace Game
