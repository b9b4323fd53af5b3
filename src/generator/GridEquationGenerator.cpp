/*
 * Fills the equations given to the constructor in whole attempts: each clears the model, then
 * fills the number cells in turn, redraws zero or negative numbers and re-fits the equations
 * around them. The step sequences only make the commands; TryRunInSteps executes them. A sequence,
 * once resumed, reads what its last command computed, so each command must be executed before the
 * next is asked for. The cells are the state shared by all of this, and an attempt that ends wrong
 * is wiped by the next one's clearing.
 */
#include "generator/GridEquationGenerator.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "generator/Arithmetic.h"
#include "generator/CellHolder.h"
#include "generator/FixCurrentEquationCommand.h"
#include "generator/ProcessFillNumberCellCommand.h"
#include "generator/RandomPick.h"
#include "generator/UpdateCurrentCellValueCommand.h"
#include "platform/Log.h"

namespace Game::Algorithm {

namespace {

void AppendOnce(std::vector<Cell*>& cells, Cell* cell) {
    if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
}

// True when the cell stands after the "=" in at least one of its equations; at a crossing it may
// still be an operand of the other.
bool IsResultCell(const Cell& cell) {
    return std::any_of(cell.Equations.begin(), cell.Equations.end(),
                       [&](const Equation* e) { return e->Cells()[4].get() == &cell; });
}

bool IsCrossingCell(const Cell& cell) { return cell.Equations.size() == 2; }

} // namespace

GridEquationGenerator::GridEquationGenerator(std::span<const EquationPtr> equations,
                                             std::optional<WeightMap> operatorVsProbability)
    : _equations(equations.begin(), equations.end()),
      _operatorVsProbability(operatorVsProbability ? std::move(*operatorVsProbability)
                                                   : WeightMap{{"+", 0.5f}, {"-", 0.5f}, {"x", 0.5f}, {"/", 0.5f}}) {
    // A listed "+" weighs at least 0.1, which gives it 10 copies in the pool; a map without "+" is
    // not given one.
    if (auto it = _operatorVsProbability.find("+"); it != _operatorVsProbability.end())
        it->second = std::max(it->second, 0.1f);
    // A crossing cell is met once per equation but entered only at its first place, so later walks
    // handle it once.
    for (const auto& equation : _equations) {
        for (const auto& cell : equation->Cells()) AppendOnce(_cells, cell.get());
        for (Cell* cell : equation->NumberCells()) AppendOnce(_numberCells, cell);
    }
}

void GridEquationGenerator::FillOthersForEquations() {
    for (const auto& equation : _equations) {
        const auto& cells = equation->Cells();
        // Position 1 is the operator, so a new attempt draws the operators again too.
        for (int i : {0, 1, 2, 4}) cells[i]->Value.clear();
        cells[3]->Value = "=";
    }
}

void GridEquationGenerator::AssignOperatorForEquationThatNeeded() {
    for (const auto& equation : _equations) {
        if (equation->Cells()[1]->HasValue()) continue;
        auto numbers = equation->NumberCells();
        // With exactly one number open, AssignOperator can judge from the known ones which
        // operators leave an integer for the last.
        if (std::count_if(numbers.begin(), numbers.end(), [](Cell* c) { return !c->HasValue(); }) == 1)
            AssignOperator(*equation);
    }
}

// The number of copies an operator puts in the pool: its weight × 100 in
// 32-bit floats, truncated. A weight that cannot make a pool fails here.
int GridEquationGenerator::Copies(const char* op) const {
    auto it = _operatorVsProbability.find(op);
    if (it == _operatorVsProbability.end()) return 0;
    float copies = it->second * 100.0f;
    // A weight of 0.5 makes 50 copies, one of 0.005 none. The negated comparison also catches NaN,
    // and the upper bound keeps the cast to int defined.
    if (!(copies >= 0.0f) || !std::isfinite(copies) || copies >= static_cast<float>(INT_MAX))
        throw platform::ArgumentOutOfRangeError("count", std::to_string(it->second),
                                                std::string("The weight of \"") + op +
                                                    "\" must be a number between 0 and 1, not " +
                                                    std::to_string(it->second) + ".");
    return static_cast<int>(copies);
}

void GridEquationGenerator::AssignOperator(Equation& equation) {
    const auto& cells = equation.Cells();
    auto numbers = equation.NumberCells();
    // Multiplication needs an open result: 3 and 4 give 12, whereas a result already set need not
    // be divisible by the known factor. Known factors must be below 20, which keeps products
    // small.
    auto admitsMultiply = [&] {
        if (cells[4]->HasValue()) return false;
        return std::all_of(numbers.begin(), numbers.end(), [](Cell* c) {
            if (!c->HasValue()) return true;
            auto v = Arithmetic::TryParse(c->Value);
            return v && *v < 20 && *v != 0;
        });
    };
    // Division needs an open dividend, which is then a product: ? / 3 = 4 takes 12, so no
    // remainder can arise.
    auto admitsDivide = [&] {
        if (cells[0]->HasValue()) return false;
        return std::all_of(numbers.begin(), numbers.end(), [](Cell* c) {
            if (!c->HasValue()) return true;
            auto v = Arithmetic::TryParse(c->Value);
            return v && *v != 0;
        });
    };
    // The pool of copies is drawn from by one uniform index, as from a list
    // holding "+" copies first, then "-", "x" and "/".
    const char* ops[4] = {"+", "-", "x", "/"};
    int copies[4] = {Copies("+"), Copies("-"), 0, 0};
    if (_operatorVsProbability.count("x") && admitsMultiply()) copies[2] = Copies("x");
    if (_operatorVsProbability.count("/") && admitsDivide()) copies[3] = Copies("/");
    // Summed in a wider type, so that an oversized pool is reported below instead of overflowing
    // an int.
    long long total = 0;
    for (int c : copies) total += c;
    if (total > INT_MAX) throw platform::ArgumentOutOfRangeError("count", std::to_string(total), "The operator pool is too large.");
    int index = RandomIndex(static_cast<std::size_t>(total));
    // Finds the owner of the drawn index without building the pool. With 50 copies of each, index
    // 120 drops to 70 past "+" and to 20 past "-", and 20 < 50 picks "x".
    for (int i = 0; i < 4; ++i) {
        if (index < copies[i]) {
            cells[1]->Value = ops[i];
            return;
        }
        index -= copies[i];
    }
}

// Answers whether some equation of the cell has its other four cells filled, and computes the
// number that equation demands. The cell's own content plays no part; without such an equation
// `value` becomes -1.
bool GridEquationGenerator::IsConstraintCell(const Cell& cell, int& value) {
    const Equation* found = nullptr;
    int complete = 0;
    for (const Equation* equation : cell.Equations) {
        bool othersFilled = true;
        for (const auto& other : equation->Cells())
            if (other.get() != &cell && !other->HasValue()) othersFilled = false;
        if (!othersFilled) continue;
        ++complete;
        // The first complete equation in the cell's list sets the value; further ones are only
        // counted, so the value need not suit them.
        if (!found) found = equation;
    }
    if (!found) {
        value = -1;
        return false;
    }
    std::string values[5];
    for (int i = 0; i < 5; ++i) {
        const auto& c = found->Cells()[i];
        // The asked cell's slot stays empty to mark the unknown: for 3 + ? = 8 the call below gets
        // "3", "+", "" and "8".
        if (c.get() != &cell) values[i] = c->Value;
    }
    value = Arithmetic::CalculateEmptyForNormal(values[0], values[1], values[2], values[4]);
    if (complete == 2 && cell.Holder()) {
        auto c = cell.Holder()->Coordinate();
        platform::Log::Info("More Than two constraint." + std::to_string(c.x) + "," + std::to_string(c.y));
    }
    return true;
}

CommandPtr GridEquationGenerator::ProcessFillNumberCell(Cell* cell) {
    // Null means nothing to fill; ProcessGenerateNoValueCell hands it on as a step and
    // TryRunInSteps skips it.
    if (cell->HasValue()) return nullptr;
    return std::make_shared<ProcessFillNumberCellCommand>(*this, cell);
}

Cell* GridEquationGenerator::FirstNonPositive() const {
    for (Cell* cell : NumberCells()) {
        auto v = Arithmetic::TryParse(cell->Value);
        if (v && *v <= 0) return cell;
    }
    return nullptr;
}

StepSequence<CommandPtr> GridEquationGenerator::Generate() {
    FillOthersForEquations();
    std::vector<Cell*> groups[4];
    for (Cell* cell : NumberCells()) {
        bool crossing = IsCrossingCell(*cell);
        bool result = IsResultCell(*cell);
        // Crossing cells go first, operands before results, then the rest in the same way. A cell
        // with a single equation can take whatever number that equation demands without upsetting
        // another.
        groups[crossing ? (result ? 1 : 0) : (result ? 3 : 2)].push_back(cell);
    }
    std::vector<Cell*> order;
    for (auto& group : groups) order.insert(order.end(), group.begin(), group.end());

    for (auto& step : ProcessGenerateCells(std::move(order))) co_yield std::move(step);

    // Mending one number can push another to zero or below, so the search starts over each time;
    // the bound may leave some unmended.
    for (int pass = 0; pass < REPAIR_PASSES; ++pass) {
        Cell* cell = FirstNonPositive();
        if (!cell) break;
        for (auto& step : UpdateCellWithNewValue(cell->Holder()->Coordinate(), RandomFreeNumber()))
            co_yield std::move(step);
    }
}

StepSequence<CommandPtr> GridEquationGenerator::ProcessGenerateCells(std::vector<Cell*> cellsToProcess) {
    for (Cell* cell : cellsToProcess) {
        // Asked when the cell's turn comes, as commands executed for earlier cells may have filled
        // it by then.
        if (cell->HasValue()) continue;
        for (auto& step : ProcessGenerateNoValueCell(cell)) co_yield std::move(step);
    }
}

StepSequence<CommandPtr> GridEquationGenerator::ProcessGenerateNoValueCell(Cell* cell) {
    CommandPtr command = ProcessFillNumberCell(cell);
    co_yield command;
    if (auto* fill = dynamic_cast<ProcessFillNumberCellCommand*>(command.get())) {
        // Read only after the yield, because executing the command is what records the filled
        // cells and their values.
        auto recorded = fill->CellVsValues();
        for (const auto& [filled, text] : recorded)
            co_yield std::make_shared<UpdateCurrentCellValueCommand>(filled, Arithmetic::Parse(text), *this);
    }
    if (Cell* nonPositive = FirstNonPositive()) {
        for (auto& step : UpdateCellWithNewValue(nonPositive->Holder()->Coordinate(), RandomFreeNumber()))
            co_yield std::move(step);
    }
}

// Sets the cell at `coordinate`, then fixes the filled equations around the changed cells that are
// not right, then repeats this from each cell a fix changed. Yields nothing when no cell lies
// there.
StepSequence<CommandPtr> GridEquationGenerator::UpdateCellWithNewValue(platform::Vector2Int coordinate, int value,
                                                                       std::vector<const Equation*>* visited,
                                                                       int depth) {
    std::vector<const Equation*> own;
    // The outermost call owns the list; nested calls borrow it while this coroutine's frame is
    // alive.
    if (!visited) visited = &own;
    auto isVisited = [&](const Equation* e) { return std::find(visited->begin(), visited->end(), e) != visited->end(); };

    Cell* target = nullptr;
    for (Cell* cell : Cells())
        if (cell->Holder() && cell->Holder()->Coordinate() == coordinate) {
            target = cell;
            break;
        }
    if (!target) co_return;

    auto update = std::make_shared<UpdateCurrentCellValueCommand>(target, value, *this);
    co_yield update;
    std::vector<Cell*> recorded;
    for (const auto& change : update->CellVsValues()) recorded.push_back(change.cell);

    // The spread ends where every filled equation around the changed cells has been visited
    // already.
    bool goesOn = std::any_of(recorded.begin(), recorded.end(), [&](Cell* cell) {
        return std::any_of(cell->Equations.begin(), cell->Equations.end(),
                           [&](const Equation* e) { return e->IsFilled() && !isVisited(e); });
    });
    if (!goesOn) co_return;

    std::vector<std::shared_ptr<FixCurrentEquationCommand>> fixes;
    for (Cell* cell : recorded) {
        // Walks a copy, since commands run between the steps. Rightness is asked afresh at each
        // turn, as an earlier fix may have changed it.
        auto equations = cell->Equations;
        for (Equation* equation : equations) {
            if (!equation->IsFilled() || equation->IsRight()) continue;
            if (!isVisited(equation)) visited->push_back(equation);
            auto fix = std::make_shared<FixCurrentEquationCommand>(*this, *equation, target);
            fixes.push_back(fix);
            co_yield fix;
        }
    }
    // Each level that goes on enters a new equation in `visited`, so the depth
    // stays within the number of equations; the guard only keeps a malformed
    // model from recursing without end.
    if (depth > static_cast<int>(_equations.size()) + 1) co_return;
    for (const auto& fix : fixes) {
        Cell* fixed = fix->FixedCell();
        if (!fixed || !fixed->Holder()) continue;
        for (auto& step :
             UpdateCellWithNewValue(fixed->Holder()->Coordinate(), Arithmetic::Parse(fix->NewValue()), visited, depth + 1))
            co_yield std::move(step);
    }
}

bool GridEquationGenerator::AllRight() const {
    // True for an empty list too.
    return std::all_of(_equations.begin(), _equations.end(), [](const EquationPtr& e) { return e->IsRight(); });
}

bool GridEquationGenerator::AnyValueAbove(int limit) const {
    for (Cell* cell : NumberCells()) {
        auto v = Arithmetic::TryParse(cell->Value);
        if (v && *v > limit) return true;
    }
    return false;
}

StepSequence<int> GridEquationGenerator::TryRunInSteps(int maxAttempts) {
    _attempts = 0;
    _filled = false;
    while (true) {
        // Even a right attempt is repeated while a number above LARGE_VALUE remains: one holding
        // 240 is dropped after attempt 99 but tested by AllRight after attempt 100. At least one
        // attempt runs, even when `maxAttempts` is 0.
        do {
            for (auto& command : Generate()) {
                if (command) command->Execute();
                co_yield _attempts + 1;
            }
            ++_attempts;
        } while (_attempts < REPEAT_ATTEMPTS && _attempts < maxAttempts && AnyValueAbove(LARGE_VALUE));
        if (AllRight()) {
            _filled = true;
            co_return;
        }
        if (_attempts >= maxAttempts) co_return;
    }
}

bool GridEquationGenerator::TryRun(int maxAttempts) {
    auto steps = TryRunInSteps(maxAttempts);
    // Runs to the end, since `_filled` is settled only there.
    while (steps.MoveNext()) {
    }
    return _filled;
}

void GridEquationGenerator::Run(int maxAttempts) {
    if (!TryRun(maxAttempts))
        throw GenerationFailedError("Could not make every equation right in " + std::to_string(_attempts) +
                                    " filling attempts.");
}

} // namespace Game::Algorithm
