/*
 * Polls one audio switch on every update and redraws its label and icon from the result, so
 * Configure only stores what to watch and no change notification is needed.
 */
#include "scenes/SwitchCaption.h"

#include "audio/AudioSettings.h"
#include "flow/Widgets.h"
#include "presets/PresetValue.h"
#include "presets/TextFormat.h"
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
    if (auto* label = _label.Get()) {
        auto text = [](const std::string& key, const std::string& fallback) {
            return Tovak::Presets::PresetValue<std::string>(key, fallback).Value();
        };
        // Texts are looked up anew each time; with the fallbacks, name "Sound" and the switch on,
        // {0} and {1} give "Sound: On".
        label->SetText(Tovak::Presets::TextFormat::Format(
            text("SETTINGS_SWITCH_FORMAT", "{0}: {1}"),
            {text(Game::Widgets::ButtonTextKey(_name), _name), on ? text("SETTINGS_ON", "On") : text("SETTINGS_OFF", "Off")}));
    }
    // The icon is optional, so null is normal here.
    if (auto* icon = _icon.Get()) icon->SetAlpha(on ? 1.0f : 0.4f);
}

} // namespace scenes
