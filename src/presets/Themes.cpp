/*
 * Registers the theme list with ScriptableUtils as a loadable asset and converts it to and from
 * JSON. It is registered without a folder, so its asset name is the class name alone.
 */
#include "presets/Themes.h"

#include "platform/Assets.h"
#include "presets/ScriptableUtils.h"

namespace Tovak::Presets {

std::string Themes::DirectoryForTheme(const Theme& theme) {
    return platform::Assets::DataDir().string() + "/Resources/Themes/Theme_" + theme.id;
}

void Themes::Register() {
    ScriptableUtils::Register<Themes>("Themes", std::nullopt, [](const std::string& assetName) {
        auto themes = platform::Assets::Load<Themes>(assetName);
        if (themes) themes->SetName(assetName);
        return themes;
    });
}

void to_json(nlohmann::json& j, const Themes::Theme& theme) {
    j = {{"name", theme.name}, {"id", theme.id}, {"presets", theme.presets}};
}

void from_json(const nlohmann::json& j, Themes::Theme& theme) {
    theme.name = j.value("name", std::string{});
    // The id is required, and a theme without one makes the read throw; a missing name or preset
    // list just becomes empty.
    j.at("id").get_to(theme.id);
    theme.presets = j.value("presets", std::vector<std::string>{});
}

void to_json(nlohmann::json& j, const Themes& themes) { j = {{"_themes", themes._themes}}; }

void from_json(const nlohmann::json& j, Themes& themes) {
    themes._themes = j.value("_themes", std::vector<Themes::Theme>{});
}

} // namespace Tovak::Presets
