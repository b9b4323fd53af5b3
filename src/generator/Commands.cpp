// The three filling commands share their helpers here.
#include <algorithm>
#include <string>

#include "generator/Arithmetic.h"
#include "generator/CellHolder.h"
#include "generator/FixCurrentEquationCommand.h"
#include "generator/GridEquationGenerator.h"
#include "generator/ProcessFillNumberCellCommand.h"
#include "generator/RandomPick.h"
#include "generator/UpdateCurrentCellValueCommand.h"
#include "platform/Errors.h"
#include "platform/Log.h"

namespace Game::Algorithm {

namespace {

// Looks at the three number cells alone, so an equation whose operator is still empty can count as
// having one gap.
int MissingNumberCount(const Equation& equation) {
    auto numbers = equation.NumberCells();
    return static_cast<int>(std::count_if(numbers.begin(), numbers.end(), [](Cell* c) { return !c->HasValue(); }));
}

// Scans all five cells, operator included. An empty operator would be found before the second
// number or the result, which is why both callers have operators assigned first.
Cell* FirstEmptyCell(const Equation& equation) {
    for (const auto& cell : equation.Cells())
        if (!cell->HasValue()) return cell.get();
    return nullptr;
}

// Index 3, the equals sign, is left out. The empty number is the one computed: 8 - _ = 5 gives 8 -
// 5 = 3.
int SolveMissing(const Equation& equation) {
    const auto& cells = equation.Cells();
    return Arithmetic::CalculateEmptyForNormal(cells[0]->Value, cells[1]->Value, cells[2]->Value, cells[4]->Value);
}

} // namespace

// --- ProcessFillNumberCellCommand -------------------------------------------

ProcessFillNumberCellCommand::ProcessFillNumberCellCommand(GridEquationGenerator& grid, Cell* cell)
    : _grid(&grid), _cell(cell) {}

// Handles each Execute after the first successful one. Undone values are written back from the
// record, so no number is drawn again; a command still applied is left alone. False means the
// first run is yet to come.
bool ProcessFillNumberCellCommand::ExecuteIfHasUndo() {
    if (!_hasExecute) return false;
    if (!_hasUndo) {
        for (auto& [cell, text] : _cellVsValues) cell->Value = text;
        _hasUndo = true;
    }
    return true;
}

void ProcessFillNumberCellCommand::Execute() {
    if (ExecuteIfHasUndo()) return;
    // The flags below are set last, so a run that throws does not count as executed, and the next
    // attempt must start from an empty record.
    _cellVsValues.clear();
    FillNumberTheCell(_cell);
    FillRelatedEquationOthersIfNeed(_cell);
    _hasUndo = true;
    _hasExecute = true;
}

void ProcessFillNumberCellCommand::Undo() {
    if (!_hasUndo) return;
    // The record holds the new text and no earlier one, so undo empties the cells; this fits a
    // command that fills gaps.
    for (auto& [cell, text] : _cellVsValues) cell->Value.clear();
    _hasUndo = false;
}

void ProcessFillNumberCellCommand::Write(Cell* cell, std::string text) {
    // The check comes before the assignment, so a refused second write leaves the cell unchanged
    // and the record keeps one entry per cell.
    for (const auto& [recorded, _] : _cellVsValues)
        if (recorded == cell) throw platform::InvalidOperationError("A cell was written twice by one fill command.");
    cell->Value = text;
    _cellVsValues.emplace_back(cell, std::move(text));
}

// Operators are assigned before the grid is asked whether the cell is constrained. If it is, the
// value the grid gives is used; otherwise a free number is drawn.
void ProcessFillNumberCellCommand::FillNumberTheCell(Cell* cell) {
    _grid->AssignOperatorForEquationThatNeeded();
    int value = 0;
    if (!GridEquationGenerator::IsConstraintCell(*cell, value)) value = RandomFreeNumber();
    Write(cell, std::to_string(value));
}

void ProcessFillNumberCellCommand::FillRelatedEquationOthersIfNeed(Cell* cell) {
    // Filling writes values only, so the cell's equation list stays as it is.
    for (std::size_t e = 0; e < cell->Equations.size(); ++e) {
        Equation* equation = cell->Equations[e];
        // Two or more gaps cannot be solved and none leaves nothing to write. The count is taken
        // afresh for each equation, so it sees numbers written earlier in this loop. Equations
        // crossing a solved cell are not followed, unlike in the update command.
        if (MissingNumberCount(*equation) != 1) continue;
        _grid->AssignOperatorForEquationThatNeeded();
        Cell* target = FirstEmptyCell(*equation);
        if (!target) continue;
        Write(target, std::to_string(SolveMissing(*equation)));
    }
}

// --- UpdateCurrentCellValueCommand ------------------------------------------

UpdateCurrentCellValueCommand::UpdateCurrentCellValueCommand(Cell* cell, int value, GridEquationGenerator& grid)
    : _cell(cell), _value(value), _grid(&grid) {}

// Works as in the fill command, but restores the `after` text of each change.
bool UpdateCurrentCellValueCommand::ExecuteIfHasUndo() {
    if (!_hasExecute) return false;
    if (!_hasUndo) {
        for (auto& change : _cellVsValues) change.cell->Value = change.after;
        _hasUndo = true;
    }
    return true;
}

void UpdateCurrentCellValueCommand::Execute() {
    if (ExecuteIfHasUndo()) return;
    _cellVsValues.clear();
    _oldValue = _cell->Value;
    _cell->Value = std::to_string(_value);
    // The updated cell heads the record together with its previous text, since this command may
    // replace an existing number and undo has to bring that number back.
    Add(_cell, _oldValue, _cell->Value);
    FillRelatedEquationOthersIfNeed(_cell);
    _hasUndo = true;
    _hasExecute = true;
}

void UpdateCurrentCellValueCommand::Undo() {
    if (!_hasUndo) return;
    for (auto& change : _cellVsValues) change.cell->Value = change.before;
    _hasUndo = false;
}

void UpdateCurrentCellValueCommand::Add(Cell* cell, std::string before, std::string after) {
    for (const auto& change : _cellVsValues)
        if (change.cell == cell) throw platform::InvalidOperationError("A cell was written twice by one update command.");
    _cellVsValues.push_back({cell, std::move(before), std::move(after)});
}

// Follows the chain of consequences: a solved number can leave a crossing equation with a single
// gap, which is solved in turn. If 2 + _ = 5 receives 3, an equation 3 x _ = 12 through that cell
// then receives 4.
void UpdateCurrentCellValueCommand::FillRelatedEquationOthersIfNeed(Cell* cell) {
    for (std::size_t e = 0; e < cell->Equations.size(); ++e) {
        Equation* equation = cell->Equations[e];
        if (MissingNumberCount(*equation) != 1) continue;
        _grid->AssignOperatorForEquationThatNeeded();
        Cell* target = FirstEmptyCell(*equation);
        if (!target) continue;
        std::string text = std::to_string(SolveMissing(*equation));
        // Written before the recursive call, so that call finds this equation complete and does
        // not solve it again. Each level fills one empty cell, so the recursion ends.
        target->Value = text;
        FillRelatedEquationOthersIfNeed(target);
        // The earlier text is empty because FirstEmptyCell chose this cell. Cells reached through
        // it are recorded before it.
        Add(target, std::string(), std::move(text));
    }
}

// --- FixCurrentEquationCommand ----------------------------------------------

FixCurrentEquationCommand::FixCurrentEquationCommand(GridEquationGenerator& grid, Equation& equation, Cell* updatedCell)
    : _grid(&grid), _equation(&equation), _updatedCell(updatedCell) {}

void FixCurrentEquationCommand::Execute() {
    if (_hasExecute) {
        if (!_hasUndo) {
            if (_fixedCell) {
                _equation->Cells()[1]->Value = _newOperator;
                _fixedCell->Value = _newValue;
            }
            _hasUndo = true;
        }
        return;
    }
    // Tested before anything changes, because the steps below read the numbers as present and then
    // empty one of them.
    if (!_equation->IsFilled())
        throw platform::InvalidOperationError("Cannot fix the equation " + _equation->ToString() +
                                              ": not every cell has a value.");
    ProcessExecute();
    _hasUndo = true;
    _hasExecute = true;
}

void FixCurrentEquationCommand::Undo() {
    if (!_hasUndo) return;
    if (_fixedCell) {
        _equation->Cells()[1]->Value = _oldOperator;
        _fixedCell->Value = _oldValue;
    }
    _hasUndo = false;
}

void FixCurrentEquationCommand::ProcessExecute() {
    // Taken before Process, which may have a new operator drawn.
    _oldOperator = _equation->Operator();
    Cell* other = nullptr;
    if (!Process(other)) return;
    _oldValue = other->Value;
    // Emptying the cell marks it as the unknown for SolveMissing. If the result of 2 + 3 = 5 was
    // updated to 9 and the second number is chosen, the new value is 9 - 2 = 7.
    other->Value.clear();
    _fixedCell = other;
    _grid->AssignOperatorForEquationThatNeeded();
    _newValue = std::to_string(SolveMissing(*_equation));
    other->Value = _newValue;
}

// True when there is another number cell to re-compute, given in `otherCell`.
bool FixCurrentEquationCommand::Process(Cell*& otherCell) {
    otherCell = nullptr;
    const auto& cells = _equation->Cells();
    // Keeps the order first operand, second operand, result, without the updated cell and without
    // repeats; the choice at the end depends on that order.
    std::vector<Cell*> others;
    for (Cell* cell : _equation->NumberCells())
        if (cell != _updatedCell && std::find(others.begin(), others.end(), cell) == others.end())
            others.push_back(cell);

    // A changed product need not be a multiple of the remaining factor: 3 x _ = 7 has no whole
    // answer. An updated value of zero also has the operator drawn again.
    if (_equation->Operator() == "x" &&
        (_updatedCell == cells[4].get() || Arithmetic::TryParse(_updatedCell->Value) == 0))
        _grid->AssignOperator(*_equation);
    // The operator is read again, since the draw above may have produced a division. A changed
    // dividend need not be a multiple of the divisor, and a zero divisor cannot be used at all.
    if (_equation->Operator() == "/" && (_updatedCell == cells[0].get() || cells[2]->Value == "0")) {
        _grid->AssignOperator(*_equation);
        platform::Log::Info("Try assign operator when division not satisfied:" + _equation->ToString());
    }
    _newOperator = _equation->Operator();

    if (others.empty()) return false;
    // Picks the number that can be found by multiplying. For x the last one is the result, unless
    // that was updated; for / the first one is the dividend, unless that was updated, so _ / 3 = 4
    // gives 4 x 3 = 12. Sums and differences can be solved exactly for whichever number is drawn.
    if (_newOperator == "x")
        otherCell = others.back();
    else if (_newOperator == "/")
        otherCell = others.front();
    else
        otherCell = RandomElement(others);
    return true;
}

} // namespace Game::Algorithm
