#pragma once
// A whole tutorial: the puzzle it is played on and its steps in order.
#include <vector>

#include "puzzle/PuzzleInfo.h"
#include "tutorial/ITutorialStep.h"

namespace Game::Tutorial {

class ITutorialInfo {
public:
    virtual ~ITutorialInfo() = default;
    virtual const PuzzleInfo& GetPuzzleInfo() const = 0;
    virtual std::vector<const ITutorialStep*> Steps() const = 0;
};

} // namespace Game::Tutorial
