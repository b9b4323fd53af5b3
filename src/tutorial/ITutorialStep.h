#pragma once
// A step of the tutorial: the texts shown while it runs and the actions the
// player performs, in order.
#include <string>
#include <vector>

#include "tutorial/IAction.h"

namespace Game::Tutorial {

class ITutorialStep {
public:
    virtual ~ITutorialStep() = default;
    virtual const std::string& Title() const = 0;
    virtual const std::string& Message() const = 0;
    virtual std::vector<const IAction*> Actions() const = 0;
};

} // namespace Game::Tutorial
