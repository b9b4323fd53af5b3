#pragma once
// The layout step: lays one five-cell equation on the model, crossing any cell
// already in its window, and recomputes the allowances around it. Undo takes
// the equation off again and gives crossed cells back their allowances.
#include <array>

#include "generator/Grid.h"
#include "generator/ICommand.h"

namespace Game::Algorithm {

class InsertCommand : public Game::ICommand {
public:
    InsertCommand(const Grid::EquationInfo& info, Grid& grid);

    bool HasExecute() const override { return _hasExecute; }
    bool HasUndo() const override { return _hasUndo; }
    void Execute() override;
    void Undo() override;

    const Grid::EquationInfo& Info() const { return _info; }

private:
    void AddOrUpdateCell(const Grid::Window& coordinates, int i);
    void UndoCell(const Grid::Window& coordinates, int i);

    Grid::EquationInfo _info;
    Grid* _grid;
    // A copy of each cell the insert crossed, one slot per window position.
    std::array<CellPtr, 5> _oldCells{};
    bool _hasExecute = false;
    bool _hasUndo = false;
};

} // namespace Game::Algorithm
