#pragma once
// Fills a laid-out generator model with operators and numbers so that every
// equation a op b = c is right. Operators are drawn with configurable weights,
// free numbers from 1 … 20; every number an equation already determines is
// computed, and numbers that come out zero or negative are drawn anew and the
// equations around them re-fitted. Division and multiplication are admitted
// only where they keep every value an integer. After the clearing that starts
// an attempt, every change goes through an undoable command handed out by a
// step sequence, so a viewer can step through an attempt and back.
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "generator/Cell.h"
#include "generator/Equation.h"
#include "generator/ICommand.h"
#include "generator/StepSequence.h"
#include "platform/Errors.h"
#include "platform/Types.h"

namespace Game::Algorithm {

// `Run` gave up: the equations could not all be made right within its bound.
class GenerationFailedError : public platform::InvalidOperationError {
public:
    using platform::InvalidOperationError::InvalidOperationError;
};

class GridEquationGenerator {
public:
    using WeightMap = std::map<std::string, float>;

    // The inner repetition of `Run` retries while a number above this remains,
    // for its first REPEAT_ATTEMPTS attempts.
    static constexpr int LARGE_VALUE = 200;
    static constexpr int REPEAT_ATTEMPTS = 100;
    static constexpr int REPAIR_PASSES = 50;
    // `Run` gives up after this many filling attempts.
    static constexpr int DEFAULT_MAX_ATTEMPTS = 2000;

    GridEquationGenerator(std::span<const EquationPtr> equations, std::optional<WeightMap> operatorVsProbability = {});

    // Fills every equation right, or raises GenerationFailedError after
    // `maxAttempts` filling attempts.
    void Run(int maxAttempts = DEFAULT_MAX_ATTEMPTS);
    // As Run, answering false instead of raising when it gives up.
    bool TryRun(int maxAttempts = DEFAULT_MAX_ATTEMPTS);
    // TryRun cut into steps, so a caller can spread it over frames: each step
    // executes one command and gives the number of the attempt under way. The
    // sequence ends where TryRun returns; Filled() then holds its answer.
    StepSequence<int> TryRunInSteps(int maxAttempts = DEFAULT_MAX_ATTEMPTS);
    bool Filled() const { return _filled; }
    // Attempts the last Run or TryRun used.
    int Attempts() const { return _attempts; }

    // One complete filling attempt.
    StepSequence<CommandPtr> Generate();
    StepSequence<CommandPtr> ProcessGenerateCells(std::vector<Cell*> cellsToProcess);
    StepSequence<CommandPtr> ProcessGenerateNoValueCell(Cell* cell);
    StepSequence<CommandPtr> UpdateCellWithNewValue(platform::Vector2Int coordinate, int value,
                                                    std::vector<const Equation*>* visited = nullptr, int depth = 0);

    void FillOthersForEquations();
    void AssignOperatorForEquationThatNeeded();
    void AssignOperator(Equation& equation);
    CommandPtr ProcessFillNumberCell(Cell* cell);
    static bool IsConstraintCell(const Cell& cell, int& value);

    const std::vector<EquationPtr>& Equations() const { return _equations; }
    const WeightMap& OperatorVsProbability() const { return _operatorVsProbability; }
    // All cells, and the number cells, of the equations: equations in order,
    // cells in position order, each cell once. Fixed for a generator, as its
    // equations are.
    const std::vector<Cell*>& Cells() const { return _cells; }
    const std::vector<Cell*>& NumberCells() const { return _numberCells; }

private:
    // Every equation in `_equations` is right.
    bool AllRight() const;
    bool AnyValueAbove(int limit) const;
    // The first number cell holding an integer ≤ 0, or none.
    Cell* FirstNonPositive() const;
    int Copies(const char* op) const;

    std::vector<EquationPtr> _equations;
    std::vector<Cell*> _cells;
    std::vector<Cell*> _numberCells;
    WeightMap _operatorVsProbability;
    int _attempts = 0;
    bool _filled = false;
};

} // namespace Game::Algorithm
