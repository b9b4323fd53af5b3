#pragma once
// Small builders shared by the generator tests: equations over fresh cells
// with given values, and a laid-out model from a list of inserts.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "generator/CellHolder.h"
#include "generator/Equation.h"
#include "generator/Grid.h"
#include "generator/InsertCommand.h"

namespace GeneratorTest {

// The model's names; the stored equation record stays ::Equation.
using Game::Algorithm::Cell;
using Game::Algorithm::CellHolder;
using Game::Algorithm::CellPtr;
using Game::Algorithm::Direction;
using Game::Algorithm::Equation;
using Game::Algorithm::EquationPtr;
using Game::Algorithm::Grid;
namespace DirectionExtensions = Game::Algorithm::DirectionExtensions;

// Five cells placed in a row of their own grid, holding `values`.
struct LooseEquation {
    Grid grid{platform::Vector2Int{5, 1}};
    EquationPtr equation;

    explicit LooseEquation(std::initializer_list<std::string> values) {
        std::vector<CellPtr> cells;
        int x = 0;
        for (const auto& v : values) {
            auto cell = std::make_shared<Cell>();
            cell->Value = v;
            grid(x++, 0).SetItem(cell);
            cells.push_back(cell);
        }
        equation = std::make_shared<Equation>(cells);
        grid.SetEquationList({equation});
    }
    Cell& operator[](int i) const { return *equation->Cells()[i]; }
};

inline void Insert(Grid& grid, platform::Vector2Int c, int position, Direction direction) {
    auto command = grid.InsertStep({c, position, direction});
    if (!command) throw std::logic_error("insert does not fit");
}

// Two equations crossing at their middle numbers: [(0,2)…(4,2)] and [(2,0)…(2,4)].
inline void LayCross(Grid& grid) {
    grid.ResizeGrid({5, 5});
    Insert(grid, {0, 2}, 0, Direction::Horizontal);
    Insert(grid, {2, 2}, 2, Direction::Vertical);
}

inline void SetValues(const Equation& equation, std::initializer_list<std::string> values) {
    int i = 0;
    for (const auto& v : values) equation.Cells()[i++]->Value = v;
}

} // namespace GeneratorTest
