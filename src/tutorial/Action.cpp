#include "tutorial/Action.h"

namespace Game::Tutorial {

const char* ToString(ActionType type) {
    switch (type) {
    case ActionType::Click: return "Click";
    case ActionType::Drag: return "Drag";
    }
    return "Unknown";
}

void to_json(nlohmann::json& j, const Action& action) {
    j = nlohmann::json::object();
    j["_actionType"] = static_cast<int>(action._actionType);
    j["_target"] = action._target;
    j["_value"] = action._value;
}

void from_json(const nlohmann::json& j, Action& action) {
    // Any number is kept: a kind this version does not know simply ends at once.
    action._actionType = static_cast<ActionType>(j.at("_actionType").get<int>());
    j.at("_target").get_to(action._target);
    j.at("_value").get_to(action._value);
}

} // namespace Game::Tutorial
