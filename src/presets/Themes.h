#pragma once
// Authoring data that groups the preset tables of one visual theme. The
// running game does not read it; it is loadable so that tools can.
//
// File form (data/Themes.json):
//   {"_themes": [{"name": "Dark", "id": "dark", "presets": ["Presets/ColorPresets", ...]}]}
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/DataAsset.h"

namespace Tovak::Presets {

class Themes : public platform::DataAsset {
public:
    struct Theme {
        std::string name;
        std::string id;
        std::vector<std::string> presets;  // asset names of the theme's tables
        bool operator==(const Theme&) const = default;
    };

    std::vector<Theme> _themes;

    // The data folder followed by "/Resources/Themes/Theme_" and the theme's id.
    static std::string DirectoryForTheme(const Theme& theme);

    static void Register();
};

void to_json(nlohmann::json& j, const Themes::Theme& theme);
void from_json(const nlohmann::json& j, Themes::Theme& theme);
void to_json(nlohmann::json& j, const Themes& themes);
void from_json(const nlohmann::json& j, Themes& themes);

} // namespace Tovak::Presets
