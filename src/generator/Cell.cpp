/*
 * Names directions, copies cells and keeps the link between a holder and its cell two-way as items
 * are set, replaced or dropped.
 */
#include "generator/Cell.h"

#include "generator/CellHolder.h"

namespace Game::Algorithm {

const char* ToString(Direction direction) {
    switch (direction) {
    case Direction::None: return "None";
    case Direction::Vertical: return "Vertical";
    case Direction::Horizontal: return "Horizontal";
    }
    return "?";
}

CellPtr Cell::Copy() const {
    auto copy = std::make_shared<Cell>();
    copy->AllowedDirection = AllowedDirection;
    copy->AllowedPositions = AllowedPositions;
    copy->_holder = _holder;
    return copy;
}

CellHolder::~CellHolder() {
    // The cell can outlive this holder through its other owners, so its pointer is cleared, but
    // not if it already points at another holder.
    if (_item && _item->_holder == this) _item->_holder = nullptr;
}

void CellHolder::SetItem(CellPtr item) {
    // Detaching first means that setting the same cell again still ends with it pointing here.
    if (_item) _item->_holder = nullptr;
    _item = std::move(item);
    if (_item) _item->_holder = this;
}

} // namespace Game::Algorithm
