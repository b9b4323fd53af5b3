/*
 * Feeds the sound button's sprites from a preset and redraws it with the current switch value when
 * the preset changes.
 */
#include "audio/SoundButtons.h"

namespace Game {

SoundButton::SoundButton()
    : SwitchButton("SOUND_EFFECT"), _spritesPreset("SOUND_ENABLE_AND_DISABLE_SPRITES", {}, false) {}

void SoundButton::Awake() {
    // Loaded before the base wakes, so the sprites are there for anything it draws.
    _sprites = _spritesPreset.Value();
    SwitchButton::Awake();
    _spritesPreset.GetBinder().Bind(
        [this](const std::vector<platform::SpriteRef>& sprites) {
            _sprites = sprites;
            UpdateDisplay(CurrentValue());
        },
        this);
}

void SoundButton::OnDestroy() {
    // The bound callback captures `this` and must not outlive the button.
    _spritesPreset.GetBinder().UnBind(this);
    SwitchButton::OnDestroy();
}

void SoundButton::UpdateDisplay(bool enabled) {
    // A single sprite means the look does not follow the switch.
    if (_sprites.size() > 1) SwitchButton::UpdateDisplay(enabled);
}

} // namespace Game
