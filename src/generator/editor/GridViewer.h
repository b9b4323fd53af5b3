#pragma once
// A debugging tool for the generator: owns a model and keeps every command it
// has executed, so the layout and the filling can be stepped forwards and
// backwards one command at a time, run to the end, checked, or run over and
// over until an equation comes out wrong. It reports through the debug log.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generator/Grid.h"
#include "generator/GridEquationGenerator.h"
#include "generator/ICommand.h"
#include "generator/StepSequence.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/Types.h"

namespace Game::Algorithm {

class GridViewer : public platform::Component {
public:
    // RunAllEquation gives up after as many fillings as the generator's Run.
    static constexpr int MAX_EQUATION_ATTEMPTS = GridEquationGenerator::DEFAULT_MAX_ATTEMPTS;

    platform::Vector2Int GetSize() const { return _size; }
    void SetSize(platform::Vector2Int size) { _size = size; }
    int Count() const { return _count; }
    void SetCount(int count) { _count = count; }

    const Grid& Model() const { return _grid; }
    const std::vector<CommandPtr>& InsertCommands() const { return _insertCommands; }
    const std::vector<CommandPtr>& EquationCommands() const { return _equationCommands; }
    bool HasLayoutSteps() const { return _gridEnumerator.has_value(); }
    bool HasEquationSteps() const { return _equationEnumerator.has_value(); }

    // Layout phase.
    void Generate();
    void Next();
    void Previous();
    // False when no open layout came out even with a single equation.
    bool RunAll();

    // Filling phase.
    void NextEquation();
    void PreviousEquation();
    // False when the equations were still not all right after MAX_EQUATION_ATTEMPTS fillings.
    bool RunAllEquation();
    void CheckAllEquations();
    void RunUntilError();
    std::vector<Equation*> GetAllIncorrectEquation() const;

    // The command's class name, as the log shows it.
    static std::string TypeName(const Game::ICommand& command);
    // The model as text, a row a line: each cell's value, "." for an empty
    // position, "_" for a cell without value.
    static std::string Describe(const Grid& grid);

protected:
    void OnDisable() override;

private:
    platform::Routine RunUntilErrorRoutine();
    bool AllRight() const;
    bool AnyValueAbove(int limit) const;
    void ForgetFilling();

    platform::Vector2Int _size{7, 7};
    int _count = 6;
    Grid _grid;
    std::optional<StepSequence<CommandPtr>> _gridEnumerator;
    std::vector<CommandPtr> _insertCommands;
    // Kept while its commands and steps are: they refer to it.
    std::unique_ptr<GridEquationGenerator> _generator;
    std::optional<StepSequence<CommandPtr>> _equationEnumerator;
    std::vector<CommandPtr> _equationCommands;
};

} // namespace Game::Algorithm
