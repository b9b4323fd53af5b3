#pragma once
// Presets shown as text through a format in which {0} is the value (see
// TextFormat for the supported specs): a number ("{0:F0}" by default, so 2.6
// shows as "3") or a text ("{0}" by default, "Level {0}" for a caption).
// IntPreset reads a table of ints, and there is none (integer settings live in
// ValuePresets), so it only reports "Presets Not Registered"; use ValuePreset.
#include <string>

#include "presets/ComponentFactories.h"
#include "presets/Preset.h"
#include "presets/TextFormat.h"

namespace Tovak::Presets {

template <typename T>
class FormattedTextPreset : public Preset<T, ITextable> {
public:
    const std::string& Format() const { return _format; }
    void SetFormat(std::string format) { _format = std::move(format); }

protected:
    explicit FormattedTextPreset(std::string format) : _format(std::move(format)) {}
    std::unique_ptr<ITextable> GetTarget(platform::Component* component) override {
        return TextableComponentFactory::Create(component);
    }
    void OnSetValue(const T& value) override {
        if (auto* target = this->TargetOrLog("text")) target->SetText(TextFormat::Format(_format, value));
    }

private:
    std::string _format;
};

class IntPreset : public FormattedTextPreset<int> {
public:
    IntPreset() : FormattedTextPreset("{0:F0}") {}
};

class ValuePreset : public FormattedTextPreset<float> {
public:
    ValuePreset() : FormattedTextPreset("{0:F0}") {}
};

class TextPreset : public FormattedTextPreset<std::string> {
public:
    TextPreset() : FormattedTextPreset("{0}") {}
};

} // namespace Tovak::Presets
