/*
 * Lays one equation over a five-cell window, reusing the cells already there and making the
 * others, and takes it off again. Execute keeps copies of the crossed cells; an empty slot among
 * them tells Undo that the insert made that cell, so it is removed rather than restored.
 */
#include "generator/InsertCommand.h"

#include <algorithm>
#include <vector>

namespace Game::Algorithm {

InsertCommand::InsertCommand(const Grid::EquationInfo& info, Grid& grid) : _info(info), _grid(&grid) {}

void InsertCommand::Execute() {
    Grid::Window window = Grid::GetEquationCoordinates(_info.Direction, _info.Coordinate, _info.Position);
    // The crossed cells are copied before any of them changes: the walk that
    // follows each new cell reaches the later ones and would otherwise leave
    // undo only their already-closed allowances to restore.
    _oldCells = {};
    for (int i = 0; i < 5; ++i)
        if (const CellPtr& existing = (*_grid)[window[i]].Item()) _oldCells[i] = existing->Copy();
    for (int i = 0; i < 5; ++i) AddOrUpdateCell(window, i);
    std::vector<CellPtr> cells;
    cells.reserve(5);
    for (auto c : window) cells.push_back((*_grid)[c].Item());
    _grid->AddEquation(std::make_shared<Equation>(cells));
    _hasUndo = true;
    _hasExecute = true;
}

void InsertCommand::AddOrUpdateCell(const Grid::Window& coordinates, int i) {
    CellHolder& holder = (*_grid)[coordinates[i]];
    if (const CellPtr& existing = holder.Item()) {
        // A crossed cell now has an equation both ways, so no further one may attach.
        existing->AllowedDirection = Direction::None;
    } else {
        auto cell = std::make_shared<Cell>();
        // Even positions hold numbers and may be crossed the other way; the operator and "=" cells
        // stay closed.
        cell->AllowedDirection = i % 2 == 0 ? DirectionExtensions::Opposite(_info.Direction) : Direction::None;
        holder.SetItem(std::move(cell));
    }
    _grid->UpdateCell(coordinates[i]);
}

void InsertCommand::Undo() {
    if (!_hasUndo) return;
    Grid::Window window = Grid::GetEquationCoordinates(_info.Direction, _info.Coordinate, _info.Position);
    // The equation is found by its coordinates, as the command keeps no pointer to it.
    std::vector<EquationPtr> matching;
    for (const auto& equation : _grid->Equations()) {
        auto coordinates = equation->Coordinates();
        if (std::equal(coordinates.begin(), coordinates.end(), window.begin(), window.end()))
            matching.push_back(equation);
    }
    for (const auto& equation : matching) {
        for (int i = 0; i < 5; ++i) {
            // Crossed cells outlive the equation and list it by raw pointer, so it must leave
            // their lists before it is released.
            if (!_oldCells[i]) continue;
            auto& list = (*_grid)[window[i]].Item()->Equations;
            list.erase(std::remove(list.begin(), list.end(), equation.get()), list.end());
        }
    }
    _grid->RemoveEquation(matching);
    for (int i = 0; i < 5; ++i) UndoCell(window, i);
    _hasUndo = false;
}

void InsertCommand::UndoCell(const Grid::Window& coordinates, int i) {
    CellHolder& holder = (*_grid)[coordinates[i]];
    if (const CellPtr& old = _oldCells[i]) {
        // Only the allowances are restored; the cell object itself stays, as other equations share
        // it.
        holder.Item()->AllowedDirection = old->AllowedDirection;
        holder.Item()->AllowedPositions = old->AllowedPositions;
    } else {
        holder.SetItem(nullptr);
    }
}

} // namespace Game::Algorithm
