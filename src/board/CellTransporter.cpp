#include "board/CellTransporter.h"

#include <algorithm>

#include "board/Cell.h"

namespace Game {

bool CellTransporter::IsMoving(const Cell* cell) const {
    return cell && std::find(_moving.begin(), _moving.end(), cell) != _moving.end();
}

std::size_t CellTransporter::MovingCount() const { return _moving.size(); }

CellTransporter::FlightMark::FlightMark(CellTransporter& owner, Cell* cell) : _owner(&owner), _cell(cell) {
    owner._moving.push_back(cell);
}

CellTransporter::FlightMark::~FlightMark() {
    if (auto* owner = _owner.Get()) {
        auto& moving = owner->_moving;
        // One mark per flight: a cell flown twice at once keeps the other mark.
        if (auto it = std::find(moving.begin(), moving.end(), _cell); it != moving.end()) moving.erase(it);
    }
}

} // namespace Game
