#pragma once
// Sets a number cell to a given value and carries the completion on from
// equation to equation, as far as chains of equations that each miss exactly
// one number reach. Records the value before and after of every cell it
// writes; undo restores the befores, a later execution the afters.
#include <string>
#include <vector>

#include "generator/Cell.h"
#include "generator/ICommand.h"

namespace Game::Algorithm {

class GridEquationGenerator;

class UpdateCurrentCellValueCommand : public Game::ICommand {
public:
    struct Change {
        Cell* cell;
        std::string before;
        std::string after;
    };
    using Record = std::vector<Change>;

    UpdateCurrentCellValueCommand(Cell* cell, int value, GridEquationGenerator& grid);

    bool HasExecute() const override { return _hasExecute; }
    bool HasUndo() const override { return _hasUndo; }
    void Execute() override;
    void Undo() override;

    // The set cell first; a cell filled by completion after the cells its own
    // completion filled.
    const Record& CellVsValues() const { return _cellVsValues; }
    Cell* TargetCell() const { return _cell; }
    int Value() const { return _value; }

private:
    bool ExecuteIfHasUndo();
    void FillRelatedEquationOthersIfNeed(Cell* cell);
    void Add(Cell* cell, std::string before, std::string after);

    Cell* _cell;
    int _value;
    GridEquationGenerator* _grid;
    std::string _oldValue;
    Record _cellVsValues;
    bool _hasExecute = false;
    bool _hasUndo = false;
};

} // namespace Game::Algorithm
