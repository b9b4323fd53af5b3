/*
 * Lays out crossing five-cell equations on a board stored row by row. Resizing creates the tiles
 * and works out once which equation windows pass through each; the update walk uses those links to
 * refresh where a new equation can still cross a cell. Generate yields insert commands one by one
 * and picks each next place from the cells' current allowances, so a command has to be executed
 * before the next one is requested.
 */
#include "generator/Grid.h"

#include <algorithm>
#include <optional>
#include <string>

#include "generator/InsertCommand.h"
#include "generator/RandomPick.h"
#include "platform/Errors.h"
#include "platform/Random.h"

namespace Game::Algorithm {

using platform::Vector2Int;

// Keeps one bit per tile, rounded up to whole 64-bit words: 65 tiles take two. Small boards use
// the inline array and need no heap allocation. Negative sizes count as zero.
CoordinateSet::CoordinateSet(Vector2Int size) : _width(std::max(size.x, 0)) {
    std::size_t cells = static_cast<std::size_t>(_width) * static_cast<std::size_t>(std::max(size.y, 0));
    std::size_t words = (cells + 63) / 64;
    if (words <= INLINE_WORDS) {
        std::fill(std::begin(_inline), std::end(_inline), 0);
        _words = _inline;
    } else {
        _heap.assign(words, 0);
        _words = _heap.data();
    }
}

bool CoordinateSet::Contains(Vector2Int c) const {
    // The upper bits of the index select the word and the lower six the bit: {3, 7} on a width of
    // 10 is index 73, word 1, bit 9. The coordinate is not range-checked, so it must lie on the
    // board.
    int index = c.x + c.y * _width;
    return (_words[index >> 6] >> (index & 63)) & 1;
}

Grid::Grid(Vector2Int size) { ResizeGrid(size); }

void Grid::ResizeGrid(Vector2Int size) {
    Reset();
    _tiles = std::vector<CellHolder>();
    _size = size;
    if (size.x <= 0 || size.y <= 0) return;
    // Holders cannot be copied or moved, so the vector is built at full length and taken over
    // whole; the coordinates are filled in afterwards.
    _tiles = std::vector<CellHolder>(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) _tiles[x + y * size.x]._coordinate = Vector2Int{x, y};
    BuildLinks();
}

// The links depend on the board size and not on its content, so they stay valid while cells come
// and go.
void Grid::BuildLinks() {
    _links.assign(_tiles.size(), {});
    for (int y = 0; y < _size.y; ++y) {
        for (int x = 0; x < _size.x; ++x) {
            TileLinks& links = _links[x + y * _size.x];
            Vector2Int c{x, y};
            for (Direction direction : {Direction::Vertical, Direction::Horizontal}) {
                for (int i = 0; i < 3; ++i) {
                    Window window = GetEquationCoordinates(direction, c, ALL_ALLOWED_POSITIONS[i]);
                    // The first index is 0 for vertical and 1 for horizontal, the same test
                    // UpdateCellAt uses. A window that leaves the board is stored as -1.
                    links.windowStart[direction == Direction::Horizontal][i] =
                        IsValidCoordinates(window) ? window[0].x + window[0].y * _size.x : -1;
                }
            }
            // Horizontal windows come first here because this order becomes the order in which the
            // update walk visits tiles.
            for (Direction direction : {Direction::Horizontal, Direction::Vertical}) {
                for (int position : ALL_ALLOWED_POSITIONS) {
                    Window window = GetEquationCoordinates(direction, c, position);
                    if (!IsValidCoordinates(window)) continue;
                    for (Vector2Int w : window) {
                        int index = w.x + w.y * _size.x;
                        // Windows overlap, so a tile is kept at its first appearance. The tile
                        // itself is also listed when a window fits; a walk that started on it has
                        // already marked it.
                        if (std::find(links.related.begin(), links.related.end(), index) != links.related.end())
                            continue;
                        links.related.push_back(index);
                    }
                }
            }
        }
    }
}

void Grid::Reset() {
    // Cells still shared by an equation survive this, so the equation's destructor can take itself
    // off their lists.
    for (auto& holder : _tiles) holder.SetItem(nullptr);
    _equations.clear();
}

void Grid::AddEquation(EquationPtr equation) { _equations.push_back(std::move(equation)); }

void Grid::RemoveEquation(std::span<const EquationPtr> equations) {
    for (const auto& equation : equations) {
        // Compares by identity and skips an equation that is not present. The span must not view
        // _equations itself, because erasing shifts its elements.
        auto it = std::find(_equations.begin(), _equations.end(), equation);
        if (it != _equations.end()) _equations.erase(it);
    }
}

Grid::Window Grid::GetEquationCoordinates(Direction direction, Vector2Int coordinate, int position) {
    Vector2Int step = DirectionExtensions::StepVector(direction);
    // Steps back so that `coordinate` lands at index `position`: {4, 1} at position 2 horizontally
    // gives the window {2, 1} to {6, 1}.
    Vector2Int start = coordinate - step * position;
    Window window;
    for (int i = 0; i < 5; ++i) window[i] = start + step * i;
    return window;
}

bool Grid::IsValidCoordinates(std::span<const Vector2Int> coordinates) const {
    return std::all_of(coordinates.begin(), coordinates.end(), [this](Vector2Int c) {
        return c.x >= 0 && c.x < _size.x && c.y >= 0 && c.y < _size.y;
    });
}

void Grid::UpdateCell(Vector2Int coordinate, CoordinateSet* visited) {
    std::optional<CoordinateSet> own;
    // A set is built when the caller brings none. Passing the same set to several updates makes
    // them skip tiles already handled.
    if (!visited) visited = &own.emplace(_size);
    UpdateCellAt(coordinate.x + coordinate.y * _size.x, *visited);
}

// The walk of UpdateCell and UpdateRelatedCells on tile indices. A tile met a
// second time in the windows' order is already in the set by then, so walking
// each related tile once in first-met order visits exactly what the windows do.
void Grid::UpdateCellAt(int index, CoordinateSet& visited) {
    // Marking the tile on entry is what ends the recursion, as related tiles list each other. The
    // tile must hold a cell, which the loops below check before calling.
    if (!visited.InsertIndex(index)) return;
    const TileLinks& links = _links[index];
    Cell& cell = *_tiles[index].Item();
    cell.AllowedPositions.clear();
    if (cell.AllowedDirection != Direction::None) {
        // Neighbouring tiles of a window are one index apart in a row and one board width apart in
        // a column.
        int stride = cell.AllowedDirection == Direction::Horizontal ? 1 : _size.x;
        const auto& starts = links.windowStart[cell.AllowedDirection == Direction::Horizontal];
        for (int i = 0; i < 3; ++i) {
            if (starts[i] < 0) continue;
            bool free = true;
            for (int k = 0, t = starts[i]; k < 5 && free; ++k, t += stride) {
                const CellPtr& item = _tiles[t].Item();
                // An empty tile is free. An occupied one blocks the window unless its cell may
                // still be crossed in the same direction; a closed cell, with direction None,
                // blocks it.
                free = !item || item->AllowedDirection == cell.AllowedDirection;
            }
            if (free) cell.AllowedPositions.push_back(ALL_ALLOWED_POSITIONS[i]);
        }
        // Closing the cell before the walk goes on lets its neighbours see it as an obstacle when
        // their windows are tested. This walk does not open a closed cell again.
        if (cell.AllowedPositions.empty()) cell.AllowedDirection = Direction::None;
    }
    for (int related : links.related)
        if (_tiles[related].Item()) UpdateCellAt(related, visited);
}

void Grid::UpdateRelatedCells(Vector2Int coordinate, CoordinateSet* visited) {
    std::optional<CoordinateSet> own;
    if (!visited) visited = &own.emplace(_size);
    for (int related : _links[coordinate.x + coordinate.y * _size.x].related)
        if (_tiles[related].Item()) UpdateCellAt(related, *visited);
}

void Grid::SetEquations(std::span<const ::EquationPtr> equations) {
    CoordinateSet seen(_size);
    for (const auto& stored : equations) {
        // A first pass makes one new cell per distinct coordinate, so equations that cross receive
        // the same cell in the second pass. The new cells have no value and allow no further
        // crossing.
        for (Vector2Int c : stored->Coordinates())
            if (seen.Insert(c)) (*this)[c].SetItem(std::make_shared<Cell>());
    }
    std::vector<EquationPtr> rebuilt;
    rebuilt.reserve(equations.size());
    for (const auto& stored : equations) {
        std::vector<CellPtr> cells;
        for (Vector2Int c : stored->Coordinates()) cells.push_back((*this)[c].Item());
        rebuilt.push_back(std::make_shared<Equation>(cells));
    }
    _equations = std::move(rebuilt);
}

CommandPtr Grid::InsertStep(const EquationInfo& info) {
    Window window = GetEquationCoordinates(info.Direction, info.Coordinate, info.Position);
    // A window that leaves the board yields null and changes nothing; otherwise the returned
    // command has already been executed.
    if (!IsValidCoordinates(window)) return nullptr;
    auto command = std::make_shared<InsertCommand>(info, *this);
    command->Execute();
    return command;
}

Direction Grid::FirstDirection(platform::Vector2Int size) {
    // Drawn before the size is looked at, so one random value is used whatever the board. On a 3 x
    // 8 board a horizontal draw is turned to vertical below.
    Direction direction = platform::Random::Value() > 0.5f ? Direction::Horizontal : Direction::Vertical;
    if ((size.x < 5 && size.y < 5) || size.x <= 0 || size.y <= 0)
        throw platform::ArgumentError("A board of " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                                          " cannot hold an equation: it needs five positions in a row or a column.",
                                      "size");
    // The drawn direction may not fit a board that is long enough only the
    // other way; searching for an anchor in it would never end.
    int extent = direction == Direction::Horizontal ? size.x : size.y;
    if (extent < 5) direction = DirectionExtensions::Opposite(direction);
    return direction;
}

StepSequence<CommandPtr> Grid::Generate(int count) {
    Reset();
    if (count <= 0) co_return;
    Direction direction = FirstDirection(_size);

    std::vector<int> positions;
    CellHolder* anchor = nullptr;
    // Draws tiles until one has a window that fits. FirstDirection guarantees that the direction
    // has such tiles, so the search can succeed.
    while (positions.empty()) {
        anchor = &RandomElement(_tiles);
        for (int position : ALL_ALLOWED_POSITIONS)
            if (IsValidCoordinates(GetEquationCoordinates(direction, anchor->Coordinate(), position)))
                positions.push_back(position);
    }
    co_yield std::make_shared<InsertCommand>(EquationInfo{anchor->Coordinate(), RandomElement(positions), direction},
                                             *this);

    std::vector<Cell*> candidates;
    for (int step = 1; step < count; ++step) {
        // Collected afresh at each step, because executing the previous command adds cells and can
        // close others.
        candidates.clear();
        for (const auto& holder : _tiles) {
            Cell* cell = holder.Item().get();
            if (cell && cell->AllowedDirection != Direction::None && !cell->AllowedPositions.empty())
                candidates.push_back(cell);
        }
        // No open cell is left, so the sequence ends with fewer equations than asked for.
        if (candidates.empty()) co_return;
        Cell* chosen = RandomElement(candidates);
        co_yield std::make_shared<InsertCommand>(
            EquationInfo{chosen->Holder()->Coordinate(), RandomElement(chosen->AllowedPositions), chosen->AllowedDirection},
            *this);
    }
}

std::vector<CellPtr> Grid::CurrentCells() const {
    std::vector<CellPtr> cells;
    for (const auto& holder : _tiles)
        if (holder.Item()) cells.push_back(holder.Item());
    return cells;
}

// Closed means that no cell can take another crossing equation. A board without cells counts as
// closed too.
bool Grid::IsClosed() const {
    return std::all_of(_tiles.begin(), _tiles.end(), [](const auto& holder) {
        return !holder.Item() || holder.Item()->AllowedDirection == Direction::None;
    });
}

} // namespace Game::Algorithm
