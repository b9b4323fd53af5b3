/*
 * Keeps a pool slot's square size and its two cell references, the present one and the remembered
 * one.
 */
#include "board/PoolCellHolder.h"

#include "board/Cell.h"
#include "platform/RectTransform.h"

namespace Game {

void PoolCellHolder::SetSize(float size) {
    Transform()->SetSize({size, size});
    _size = size;
}

void PoolCellHolder::SetCell(Cell* cell) {
    _cell = cell;
    // Emptying the slot keeps the target, which lets the transporter recognise a cell in flight.
    if (cell) _targetCell = cell;
}

void PoolCellHolder::SetTargetCell(Cell* cell) { _targetCell = cell; }

} // namespace Game
