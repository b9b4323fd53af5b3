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

CoordinateSet::CoordinateSet(Vector2Int size)
    : _width(std::max(size.x, 0)), _marks(static_cast<std::size_t>(std::max(size.x, 0) * std::max(size.y, 0))) {}

bool CoordinateSet::Insert(Vector2Int c) {
    auto index = static_cast<std::size_t>(c.x + c.y * _width);
    if (_marks[index]) return false;
    _marks[index] = true;
    return true;
}

bool CoordinateSet::Contains(Vector2Int c) const { return _marks[static_cast<std::size_t>(c.x + c.y * _width)]; }

Grid::Grid(Vector2Int size) { ResizeGrid(size); }

void Grid::ResizeGrid(Vector2Int size) {
    Reset();
    _tiles.clear();
    _size = size;
    if (size.x <= 0 || size.y <= 0) return;
    _tiles.reserve(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) _tiles.push_back(std::make_unique<CellHolder>(Vector2Int{x, y}));
}

void Grid::Reset() {
    for (auto& holder : _tiles) holder->SetItem(nullptr);
    _equations.clear();
}

void Grid::AddEquation(EquationPtr equation) { _equations.push_back(std::move(equation)); }

void Grid::RemoveEquation(std::span<const EquationPtr> equations) {
    for (const auto& equation : equations) {
        auto it = std::find(_equations.begin(), _equations.end(), equation);
        if (it != _equations.end()) _equations.erase(it);
    }
}

Grid::Window Grid::GetEquationCoordinates(Direction direction, Vector2Int coordinate, int position) {
    Vector2Int step = DirectionExtensions::StepVector(direction);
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
    if (!visited) visited = &own.emplace(_size);
    if (!visited->Insert(coordinate)) return;

    Cell& cell = *(*this)[coordinate].Item();
    cell.AllowedPositions.clear();
    if (cell.AllowedDirection != Direction::None) {
        for (int position : ALL_ALLOWED_POSITIONS) {
            Window window = GetEquationCoordinates(cell.AllowedDirection, coordinate, position);
            if (!IsValidCoordinates(window)) continue;
            bool free = std::all_of(window.begin(), window.end(), [&](Vector2Int c) {
                const CellPtr& item = (*this)[c].Item();
                return !item || item->AllowedDirection == cell.AllowedDirection;
            });
            if (free) cell.AllowedPositions.push_back(position);
        }
        if (cell.AllowedPositions.empty()) cell.AllowedDirection = Direction::None;
    }
    UpdateRelatedCells(coordinate, visited);
}

void Grid::UpdateRelatedCells(Vector2Int coordinate, CoordinateSet* visited) {
    std::optional<CoordinateSet> own;
    if (!visited) visited = &own.emplace(_size);
    for (Direction direction : {Direction::Horizontal, Direction::Vertical}) {
        for (int position : ALL_ALLOWED_POSITIONS) {
            Window window = GetEquationCoordinates(direction, coordinate, position);
            if (!IsValidCoordinates(window)) continue;
            for (Vector2Int c : window)
                if ((*this)[c].Item()) UpdateCell(c, visited);
        }
    }
}

void Grid::SetEquations(std::span<const ::EquationPtr> equations) {
    CoordinateSet seen(_size);
    for (const auto& stored : equations) {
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
    if (!IsValidCoordinates(window)) return nullptr;
    auto command = std::make_shared<InsertCommand>(info, *this);
    command->Execute();
    return command;
}

StepSequence<CommandPtr> Grid::Generate(int count) {
    Reset();
    if (count <= 0) co_return;
    Direction direction = platform::Random::Value() > 0.5f ? Direction::Horizontal : Direction::Vertical;
    if (_size.x < 5 && _size.y < 5)
        throw platform::ArgumentError("A board of " + std::to_string(_size.x) + " x " + std::to_string(_size.y) +
                                          " cannot hold an equation: it needs five positions in a row or a column.",
                                      "size");
    // The drawn direction may not fit a board that is long enough only the
    // other way; searching for an anchor in it would never end.
    int extent = direction == Direction::Horizontal ? _size.x : _size.y;
    if (extent < 5) direction = DirectionExtensions::Opposite(direction);

    std::vector<int> positions;
    CellHolder* anchor = nullptr;
    while (positions.empty()) {
        anchor = RandomElement(_tiles).get();
        for (int position : ALL_ALLOWED_POSITIONS)
            if (IsValidCoordinates(GetEquationCoordinates(direction, anchor->Coordinate(), position)))
                positions.push_back(position);
    }
    co_yield std::make_shared<InsertCommand>(EquationInfo{anchor->Coordinate(), RandomElement(positions), direction},
                                             *this);

    std::vector<Cell*> candidates;
    for (int step = 1; step < count; ++step) {
        candidates.clear();
        for (const auto& holder : _tiles) {
            Cell* cell = holder->Item().get();
            if (cell && cell->AllowedDirection != Direction::None && !cell->AllowedPositions.empty())
                candidates.push_back(cell);
        }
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
        if (holder->Item()) cells.push_back(holder->Item());
    return cells;
}

bool Grid::IsClosed() const {
    return std::all_of(_tiles.begin(), _tiles.end(), [](const auto& holder) {
        return !holder->Item() || holder->Item()->AllowedDirection == Direction::None;
    });
}

} // namespace Game::Algorithm
