/*
 * Prepares the board for a puzzle and then moves cells into and out of its holders. SetUp resizes
 * the grid first, then switches holders on or off, then places the given cells, since the later
 * steps look holders up in the resized grid. During play, AddCell and RemoveCell change a holder
 * and raise their event last, so listeners see the finished state. Bad coordinates, occupied
 * holders and fixed holders are logged and skipped, and the rest of the work goes on.
 */
#include "board/CrossGridController.h"

#include <unordered_set>

#include "board/Cell.h"
#include "board/CellHolder.h"
#include "board/CellPool.h"
#include "board/Grid.h"
#include "board/MemberCell.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Game {

namespace {
std::string CoordinateText(platform::Vector2Int c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

// Accepts null because AddCell and RemoveCell also log when they were given no cell.
std::string NameOf(const platform::Component* component) {
    return component ? component->GetGameObject()->Name() : std::string("null");
}
} // namespace

Grid* CrossGridController::GetGrid() {
    // Looked up on first use, so SetUp does not depend on an earlier call having found the grid.
    if (!_grid) _grid = GetComponent<Grid>();
    return _grid.Get();
}

void CrossGridController::SetPool(CellPool* pool) { _pool = pool; }

void CrossGridController::SetUp(platform::Vector2Int gridSize, const std::vector<CoordinateAndCell>& coordinateVsCellInfo) {
    Grid* grid = GetGrid();
    if (!grid) {
        platform::Log::Error("Board controller '" + GetGameObject()->Path() + "' has no grid on its object");
        return;
    }
    grid->ReSizeBoard(gridSize);
    std::vector<platform::Vector2Int> coordinates;
    coordinates.reserve(coordinateVsCellInfo.size());
    std::vector<CoordinateAndCell> fixed;
    for (const auto& pair : coordinateVsCellInfo) {
        coordinates.push_back(pair.first);
        // Every listed coordinate becomes part of the board, but only those with a given cell are
        // filled. With "5" at (0, 0) and an empty info at (1, 0), both holders are active and only
        // the first gets a fixed cell.
        if (!pair.second.IsEmpty()) fixed.push_back(pair);
    }
    HandleCoordinatesActiveState(coordinates);
    AddFixedCells(fixed);
}

// Destroys the cells found in holders and leaves the holders themselves. A cell in no holder, such
// as one lifted out by RemoveCell, is not found here.
void CrossGridController::ResetObject() {
    Grid* grid = GetGrid();
    if (!grid) return;
    for (const auto& tile : grid->Tiles())
        if (tile)
            if (Cell* item = tile->Item()) platform::Destroy(item->GetGameObject());
}

void CrossGridController::AddFixedCells(const std::vector<CoordinateAndCell>& cells) {
    for (const auto& [coordinate, info] : cells) CreateFixedCell(coordinate, info);
}

void CrossGridController::CreateFixedCell(platform::Vector2Int coordinate, const CellInfo& cellInfo) {
    Grid* grid = GetGrid();
    CellHolder* holder = grid ? (*grid)[coordinate] : nullptr;
    if (!holder) {
        platform::Log::Error("Board controller: no holder at " + CoordinateText(coordinate) + " for the given cell \"" +
                             cellInfo.value + "\"; skipped");
        return;
    }
    // When a coordinate is listed twice with given cells, the first one stays and the second is
    // logged.
    if (holder->Item()) {
        platform::Log::Error("Board controller: the holder at " + CoordinateText(coordinate) +
                             " already holds a cell; the given cell \"" + cellInfo.value + "\" is skipped");
        return;
    }
    platform::GameObject* go = platform::Instantiate(_cellPrefab, holder->GetGameObject());
    Cell* cell = go ? go->GetComponent<Cell>() : nullptr;
    if (!cell) {
        platform::Log::Error("Board controller '" + GetGameObject()->Path() + "': the cell template made no cell");
        // The new object was made under the holder, so it has to be destroyed here or it would
        // remain there as a child without a cell.
        if (go) platform::Destroy(go);
        return;
    }
    if (auto* member = dynamic_cast<MemberCell*>(cell)) {
        member->Init(cellInfo);
        member->SetAesthetics(MemberCell::AestheticsInfo::DEFAULT_FIXED, false);
    }
    // SetSize takes a single side, and the holder's width is used for it.
    cell->SetSize(holder->Size().x);
    // Set directly and not through AddCell, so AddedCell is not raised for given cells.
    holder->SetItem(cell);
    // From here on AddCell and RemoveCell refuse this holder, and the click handler ignores taps
    // on it.
    holder->SetFixedItem(true);
}

void CrossGridController::AddCell(Cell* cell, platform::Vector2Int to) {
    Grid* grid = GetGrid();
    CellHolder* holder = grid ? (*grid)[to] : nullptr;
    if (!cell || !holder) {
        platform::Log::Error("Cannot add cell:" + NameOf(cell) + " to holder:null coordinate:" + CoordinateText(to));
        return;
    }
    // Tested before the occupant is touched, so a given cell is never sent to the pool to make
    // room.
    if (holder->FixedItem()) {
        platform::Log::Error("Cannot add cell:" + NameOf(cell) + " to holder:" + NameOf(holder) +
                             " coordinate:" + CoordinateText(holder->Coordinate()));
        return;
    }
    // Two flights can end in the same holder; the one already there would be
    // left in no place at all, so it goes back to its pool slot first.
    Cell* occupant = holder->Item();
    // Adding a cell to the holder it is already in skips this step; otherwise it would be sent to
    // the pool just before being placed.
    if (occupant && occupant != cell && _pool) {
        // Comes before Return so that the board lets go of the occupant and RemovedCell is raised
        // for it.
        RemoveCell(occupant);
        _pool->Return(occupant);
    }
    cell->Transform()->SetParent(holder->Transform(), true);
    holder->SetItem(cell);
    AddedCell.Raise(cell);
}

void CrossGridController::RemoveCell(Cell* cell) {
    CellHolder* holder = cell ? cell->Holder() : nullptr;
    if (!holder) {
        platform::Log::Error("Cannot remove cell:" + NameOf(cell) + ": it is in no board holder");
        return;
    }
    if (holder->FixedItem()) {
        platform::Log::Error("Cannot add cell:" + NameOf(cell) + " to holder:" + NameOf(holder) +
                             " coordinate:" + CoordinateText(holder->Coordinate()));
        return;
    }
    // Climbs to the topmost parent, so the cell no longer hangs under the holder it is leaving.
    platform::RectTransform* root = Transform();
    while (root->Parent()) root = root->Parent();
    cell->Transform()->SetParent(root, true);
    holder->SetItem(nullptr);
    if (auto* member = dynamic_cast<MemberCell*>(cell))
        member->SetAesthetics(MemberCell::AestheticsInfo::DEFAULT_FREE, false);
    // The holder is passed along because it has already been emptied, so listeners could not find
    // it by looking for the cell.
    RemovedCell.Raise(cell, holder);
}

void CrossGridController::HandleCoordinatesActiveState(const std::vector<platform::Vector2Int>& activeCoordinates) {
    Grid* grid = GetGrid();
    if (!grid) return;
    // A set makes the test for each tile quick. An empty list switches off every tile; on a 3 by 3
    // board, five different positions inside it leave four tiles off.
    const std::unordered_set<platform::Vector2Int> active(activeCoordinates.begin(), activeCoordinates.end());
    for (const auto& tile : grid->Tiles())
        if (tile && !active.count(tile->Coordinate())) tile->SetActive(false);
    // In the order given, each coordinate once, so the looks are applied in puzzle order.
    std::unordered_set<platform::Vector2Int> done;
    for (const auto& coordinate : activeCoordinates) {
        // A repeated coordinate is skipped, so a position outside the board is also logged only
        // once.
        if (!done.insert(coordinate).second) continue;
        if (CellHolder* holder = (*grid)[coordinate]) holder->SetActive(true);
        else
            platform::Log::Error("Board controller: the puzzle position " + CoordinateText(coordinate) +
                                 " lies outside the board; skipped");
    }
}

} // namespace Game
