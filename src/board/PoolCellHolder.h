#pragma once
// One slot of the pool. It remembers the cell that belongs to it (the last
// cell ever placed in it), so a cell taken out goes back to its own slot.
#include "platform/Component.h"
#include "platform/Object.h"

namespace Game {

class Cell;

class PoolCellHolder : public platform::Component {
public:
    // The slot's side; writing v makes the rectangle v x v.
    float Size() const { return _size; }
    void SetSize(float size);

    // The cell now in the slot. Writing a cell also makes it the TargetCell;
    // writing null leaves TargetCell as it is.
    Cell* GetCell() const { return _cell.Get(); }
    void SetCell(Cell* cell);

    Cell* TargetCell() const { return _targetCell.Get(); }
    void SetTargetCell(Cell* cell);

private:
    platform::Ref<Cell> _cell;
    platform::Ref<Cell> _targetCell;
    float _size = 0;
};

} // namespace Game
