#pragma once
// Shows the state of one audio switch on a button's label ("Sound: On",
// "Music: Off", in the game's language: the button's text preset, "SETTINGS_ON"
// or "SETTINGS_OFF" in "SETTINGS_SWITCH_FORMAT"), so the switch reads right without its sprites; the
// switch's icon, when given, is faded while the switch is off.
#include <string>

#include "audio/AudioType.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace platform {
class Image;
class Text;
} // namespace platform

namespace scenes {

class SwitchCaption : public platform::Component {
public:
    void Configure(platform::Text* label, Tovak::Audio::AudioType type, std::string name,
                   platform::Image* icon = nullptr);

protected:
    void Update() override;

private:
    platform::Ref<platform::Text> _label;
    platform::Ref<platform::Image> _icon;
    Tovak::Audio::AudioType _type = Tovak::Audio::AudioType::SoundEffect;
    std::string _name;
};

} // namespace scenes
