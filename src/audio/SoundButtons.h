#pragma once
// The toggle buttons of the music and sound-effect switches.
#include "audio/SwitchButton.h"
#include "presets/PresetValue.h"

namespace Tovak::Audio {

class MusicButton : public SwitchButton {
public:
    MusicButton() : SwitchButton("MUSIC") {}
};

namespace AddOns {
class SoundButton : public SwitchButton {
public:
    SoundButton() : SwitchButton("SOUND_EFFECT") {}
};
} // namespace AddOns

} // namespace Tovak::Audio

namespace Game {

// The game's sound button: its sprites come from the preset
// "SOUND_ENABLE_AND_DISABLE_SPRITES" and change at once when the preset does.
class SoundButton : public Tovak::Audio::SwitchButton {
public:
    SoundButton();

protected:
    void Awake() override;
    void OnDestroy() override;
    void UpdateDisplay(bool enabled) override;

private:
    Tovak::Presets::PresetValue<std::vector<platform::SpriteRef>> _spritesPreset;
};

} // namespace Game
