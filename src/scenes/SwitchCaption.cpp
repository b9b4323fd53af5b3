/*
 * Polls the audio setting on every update, so caption and icon follow a change made elsewhere
 * without being notified.
 */
#include "scenes/SwitchCaption.h"

#include "audio/AudioSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace scenes {

void SwitchCaption::Configure(platform::Text* label, Tovak::Audio::AudioType type, std::string name,
                              platform::Image* icon) {
    _label = label;
    _icon = icon;
    _type = type;
    _name = std::move(name);
}

void SwitchCaption::Update() {
    const bool on = Tovak::Audio::AudioSettings::IsEnable(_type);
    // Label and icon are checked separately, so either one may be missing.
    if (auto* label = _label.Get()) label->SetText(_name + (on ? ": On" : ": Off"));
    if (auto* icon = _icon.Get()) icon->SetAlpha(on ? 1.0f : 0.4f);
}

} // namespace scenes
