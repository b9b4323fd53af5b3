#include "board/CrossGridHintController.h"

#include <algorithm>

#include "board/CellHolder.h"
#include "board/CellPool.h"
#include "board/CellTransporter.h"
#include "board/Grid.h"
#include "board/MemberCell.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Game {

namespace {
std::string CoordinateText(platform::Vector2Int c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

// Clears IsHinting however the routine ends: finished, stopped or failed;
// unless its level has gone meanwhile, when that was done at the set-up and a
// hint of the new level may be running.
class HintingScope {
public:
    HintingScope(CrossGridHintController& owner, std::function<bool()> levelGone)
        : _owner(&owner), _levelGone(std::move(levelGone)) {
        owner.SetIsHinting(true);
    }
    ~HintingScope() {
        if (auto* owner = _owner.Get(); owner && !_levelGone()) owner->SetIsHinting(false);
    }
    HintingScope(const HintingScope&) = delete;
    HintingScope& operator=(const HintingScope&) = delete;

private:
    platform::Ref<CrossGridHintController> _owner;
    std::function<bool()> _levelGone;
};

bool InPool(const CellPool& pool, const Cell* cell) {
    const auto cells = pool.Cells();
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}
} // namespace

void CrossGridHintController::Awake() {
    _grid = GetComponent<Grid>();
    _transporter = GetComponent<CellTransporter>();
}

void CrossGridHintController::SetUp(const std::vector<HolderInfo>& holderInfos) {
    ++_setUps;
    SetIsHinting(false);
    _holderInfos.clear();
    for (const auto& info : holderInfos) {
        if (!_holderInfos.emplace(info.coordinate, info).second)
            platform::Log::Error("Hints: the puzzle has two holders at " + CoordinateText(info.coordinate) +
                                 "; the first one is used");
    }
}

const HolderInfo* CrossGridHintController::InfoAt(platform::Vector2Int coordinate) const {
    auto it = _holderInfos.find(coordinate);
    return it == _holderInfos.end() ? nullptr : &it->second;
}

const std::string& CrossGridHintController::ValueOf(const Cell* cell) {
    static const std::string none;
    auto* member = dynamic_cast<const MemberCell*>(cell);
    return member ? member->Value() : none;
}

bool CrossGridHintController::HasLanded() const {
    Grid* grid = _grid.Get();
    const CellHolder* holder = grid && _placing ? (*grid)[_placingAt] : nullptr;
    return holder && holder->Item() == _placing.Get();
}

std::optional<platform::Vector2Int> CrossGridHintController::GetTargetCoordinate() const {
    Grid* grid = _grid.Get();
    if (!grid) return std::nullopt;
    // A holder a cell is already flying to is taken care of: the hint would only race that flight.
    const CellTransporter* transporter = _transporter.Get();
    auto awaited = [transporter](const CellHolder& tile) {
        return transporter && transporter->IsHeadingTo(tile.Coordinate());
    };
    for (const auto& tile : grid->Tiles())
        if (tile && tile->Active() && !tile->Item() && !awaited(*tile)) return tile->Coordinate();
    for (const auto& tile : grid->Tiles()) {
        if (!tile || !tile->Active() || tile->FixedItem() || !tile->Item() || awaited(*tile)) continue;
        const HolderInfo* info = InfoAt(tile->Coordinate());
        if (info && ValueOf(tile->Item()) != info->value) return tile->Coordinate();
    }
    return std::nullopt;
}

platform::Routine CrossGridHintController::ShowHint(std::function<void()> onPlaced) {
    if (_isHinting) co_return;
    platform::Ref<CrossGridHintController> self(this);
    const unsigned level = _setUps;
    // Another level on the board (next, previous, the map, a restart): this
    // hint's target, value and cells belong to the one that left.
    auto levelGone = [self, level] { return !self || self->_setUps != level; };
    HintingScope scope(*this, levelGone);
    platform::Ref<Grid> grid = _grid;
    platform::Ref<CellPool> pool = _pool;
    platform::Ref<CellTransporter> transporter = _transporter;
    if (!grid || !pool || !transporter) {
        platform::Log::Error("Hints on '" + GetGameObject()->Path() + "' need a grid, a pool and a transporter");
        co_return;
    }
    const auto target = GetTargetCoordinate();
    // Nothing to fill: the last blanks are being filled by flights or a drag.
    if (!target) co_return;
    const HolderInfo* info = InfoAt(*target);
    if (!info) co_return;
    const std::string value = info->value;
    const platform::Vector2Int to = *target;
    _hintTarget = to;

    // A wrong cell in the target goes back first.
    if (CellHolder* holder = (*grid)[to]) {
        if (Cell* wrong = holder->Item()) {
            holder->SetItem(nullptr);
            platform::Routine back = transporter->Return(wrong);
            co_await back;
            if (levelGone()) co_return;
            co_await platform::WaitSeconds(PAUSE_SECONDS);
        }
    }
    if (levelGone() || !grid || !pool || !transporter) co_return;

    platform::Ref<Cell> source;
    for (Cell* cell : pool->Cells())
        if (ValueOf(cell) == value && !transporter->IsMoving(cell)) {
            source = cell;
            break;
        }

    if (!source) {
        // The value sits on the board in a wrong place: it goes there by way of its pool slot.
        for (const auto& tile : grid->Tiles()) {
            if (!tile || tile->FixedItem() || !tile->Item()) continue;
            const HolderInfo* own = InfoAt(tile->Coordinate());
            if (ValueOf(tile->Item()) != value || (own && own->value == value)) continue;
            source = tile->Item();
            tile->SetItem(nullptr);
            break;
        }
        // The value is in flight or under the finger: nothing to move now.
        if (!source) co_return;
        platform::Routine back = transporter->Return(source.Get());
        co_await back;
        if (levelGone()) co_return;
        co_await platform::WaitSeconds(PAUSE_SECONDS);
        // The player may have picked it up again during the pause.
        if (levelGone() || !source || !pool || !transporter || !InPool(*pool, source.Get())) co_return;
    }

    // The player sent a cell to the target meanwhile: that flight fills it.
    if (transporter->IsHeadingTo(to)) co_return;
    pool->Remove(source.Get());
    _placing = source;
    _placingAt = to;
    platform::Routine flight = transporter->AddTo(source.Get(), to, ICellTransporter::AddConfig{true});
    co_await flight;
    // A flight cut short by a new level lands nowhere.
    if (levelGone()) co_return;
    const bool landed = HasLanded();
    _placing.Reset();
    if (!source || !landed) co_return;
    if (onPlaced) onPlaced();
    HintPlaced.Raise(to, source.Get());
}

} // namespace Game
