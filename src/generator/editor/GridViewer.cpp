/*
 * Steps a grid model through layout and filling by keeping two lists of commands as timelines: a
 * command that has an undo counts as done, one without as taken back. A forward step first redoes
 * the earliest command taken back and pulls a new one from the step sequence only when there is
 * none. The filling works on the equations of the current layout, so a layout has to exist first,
 * and a new layout throws the filling away. The run-to-the-end methods loop over the same single
 * steps, and a routine alternates both phases across frames until an equation comes out wrong.
 */
#include "generator/editor/GridViewer.h"

#include <algorithm>
#include <exception>

#include "generator/FixCurrentEquationCommand.h"
#include "generator/InsertCommand.h"
#include "generator/ProcessFillNumberCellCommand.h"
#include "generator/UpdateCurrentCellValueCommand.h"
#include "generator/editor/DecimalText.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "puzzle/SimpleEquationCalculator.h"

namespace Game::Algorithm {

namespace {

// The viewer is a developer's tool: its lines go to the engine's log as they are.
void Debug(const std::string& message) { platform::Log::Info(message); }

std::string ResultLine(const Equation& equation) {
    auto c = equation.Coordinate();
    return "Result:(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

} // namespace

// A command of none of the four types falls back to the interface's name.
std::string GridViewer::TypeName(const Game::ICommand& command) {
    if (dynamic_cast<const ProcessFillNumberCellCommand*>(&command)) return "ProcessFillNumberCellCommand";
    if (dynamic_cast<const UpdateCurrentCellValueCommand*>(&command)) return "UpdateCurrentCellValueCommand";
    if (dynamic_cast<const FixCurrentEquationCommand*>(&command)) return "FixCurrentEquationCommand";
    if (dynamic_cast<const InsertCommand*>(&command)) return "InsertCommand";
    return "ICommand";
}

// Values are padded on the left to four characters, so "12" becomes two spaces and "12"; a longer
// value is kept whole and pushes the rest of its row to the right.
std::string GridViewer::Describe(const Grid& grid) {
    std::string out;
    for (int y = 0; y < grid.Size().y; ++y) {
        for (int x = 0; x < grid.Size().x; ++x) {
            const CellPtr& item = grid(x, y).Item();
            std::string value = !item ? "." : (item->HasValue() ? item->Value : "_");
            if (value.size() < 4) value.insert(0, 4 - value.size(), ' ');
            out += value;
        }
        out += '\n';
    }
    return out;
}

// Ends the RunUntilError loop, which would otherwise go on working on the grid of a disabled
// viewer.
void GridViewer::OnDisable() { StopAllRoutines(); }

// Leaves both the steps and the command list empty, which is the state NextEquation takes as the
// sign to start a new filling.
void GridViewer::ForgetFilling() {
    // Steps first: the sequence runs inside the generator.
    _equationEnumerator.reset();
    _equationCommands.clear();
    _generator.reset();
}

// --- Layout phase

void GridViewer::Generate() {
    ForgetFilling();
    _gridEnumerator.reset();
    _insertCommands.clear();
    _grid.ResizeGrid(_size);
    _gridEnumerator = _grid.Generate(_count);
}

void GridViewer::Next() {
    for (auto& command : _insertCommands) {
        if (!command->HasUndo()) {
            command->Execute();
            return;
        }
    }
    // Null commands are passed over, so one call makes one real step; at the end of the sequence
    // the enumerator is dropped, which RunAll waits for.
    while (_gridEnumerator) {
        if (!_gridEnumerator->MoveNext()) {
            _gridEnumerator.reset();
            return;
        }
        CommandPtr command = _gridEnumerator->Current();
        if (!command) continue;
        _insertCommands.push_back(command);
        command->Execute();
        return;
    }
}

// Undoes the command just before the first one taken back. With five commands of which 3 and 4 are
// undone, firstUndone is 3 and command 2 is undone next; with none undone it is the last one, and
// with all undone or an empty list the target is -1 and nothing happens.
void GridViewer::Previous() {
    int firstUndone = -1;
    for (std::size_t i = 0; i < _insertCommands.size(); ++i) {
        if (!_insertCommands[i]->HasUndo()) {
            firstUndone = static_cast<int>(i);
            break;
        }
    }
    Debug(std::to_string(firstUndone));
    const int target = firstUndone == -1 ? static_cast<int>(_insertCommands.size()) - 1 : firstUndone - 1;
    if (target >= 0) _insertCommands[target]->Undo();
}

bool GridViewer::RunAll() {
    int attempt = 1;
    do {
        // Every hundredth attempt asks for one equation fewer, and the lowered count stays in
        // _count afterwards. Starting at 6, attempt 100 goes on with 5, and attempt 600 reaches 0
        // and gives up.
        if (attempt % 100 == 0) --_count;
        if (_count < 1) {
            Debug("RunAll gave up: no layout on a " + std::to_string(_size.x) + " x " + std::to_string(_size.y) +
                  " board stays open");
            _count = 1;
            return false;
        }
        Generate();
        while (_gridEnumerator) Next();
        ++attempt;
    } while (_grid.IsClosed());
    return true;
}

// --- Filling phase

void GridViewer::NextEquation() {
    // A finished filling still has its commands, so calling again at its end does not start
    // another one.
    if (!_equationEnumerator && _equationCommands.empty()) {
        ForgetFilling();
        _generator = std::make_unique<GridEquationGenerator>(_grid.Equations());
        _equationEnumerator = _generator->Generate();
    }
    for (std::size_t i = 0; i < _equationCommands.size(); ++i) {
        auto& command = _equationCommands[i];
        if (!command->HasUndo()) {
            command->Execute();
            Debug(std::to_string(i) + ":" + TypeName(*command));
            return;
        }
    }
    while (_equationEnumerator) {
        if (!_equationEnumerator->MoveNext()) {
            _equationEnumerator.reset();
            return;
        }
        CommandPtr command = _equationEnumerator->Current();
        if (!command) continue;
        _equationCommands.push_back(command);
        command->Execute();
        return;
    }
}

void GridViewer::PreviousEquation() {
    // Counts down on an unsigned index: the test comes before the decrement, so three commands are
    // visited as 2, 1, 0 and an empty list not at all.
    for (std::size_t i = _equationCommands.size(); i-- > 0;) {
        auto& command = _equationCommands[i];
        if (command->HasUndo()) {
            Debug(std::to_string(i) + ":" + TypeName(*command));
            command->Undo();
            return;
        }
    }
}

// An equation whose check throws counts as wrong, and a grid without equations counts as right.
bool GridViewer::AllRight() const {
    for (const auto& equation : _grid.Equations()) {
        try {
            if (!equation->IsRight()) return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

bool GridViewer::AnyValueAbove(int limit) const {
    for (const auto& equation : _grid.Equations())
        for (Cell* cell : equation->NumberCells())
            if (auto v = LevelEditor::ParseDecimal(cell->Value); v && *v > limit) return true;
    return false;
}

bool GridViewer::RunAllEquation() {
    int attempts = 0;
    // The inner loop refills while a number is too large, the outer one while an equation is
    // wrong. Both share one attempt counter, so after REPEAT_ATTEMPTS fillings large numbers are
    // accepted and only correctness still causes a refill.
    do {
        do {
            // Clearing both makes the next NextEquation build a new generator instead of replaying
            // the old commands.
            _equationCommands.clear();
            _equationEnumerator.reset();
            do {
                NextEquation();
            } while (_equationEnumerator);
            ++attempts;
        } while (attempts < GridEquationGenerator::REPEAT_ATTEMPTS && AnyValueAbove(GridEquationGenerator::LARGE_VALUE));
    } while (!AllRight() && attempts < MAX_EQUATION_ATTEMPTS);
    if (AllRight()) return true;
    Debug("RunAllEquation gave up after " + std::to_string(attempts) + " attempts");
    return false;
}

void GridViewer::CheckAllEquations() {
    for (const auto& equation : _grid.Equations()) {
        auto values = equation->Values();
        bool right = false;
        try {
            // Values 0 to 2 are the left side and value 4 the result, as in 3 + 4 = 7; a
            // calculation that throws is reported as wrong.
            right = SimpleEquationCalculator::Calculate({values[0], values[1], values[2]}) ==
                    SimpleEquationCalculator::ParseNumber(values[4]);
        } catch (const std::exception&) {
            right = false;
        }
        if (!right) Debug(ResultLine(*equation));
    }
}

// The pointers are borrowed from the grid, so they must not be kept across a new layout.
std::vector<Equation*> GridViewer::GetAllIncorrectEquation() const {
    std::vector<Equation*> wrong;
    for (const auto& equation : _grid.Equations()) {
        bool right = false;
        try {
            right = equation->IsRight();
        } catch (const std::exception&) {
            right = false;
        }
        if (!right) wrong.push_back(equation.get());
    }
    return wrong;
}

void GridViewer::RunUntilError() { StartRoutine(RunUntilErrorRoutine()); }

platform::Routine GridViewer::RunUntilErrorRoutine() {
    for (;;) {
        if (!RunAll()) co_return;
        // Waiting a frame between the phases lets the engine go on while the loop runs.
        co_await platform::NextFrame();
        // The result is not needed here, since the wrong equations are collected right after.
        RunAllEquation();
        co_await platform::NextFrame();
        auto wrong = GetAllIncorrectEquation();
        if (!wrong.empty()) {
            for (Equation* equation : wrong) Debug(ResultLine(*equation));
            co_return;
        }
        Debug("All Equations are right");
        co_await platform::NextFrame();
    }
}

} // namespace Game::Algorithm
