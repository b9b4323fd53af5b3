/*
 * Builds toast messages; without a given colour, the preset's value at that moment is stored in
 * the message.
 */
#include "flow/ToastInfo.h"

#include "presets/PresetValue.h"

namespace Game {

ToastInfo ToastInfo::Create(std::string text, platform::Color color) { return ToastInfo{std::move(text), color}; }

ToastInfo ToastInfo::Create(std::string text) {
    Tovak::Presets::PresetValue<platform::Color> color(DEFAULT_COLOR_KEY, platform::Color(0, 0, 1, 1));
    return ToastInfo{std::move(text), color.Value()};
}

} // namespace Game
