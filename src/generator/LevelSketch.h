#pragma once
// The level maker's working copy of the generator model, on flat arrays of
// small integers instead of shared cells, text values, commands and step
// sequences. The maker lays out and fills hundreds of times for every level
// it keeps, and only the one it keeps is copied into a Grid.
//
// Two kinds of drawing live here. The mirror (Layout, Fill, PickBoxes,
// ToPuzzleInfo) follows Grid::Generate, GridEquationGenerator::TryRun and the
// conversions, drawing from the process-wide random source in the same order,
// so for a given seed it lays out and fills what the model would, with one
// difference: after each insert the allowances are brought to rest (every
// cell recomputed until none changes), where the model's walk may leave a
// cell behind whose neighbour closed later in the same walk. A layout in which
// an equation would run over another one's number with its operator or "="
// (or the other way round) is not finished, so the maker tries another.
// The maker's own (FillWithin, GrowDense) draws differently on purpose: it
// fills only with numbers it keeps, instead of repairing whole fillings and
// throwing most away, and lays out denser boards than the model can.
//
// Where a change goes. Two generators exist because they serve different
// jobs: the editor's Generate buttons and its step viewer need the model
// (Grid, GridEquationGenerator and its undoable commands, one step at a
// time), and the level maker (`sumweave-levels generate`, hence the shipped
// catalogue) needs thousands of tries a second, which the model's shared
// cells, text values and command objects cannot give. A rule of how layouts
// are laid or blanks picked goes into both the model and the mirror, and
// LevelSketchTest must still find them drawing alike. A rule of how the maker
// fills or lays out densely goes into FillWithin or GrowDense alone; a rule of
// what the maker keeps (ValuesAcceptable, spanning the board) is the maker's
// alone and goes here. Arithmetic goes into neither: `a op b` is worked out in
// puzzle/Operation.h for both.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "generator/Direction.h"
#include "generator/Grid.h"
#include "generator/GridEquationGenerator.h"
#include "generator/PuzzleSolver.h"
#include "platform/Types.h"
#include "puzzle/Equation.h"
#include "puzzle/PuzzleInfo.h"

namespace Game::Algorithm {

class LevelSketch {
public:
    explicit LevelSketch(platform::Vector2Int size);

    // Grid::Generate(count) with each insert executed as it comes; the number
    // of equations laid out. Raises ArgumentError as Generate does.
    int Layout(int count);
    int EquationCount() const { return _equationCount; }
    // Whether the laid-out cells reach all four edges of the board, so that
    // the played (trimmed) board is the whole board.
    bool SpansBoard() const;

    // GridEquationGenerator(equations, weights).TryRun(maxAttempts) on the
    // laid-out equations.
    bool Fill(const GridEquationGenerator::WeightMap& weights, int maxAttempts);
    // Bounds the work of the fillings from now on to `steps` in all (0: no
    // bound): value updates of Fill, whose fixes can branch into ever more
    // fixes on a large board, and equation draws of FillWithin. Past the
    // bound the fillings fail at once.
    void LimitSteps(std::uint64_t steps) {
        _stepLimit = steps;
        _steps = 0;
    }
    bool OutOfSteps() const { return _stepLimit != 0 && _steps >= _stepLimit; }
    // Steps since LimitSteps (counted only under a bound).
    std::uint64_t Steps() const { return _steps; }
    // Every number lies in 1 … maxValue, every quotient is exact and, with
    // noTrivial, no equation is weak (WeakEquationReason) or repeated.
    bool ValuesAcceptable(int maxValue, bool noTrivial) const;

    // --- The level maker's own drawing (see the header comment) ---
    // The dense layout: each new equation crosses one or more numbers already
    // laid, with nothing of another equation just before or after it in its
    // line nor beside a new cell where it would read as going on, and it may
    // go on from the result of an equation in the same line ("a + b = c - d =
    // e"), so a number can sit in two equations of one line and two across.
    // Where nothing more fits it takes back the last equations (more at each
    // dead end in a row) and grows on instead of starting over; at most
    // `steps` placings. The number of equations laid out.
    int GrowDense(int count, int steps);
    // Fills the laid-out equations equation by equation, each drawing an
    // operator by its weight and numbers that keep it right, exact, within
    // 1 … maxValue and (noTrivial) not weak, so nothing is made only to be
    // thrown away; an equation that cannot be kept right sends the fill back
    // to draw the one before it again. False when the tries (and the bound of
    // LimitSteps) ran out. Repeated equations are left to ValuesAcceptable.
    // With mostKnownFirst the next equation drawn is always one with the most
    // numbers known, which dense layouts (many loops) need, and (noTrivial)
    // an equation reading like one drawn before is drawn again at once.
    bool FillWithin(const GridEquationGenerator::WeightMap& weights, int maxValue, bool noTrivial,
                    bool mostKnownFirst = false);

    // The layout as model cells and equations, without values.
    void BuildModel(Grid& model) const;
    // The filling's values into a model BuildModel made.
    void WriteValues(Grid& model) const;

    // What ToStoredEquations, PickBoxes (over the model's own equations) and
    // ToPuzzleInfo give for the model BuildModel and WriteValues would make,
    // with the same draws.
    std::vector<::EquationPtr> StoredEquations() const;
    std::vector<platform::Vector2Int> PickBoxes(int count);
    PuzzleInfo ToPuzzleInfo(std::span<const platform::Vector2Int> blanks);
    // The puzzle ToPuzzleInfo(blanks) would make, described into `solver`
    // (blanks in board order, as CountSolutions reads the holders).
    void Describe(std::span<const platform::Vector2Int> blanks, PuzzleSolver& solver);
    // Whether every equation has a number cell among `blanks`.
    bool Covers(std::span<const platform::Vector2Int> blanks);

private:
    static constexpr int NO_CELL = -1;
    // Operator codes, in the order the operator pool lists them.
    enum Op : std::int8_t { PLUS = 0, MINUS = 1, TIMES = 2, DIVIDE = 3 };

    struct SketchCell {
        int tile = 0;
        Direction direction = Direction::None;
        std::int8_t positionCount = 0;
        std::array<std::int8_t, 3> positions{};
        std::int8_t equationCount = 0;
        // Two on the model's layouts; the maker's chains add one per line.
        std::array<std::int16_t, 4> equations{};
        bool isNumber = false;
        bool hasValue = false;
        int value = 0; // a number, or an Op for an operator cell
        // The maker's growth: the lines (1 across, 2 down) the cell's
        // equations run along, and those in which it is the first number or
        // the result.
        std::uint8_t lines = 0, starts = 0, ends = 0;
    };
    using SketchEquation = std::array<std::int16_t, 5>;

    std::string Text(const SketchCell& cell) const;
    void MarkBlanks(std::span<const platform::Vector2Int> blanks);

    // Layout.
    platform::Vector2Int CoordinateOf(int tile) const { return {_column[tile], _row[tile]}; }
    void Reset();
    bool Insert(int tile, int position, Direction direction);
    void Block(int o, int line, int at);
    void Open(int tile);
    void Close(SketchCell& cell);
    void Settle();
    void Recompute(SketchCell& cell, std::uint64_t blocked, int at, int extent);
    int WindowStart(int tile, Direction direction, int index) const {
        return _windowStart[tile * 6 + (direction == Direction::Horizontal ? 3 : 0) + index];
    }

    // Filling.
    void Attempt();
    void AssignOperatorForEquationThatNeeded();
    void AssignOperator(int equation);
    int Copies(int op) const;
    bool IsConstraintCell(int cell, int& value) const;
    int FirstEmptyCell(int equation) const;
    int SolveMissing(int equation) const;
    bool IsFilled(int equation) const;
    bool IsRight(int equation) const;
    void Write(int cell, int value);
    void Clear(int cell);
    void FillRelated(int cell, bool record);
    void FillNumber(int cell);
    void UpdateWithNewValue(int cell, int value);
    void UpdateWithNewValue(int cell, int value, int depth);
    void Fix(int equation, int updatedCell, int& fixedCell, int& newValue);
    int FirstNonPositive() const;

    // The maker's own drawing.
    struct Placing {
        int start;
        Direction direction;
    };
    struct LayoutState {
        std::vector<SketchCell> cells;
        std::vector<SketchEquation> equations;
    };
    bool FitsDense(int start, Direction direction, bool chains) const;
    void Attach(int start, Direction direction);
    void Save(std::size_t depth);
    void Restore(std::size_t depth);
    void PrepareFill(const GridEquationGenerator::WeightMap& weights);
    bool Place(std::size_t index);
    bool Draw(int equation);
    bool Keeps(int a, int op, int b, int c) const;
    bool StillPossible(std::size_t mark) const;
    bool Repeats(int equation, std::size_t drawn) const;
    bool Complete(int op, std::array<int, 3>& values, int unknown) const;
    bool DrawPair(int op, std::array<int, 3>& values, int knownSlot);

    platform::Vector2Int _size;
    std::vector<int> _windowStart; // per tile: vertical 0, 2, 4 then horizontal 0, 2, 4; -1 when off the board
    std::vector<int> _cellAt;      // per tile: the cell there, or NO_CELL
    std::vector<std::uint8_t> _column, _row; // per tile: its coordinates, sparing a division
    std::vector<int> _open; // tiles of the cells that may still be crossed, in board order
    // The allowances as bits, per row (ACROSS, bit x) and per column (DOWN,
    // bit y): a window along the line through the tile is not free, an open
    // cell there goes along the line, and that cell is to be recomputed; and
    // the lines with cells to recompute.
    static constexpr int ACROSS = 0, DOWN = 1;
    struct Lines {
        std::vector<std::uint64_t> blocked, open, dirty;
        std::uint64_t dirtyLines = 0;
    };
    std::array<Lines, 2> _lines;
    std::vector<SketchCell> _cells;
    std::vector<SketchEquation> _equations;
    int _equationCount = 0; // _equations.size(), kept to spare a division by the record size
    bool _broken = false;

    std::vector<int> _numberCells;
    std::vector<int> _fillOrder;
    int _missingOperators = 0;
    std::vector<int> _missing; // per equation: its numbers without a value
    std::vector<int> _visited; // per equation, for one repair
    std::vector<int> _visitedList;
    std::vector<int> _stack;
    std::array<bool, 4> _weighted{};
    std::array<float, 4> _weights{};
    std::vector<int> _written;
    std::vector<int> _blankTiles, _blankOf;
    std::vector<int> _pickOpen;           // PickBoxes: records without a blank, then numbers left
    std::vector<std::uint8_t> _picked;    // PickBoxes, per cell: a blank, or among the numbers left; MarkBlanks: a blank
    std::vector<Placing> _placings;
    std::vector<LayoutState> _history;
    std::vector<int> _equationOrder, _undo, _choices;
    int _maxValue = 0;
    int _fillBudget = 0;
    bool _mostKnownFirst = false;
    std::array<int, 4> _copies{};
    bool _noTrivial = false;
    std::uint64_t _steps = 0;
    std::uint64_t _stepLimit = 0;
};

} // namespace Game::Algorithm
