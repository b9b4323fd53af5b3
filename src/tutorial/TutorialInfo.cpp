/*
 * Loads the tutorial script and converts it to and from JSON, and exposes its steps and actions to
 * the panel as interface pointers. The pointers refer to the script's own vectors, so the script
 * must stay alive and unchanged while they are in use.
 */
#include "tutorial/TutorialInfo.h"

#include "platform/Assets.h"

namespace Game::Tutorial {

std::vector<const IAction*> TutorialInfo::TutorialStep::Actions() const {
    std::vector<const IAction*> out;
    out.reserve(_actions.size());
    for (const auto& action : _actions) out.push_back(&action);
    return out;
}

std::vector<const ITutorialStep*> TutorialInfo::Steps() const {
    std::vector<const ITutorialStep*> out;
    out.reserve(_steps.size());
    for (const auto& step : _steps) out.push_back(&step);
    return out;
}

std::shared_ptr<TutorialInfo> TutorialInfo::Default() {
    auto info = platform::Assets::Load<TutorialInfo>(ASSET_NAME);
    if (info && info->Name().empty()) info->SetName(ASSET_NAME);
    return info;
}

void to_json(nlohmann::json& j, const TutorialInfo::TutorialStep& step) {
    j = nlohmann::json::object();
    j["_title"] = step._title;
    j["_message"] = step._message;
    j["_actions"] = step._actions;
}

void from_json(const nlohmann::json& j, TutorialInfo::TutorialStep& step) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a tutorial step must be an object", &j);
    step._title = j.value("_title", std::string());
    step._message = j.value("_message", std::string());
    // Cleared first, so a reused step keeps no old actions when the key is left out.
    step._actions.clear();
    if (j.contains("_actions")) j.at("_actions").get_to(step._actions);
}

void to_json(nlohmann::json& j, const TutorialInfo& info) {
    j = nlohmann::json::object();
    j["_puzzleInfo"] = info._puzzleInfo;
    j["_steps"] = info._steps;
}

void from_json(const nlohmann::json& j, TutorialInfo& info) {
    // Throws when the puzzle is missing, whereas missing steps just leave the list empty.
    j.at("_puzzleInfo").get_to(info._puzzleInfo);
    info._steps.clear();
    if (j.contains("_steps")) j.at("_steps").get_to(info._steps);
}

} // namespace Game::Tutorial
