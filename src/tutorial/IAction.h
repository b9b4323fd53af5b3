#pragma once
// One thing the player does in a tutorial step: put the number Value into
// the board holder at Target, by tapping or by dragging.
#include <string>

#include "platform/Types.h"
#include "tutorial/ActionType.h"

namespace Game::Tutorial {

class IAction {
public:
    virtual ~IAction() = default;
    virtual ActionType GetActionType() const = 0;
    virtual platform::Vector2Int Target() const = 0;
    // Written as on the cells ("3").
    virtual const std::string& Value() const = 0;
};

} // namespace Game::Tutorial
