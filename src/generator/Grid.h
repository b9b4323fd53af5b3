#pragma once
// The generator's board model: a rectangle of holders, each with at most one
// cell, and the equations laid on it. The layout phase (`Generate`) places
// equations one undoable insert at a time so that they cross only at number
// cells, tracking for every cell the direction and positions at which a new
// equation may still cross it. `SetEquations` rebuilds a bare layout from a
// stored puzzle so it can be filled again.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "generator/Cell.h"
#include "generator/CellHolder.h"
#include "generator/Direction.h"
#include "generator/Equation.h"
#include "generator/ICommand.h"
#include "generator/StepSequence.h"
#include "platform/Types.h"
#include "puzzle/Equation.h"

namespace Game::Algorithm {

// A set of coordinates of one grid, shared by one recomputation of allowances.
// Boards of the usual sizes keep their marks inline: a recomputation starts
// one for every cell an insert touches.
class CoordinateSet {
public:
    explicit CoordinateSet(platform::Vector2Int size);
    // False when the coordinate was already in the set.
    bool Insert(platform::Vector2Int coordinate) { return InsertIndex(coordinate.x + coordinate.y * _width); }
    bool Contains(platform::Vector2Int coordinate) const;
    bool InsertIndex(int index) {
        std::uint64_t& word = _words[index >> 6];
        std::uint64_t bit = std::uint64_t{1} << (index & 63);
        if (word & bit) return false;
        word |= bit;
        return true;
    }

private:
    static constexpr int INLINE_WORDS = 4;
    int _width;
    std::uint64_t _inline[INLINE_WORDS];
    std::vector<std::uint64_t> _heap;
    std::uint64_t* _words;
};

class Grid {
public:
    // The positions at which an equation may attach to an existing cell.
    static constexpr std::array<int, 3> ALL_ALLOWED_POSITIONS{0, 2, 4};

    // Names one possible equation: the one of `Direction` in which the cell at
    // `Coordinate` takes position `Position`.
    struct EquationInfo {
        platform::Vector2Int Coordinate;
        int Position = 0;
        Game::Algorithm::Direction Direction = Direction::None;
        bool operator==(const EquationInfo&) const = default;
    };

    using Window = std::array<platform::Vector2Int, 5>;

    Grid() = default;
    explicit Grid(platform::Vector2Int size);
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    platform::Vector2Int Size() const { return _size; }
    void ResizeGrid(platform::Vector2Int size);
    void Reset();

    // Unchecked: callers pass coordinates that IsValidCoordinates accepts.
    CellHolder& operator()(int x, int y) const { return _tiles[x + y * _size.x]; }
    CellHolder& operator[](platform::Vector2Int c) const { return (*this)(c.x, c.y); }

    const std::vector<EquationPtr>& Equations() const { return _equations; }
    void SetEquationList(std::vector<EquationPtr> equations) { _equations = std::move(equations); }
    void AddEquation(EquationPtr equation);
    void RemoveEquation(std::span<const EquationPtr> equations);

    static Window GetEquationCoordinates(Direction direction, platform::Vector2Int coordinate, int position);
    bool IsValidCoordinates(std::span<const platform::Vector2Int> coordinates) const;

    // Recompute allowances from `coordinate` outwards; `visited` is shared by
    // one recomputation (none starts a fresh one).
    void UpdateCell(platform::Vector2Int coordinate, CoordinateSet* visited = nullptr);
    void UpdateRelatedCells(platform::Vector2Int coordinate, CoordinateSet* visited);

    // Rebuilds cells and equations (without values or allowances) from stored records.
    void SetEquations(std::span<const ::EquationPtr> equations);

    // Executes and returns an insert when its window fits; otherwise changes nothing.
    CommandPtr InsertStep(const EquationInfo& info);

    // The layout phase: at most `count` inserts, each handed out unexecuted;
    // the consumer executes one before asking for the next. Raises
    // ArgumentError at the first step when the board is shorter than five in
    // both directions, where no equation can ever fit.
    StepSequence<CommandPtr> Generate(int count);
    // The first step of a layout: draws the first equation's direction, turned
    // when the board is long enough only the other way; ArgumentError when no
    // equation fits either way.
    static Direction FirstDirection(platform::Vector2Int size);

    std::vector<CellPtr> CurrentCells() const;
    bool IsClosed() const;

private:
    // Tile indices, fixed for a size: the fitting windows of every tile, and
    // the occupied-or-not positions a recomputation walks from it, in the
    // order the windows list them (each once).
    struct TileLinks {
        std::array<int, 3> windowStart[2]; // [vertical, horizontal][position]; -1: does not fit
        std::vector<int> related;
    };
    void BuildLinks();
    void UpdateCellAt(int index, CoordinateSet& visited);

    platform::Vector2Int _size{0, 0};
    // Made once per size and never moved: cells point back at their holders.
    mutable std::vector<CellHolder> _tiles;
    std::vector<TileLinks> _links;
    std::vector<EquationPtr> _equations;
};

} // namespace Game::Algorithm
