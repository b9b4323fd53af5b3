#pragma once
// The stored form of a tutorial action. In the script's JSON:
//   {"_actionType": 0, "_target": {"x": 2, "y": 0}, "_value": "3"}
// with 0 for a tap and 1 for a drag.
#include <string>

#include <nlohmann/json.hpp>

#include "tutorial/IAction.h"

namespace Game::Tutorial {

struct Action : IAction {
    Action() = default;
    Action(ActionType type, platform::Vector2Int target, std::string value)
        : _actionType(type), _target(target), _value(std::move(value)) {}

    ActionType GetActionType() const override { return _actionType; }
    platform::Vector2Int Target() const override { return _target; }
    const std::string& Value() const override { return _value; }

    ActionType _actionType = ActionType::Click;
    platform::Vector2Int _target;
    std::string _value;
};

void to_json(nlohmann::json& j, const Action& action);
// Strict: every field must be there with its type.
void from_json(const nlohmann::json& j, Action& action);

} // namespace Game::Tutorial
