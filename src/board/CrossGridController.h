#pragma once
// The only way cells get onto and off the board during play: sets the board
// up for a puzzle (resize, active positions, given cells), places a movable
// cell into a holder and takes one out, announcing both so the equations can
// be checked again. Lives on the same object as the Grid.
#include <utility>
#include <vector>

#include "board/CellInfo.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Prefab.h"
#include "platform/Types.h"

namespace Game {

class Cell;
class CellHolder;
class CellPool;
class Grid;

class CrossGridController : public platform::Component {
public:
    using CoordinateAndCell = std::pair<platform::Vector2Int, CellInfo>;

    // After a cell was placed into a board holder.
    platform::Event<Cell*> AddedCell;
    // After a cell was taken out of a board holder, with the holder it left.
    platform::Event<Cell*, CellHolder*> RemovedCell;

    // The grid on the same object (found at first use).
    Grid* GetGrid();

    // Resizes the board, activates every puzzle position and creates the given cells.
    void SetUp(platform::Vector2Int gridSize, const std::vector<CoordinateAndCell>& coordinateVsCellInfo);
    // Destroys the cell of every board holder that has one.
    void ResetObject();
    void AddFixedCells(const std::vector<CoordinateAndCell>& cells);
    void CreateFixedCell(platform::Vector2Int coordinate, const CellInfo& cellInfo);
    // Places a movable cell; refused with an error line on a holder with a given cell.
    void AddCell(Cell* cell, platform::Vector2Int to);
    // Takes a movable cell out of its board holder; refused for a given cell.
    void RemoveCell(Cell* cell);
    // Exactly the holders at these coordinates become active.
    void HandleCoordinatesActiveState(const std::vector<platform::Vector2Int>& activeCoordinates);

    // Scene wiring: the template of the given cells.
    const platform::Prefab& CellPrefab() const { return _cellPrefab; }
    void SetCellPrefab(platform::Prefab prefab) { _cellPrefab = std::move(prefab); }
    // Optional: the pool that takes back a movable cell displaced when a
    // second cell lands in an occupied holder (two flights to one holder).
    CellPool* Pool() const { return _pool.Get(); }
    void SetPool(CellPool* pool);

private:
    platform::Prefab _cellPrefab;
    platform::Ref<Grid> _grid;
    platform::Ref<CellPool> _pool;
};

} // namespace Game
