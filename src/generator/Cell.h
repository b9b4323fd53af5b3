#pragma once
// One position's content in the generator model: its value (number, operator
// or "="), the equations running through it and, during layout, the direction
// and positions at which a new equation could still cross it. Cells are shared
// between the holders, the equations and the commands, and compared by identity.
#include <memory>
#include <string>
#include <vector>

#include "generator/Direction.h"

namespace Game::Algorithm {

class CellHolder;
class Equation;
class Cell;
using CellPtr = std::shared_ptr<Cell>;

class Cell {
public:
    Direction AllowedDirection = Direction::None;
    std::vector<int> AllowedPositions;
    // Non-owning: an equation takes itself off its cells' lists when it goes.
    std::vector<Equation*> Equations;
    std::string Value;

    CellHolder* Holder() const { return _holder; }
    bool HasValue() const { return !Value.empty(); }

    // Same allowances and holder; neither value nor equations come along.
    CellPtr Copy() const;

private:
    friend class CellHolder;
    CellHolder* _holder = nullptr;
};

} // namespace Game::Algorithm
