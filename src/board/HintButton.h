#pragma once
// The look of the hint button: the normal look while the player has hints,
// the invitation to watch an advertisement when none is left (never both).
// Follows the hint count while enabled. Pressing it is handled by the screen.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace Game {

class HintButton : public platform::Component {
public:
    int Hints() const { return _hints; }
    // Writing updates the display.
    void SetHints(int hints);

    // Scene wiring.
    void SetAdsEffect(platform::GameObject* effect) { _adsEffect = effect; }
    void SetNormalEffect(platform::GameObject* effect) { _normalEffect = effect; }
    platform::GameObject* AdsEffect() const { return _adsEffect.Get(); }
    platform::GameObject* NormalEffect() const { return _normalEffect.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Ref<platform::GameObject> _adsEffect;
    platform::Ref<platform::GameObject> _normalEffect;
    int _hints = 0;
    platform::Subscription _subscription;
};

} // namespace Game
