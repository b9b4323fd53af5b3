#pragma once
// One five-cell equation a op b = c of the generator model, over cells it
// shares with the model (and with a crossing equation). Building it enters it
// in each cell's equation list; destroying it takes it out again.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "generator/Cell.h"
#include "platform/Types.h"
#include "puzzle/Direction.h"

namespace Game::Algorithm {

class Equation {
public:
    static constexpr int CELL_COUNT = 5;

    explicit Equation(const std::vector<CellPtr>& cells);
    Equation(const Equation&) = delete;
    Equation& operator=(const Equation&) = delete;
    ~Equation();

    const std::vector<CellPtr>& Cells() const { return _cells; }
    // Positions 0, 2 and 4: first operand, second operand, result.
    std::array<Cell*, 3> NumberCells() const;
    const std::string& Operator() const;
    platform::Vector2Int Coordinate() const;
    std::vector<platform::Vector2Int> Coordinates() const;
    Game::Direction Direction() const;
    bool IsFilled() const;
    bool IsRight() const;
    std::string ToString() const;
    std::vector<std::string> Values() const;


private:
    std::vector<CellPtr> _cells;
};

using EquationPtr = std::shared_ptr<Equation>;

} // namespace Game::Algorithm
