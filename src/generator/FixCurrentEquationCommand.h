#pragma once
// Makes one filled but wrong equation right again by re-computing one of its
// other numbers, drawing a new operator first where a multiplication or a
// division could not stay integral. Records operator and value before and
// after, so undo and re-execution need no computing or drawing.
#include <string>

#include "generator/Cell.h"
#include "generator/Equation.h"
#include "generator/ICommand.h"

namespace Game::Algorithm {

class GridEquationGenerator;

class FixCurrentEquationCommand : public Game::ICommand {
public:
    FixCurrentEquationCommand(GridEquationGenerator& grid, Equation& equation, Cell* updatedCell);

    bool HasExecute() const override { return _hasExecute; }
    bool HasUndo() const override { return _hasUndo; }
    // Raises InvalidOperationError (changing nothing) when the equation is not filled.
    void Execute() override;
    void Undo() override;

    Equation& TargetEquation() const { return *_equation; }
    Cell* UpdatedCell() const { return _updatedCell; }
    // The re-computed number cell, none when nothing was re-computed.
    Cell* FixedCell() const { return _fixedCell; }
    const std::string& NewValue() const { return _newValue; }
    const std::string& OldOperator() const { return _oldOperator; }
    const std::string& NewOperator() const { return _newOperator; }

private:
    void ProcessExecute();
    bool Process(Cell*& otherCell);

    GridEquationGenerator* _grid;
    Equation* _equation;
    Cell* _updatedCell;
    Cell* _fixedCell = nullptr;
    std::string _oldOperator, _newOperator;
    std::string _oldValue, _newValue;
    bool _hasExecute = false;
    bool _hasUndo = false;
};

} // namespace Game::Algorithm
