#pragma once
// A stored equation: where its first cell is, which way its cells follow each
// other and how many there are. Equations are shared by pointer and compared by
// identity (maps keyed by equation key on the object, not on its fields), so a
// puzzle holds them as EquationPtr; copying a PuzzleInfo shares its equations.
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Types.h"
#include "puzzle/Direction.h"

class Equation {
public:
    // Every equation has at least this many cells: number, operator, number, "=", result.
    static constexpr int MIN_CELL_COUNT = 5;

    platform::Vector2Int coordinate;
    Game::Direction direction = Game::Direction::Right;
    // Records that never set it hold 0; anything below MIN_CELL_COUNT counts as that.
    int count = 0;

    static std::shared_ptr<Equation> Create(platform::Vector2Int coordinate, Game::Direction direction, int count = 0);

    // max(count, MIN_CELL_COUNT).
    int CellCount() const;
    // The board positions of the cells in order, computed afresh on each call.
    std::vector<platform::Vector2Int> Coordinates() const;
    // Positions 0, 2 and 4 of Coordinates(): first operand, second operand and
    // the result of a five-cell equation, whatever the count.
    std::vector<platform::Vector2Int> NumberCells() const;
};

using EquationPtr = std::shared_ptr<Equation>;

void to_json(nlohmann::json& j, const Equation& equation);
void from_json(const nlohmann::json& j, Equation& equation);
