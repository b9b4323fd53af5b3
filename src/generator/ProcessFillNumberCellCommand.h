#pragma once
// Gives an empty number cell its value (determined by one of its equations,
// or drawn from 1 … 20) and completes each of its equations that then misses
// exactly one number. Records every write, so undo empties those cells again
// and a later execution writes the same texts back without drawing anything.
#include <string>
#include <utility>
#include <vector>

#include "generator/Cell.h"
#include "generator/ICommand.h"

namespace Game::Algorithm {

class GridEquationGenerator;

class ProcessFillNumberCellCommand : public Game::ICommand {
public:
    using Record = std::vector<std::pair<Cell*, std::string>>;

    ProcessFillNumberCellCommand(GridEquationGenerator& grid, Cell* cell);

    bool HasExecute() const override { return _hasExecute; }
    bool HasUndo() const override { return _hasUndo; }
    void Execute() override;
    void Undo() override;

    // Every cell written with its text, in writing order (the filled cell first).
    const Record& CellVsValues() const { return _cellVsValues; }

private:
    bool ExecuteIfHasUndo();
    void FillNumberTheCell(Cell* cell);
    void FillRelatedEquationOthersIfNeed(Cell* cell);
    void Write(Cell* cell, std::string text);

    GridEquationGenerator* _grid;
    Cell* _cell;
    Record _cellVsValues;
    bool _hasExecute = false;
    bool _hasUndo = false;
};

} // namespace Game::Algorithm
