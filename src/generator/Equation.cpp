/*
 * Answers questions about an equation by reading its shared cells each time, so a changed value or
 * holder shows at once. The constructor and destructor keep the cells' equation lists matched to
 * the equation's lifetime. The coordinate and direction queries need the cells they read to be
 * placed in a holder.
 */
#include "generator/Equation.h"

#include <algorithm>

#include "generator/CellHolder.h"
#include "generator/Arithmetic.h"

namespace Game::Algorithm {

Equation::Equation(const std::vector<CellPtr>& cells) : _cells(cells) {
    for (const auto& cell : _cells) cell->Equations.push_back(this);
}

Equation::~Equation() {
    for (const auto& cell : _cells) {
        auto& list = cell->Equations;
        // Removes every entry for this equation, which covers a cell that occurs in it more than
        // once.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

std::array<Cell*, 3> Equation::NumberCells() const { return {_cells[0].get(), _cells[2].get(), _cells[4].get()}; }

const std::string& Equation::Operator() const { return _cells[1]->Value; }

platform::Vector2Int Equation::Coordinate() const { return _cells[0]->Holder()->Coordinate(); }

std::vector<platform::Vector2Int> Equation::Coordinates() const {
    std::vector<platform::Vector2Int> coordinates;
    coordinates.reserve(_cells.size());
    for (const auto& cell : _cells) coordinates.push_back(cell->Holder()->Coordinate());
    return coordinates;
}

Game::Direction Equation::Direction() const {
    // Two cells with the same x lie in one column, so the equation runs down.
    return _cells[0]->Holder()->Coordinate().x == _cells[1]->Holder()->Coordinate().x ? Game::Direction::Down
                                                                                       : Game::Direction::Right;
}

bool Equation::IsFilled() const {
    return std::all_of(_cells.begin(), _cells.end(), [](const CellPtr& cell) { return cell->HasValue(); });
}

// The order matters: an empty cell would make parsing throw, and a zero divisor would make
// Calculate throw, so both are answered with false first.
bool Equation::IsRight() const {
    if (!IsFilled()) return false;
    if (Operator() == "/" && _cells[2]->Value == "0") return false;
    return Arithmetic::Calculate(_cells[0]->Value, _cells[1]->Value, _cells[2]->Value) == Arithmetic::Parse(_cells[4]->Value);
}

std::string Equation::ToString() const {
    std::string text;
    for (const auto& cell : _cells) text += cell->Value;
    return text;
}

std::vector<std::string> Equation::Values() const {
    std::vector<std::string> values;
    values.reserve(_cells.size());
    for (const auto& cell : _cells) values.push_back(cell->Value);
    return values;
}

} // namespace Game::Algorithm
