#include "scenes/SwitchCaption.h"

#include "audio/AudioSettings.h"
#include "platform/ui/Text.h"

namespace scenes {

void SwitchCaption::Configure(platform::Text* label, Tovak::Audio::AudioType type, std::string name) {
    _label = label;
    _type = type;
    _name = std::move(name);
}

void SwitchCaption::Update() {
    if (auto* label = _label.Get())
        label->SetText(_name + (Tovak::Audio::AudioSettings::IsEnable(_type) ? ": On" : ": Off"));
}

} // namespace scenes
