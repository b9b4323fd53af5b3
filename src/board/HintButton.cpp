/*
 * Switches between two effect objects according to the hint count, which it reads on waking and on
 * each enable and follows through a subscription held only while enabled.
 */
#include "board/HintButton.h"

#include "board/ResourceManager.h"
#include "platform/GameObject.h"

namespace Game {

void HintButton::Awake() { SetHints(ResourceManager::Hints()); }

void HintButton::OnEnable() {
    // Changes made while it was hidden are caught up with.
    SetHints(ResourceManager::Hints());
    // Dropping the previous subscription first keeps it to one.
    ResourceManager::HintsChanged().Unsubscribe(_subscription);
    _subscription = ResourceManager::HintsChanged().Subscribe([this](int hints) { SetHints(hints); });
}

void HintButton::OnDisable() {
    ResourceManager::HintsChanged().Unsubscribe(_subscription);
    _subscription = {};
}

void HintButton::SetHints(int hints) {
    _hints = hints;
    // A negative count is treated like zero.
    const bool any = hints > 0;
    if (auto* normal = _normalEffect.Get()) normal->SetActive(any);
    if (auto* ads = _adsEffect.Get()) ads->SetActive(!any);
}

} // namespace Game
