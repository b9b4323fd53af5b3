#include "board/CellTransporter.h"

#include <algorithm>

#include "board/Cell.h"

namespace Game {

bool CellTransporter::IsMoving(const Cell* cell) const {
    return cell && std::any_of(_moving.begin(), _moving.end(), [cell](const Flight& f) { return f.cell == cell; });
}

bool CellTransporter::IsHeadingTo(platform::Vector2Int to) const {
    return std::any_of(_moving.begin(), _moving.end(), [to](const Flight& f) { return f.to && *f.to == to; });
}

std::size_t CellTransporter::MovingCount() const { return _moving.size(); }

const CellTransporter::Flight* CellTransporter::FlightOf(const Cell* cell) const {
    // The newest flight wins when one cell was sent twice.
    for (auto it = _moving.rbegin(); it != _moving.rend(); ++it)
        if (it->cell == cell) return &*it;
    return nullptr;
}

CellTransporter::FlightMark::FlightMark(CellTransporter& owner, Cell* cell, std::optional<platform::Vector2Int> to)
    : _owner(&owner), _cell(cell) {
    owner._moving.push_back({cell, to});
}

CellTransporter::FlightMark::~FlightMark() {
    if (auto* owner = _owner.Get()) {
        auto& moving = owner->_moving;
        // One mark per flight: a cell flown twice at once keeps the other mark.
        auto it = std::find_if(moving.begin(), moving.end(), [this](const Flight& f) { return f.cell == _cell; });
        if (it != moving.end()) moving.erase(it);
    }
}

} // namespace Game
