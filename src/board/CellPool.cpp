/*
 * Keeps one slot for each puzzle cell and moves cells in and out of those slots. Setup creates the
 * slots, lets Layout size and place them, and only then creates the cells, which copy their side
 * from their slot. _holders and _infos are matched by index, and Layout relies on both having the
 * same length. Setup appends slots but replaces the infos, so ResetObject has to run before
 * another Setup. Remove empties a slot while its cell is away, and Return finds the slot again
 * through GetHolderForCell.
 */
#include "board/CellPool.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "board/BoardLook.h"
#include "look/PlayerLook.h"

#include <algorithm>

#include "board/BoardAutomation.h"
#include "board/Cell.h"
#include "board/MemberCell.h"
#include "board/PoolCellHolder.h"
#include "platform/Engine.h"
#include "platform/Errors.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "puzzle/GridUtils.h"

namespace Game {

CellPool::CellPool() : _padding("CELL_POOL_PADDING", platform::Vector2{30, 30}), _spacing("CELL_POOL_SPACING", 10.0f) {}

void CellPool::Awake() {
    BoardAutomation::EnsureRegistered();
    // One pool per board, so the pool is where a board hears of a change of look.
    _lookChanged = Game::PlayerLook::Changed().Subscribe([] { BoardLook::Refresh(); });
}

void CellPool::Setup(const std::vector<CellInfo>& cells) {
    if (!_content.Get()) {
        platform::Log::Error("Cell pool '" + GetGameObject()->Path() + "' has no content rectangle for its cells");
        return;
    }
    const int n = static_cast<int>(cells.size());
    // With no cells nothing is created, and CellSize then throws because there is no slot to
    // measure.
    if (n == 0) return;
    std::vector<PoolCellHolder*> slots;
    slots.reserve(n);
    for (int i = 0; i < n; ++i) {
        PoolCellHolder* slot = CreateSlot();
        _holders.emplace_back(slot);
        slots.push_back(slot);
    }
    _infos = cells;
    // Must come before the cells are created, because CreateCell reads the side that Layout gives
    // each slot.
    Layout();
    for (int i = 0; i < n; ++i) CreateCell(slots[i], cells[i]);
}

// Returns slot indices, not values. For the values "12", "3", "+", "3" the sorted result is {1, 3,
// 0, 2}: both threes in their given order, then 12, then the sign.
std::vector<int> CellPool::DisplayOrder(const std::vector<CellInfo>& cells, bool sorted) {
    std::vector<int> order(cells.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    if (!sorted) return order;
    auto number = [&cells](int i) -> std::optional<long long> {
        const std::string& v = cells[static_cast<std::size_t>(i)].value;
        // Without this check an empty value would count as 0, since strtoll would stop at once on
        // the terminator.
        if (v.empty()) return std::nullopt;
        char* end = nullptr;
        const long long n = std::strtoll(v.c_str(), &end, 10);
        // The whole text has to be a number: "7a" stops at the letter and is treated as no number.
        if (*end != '\0') return std::nullopt;
        return n;
    };
    // Numbers ascending; anything else keeps its place after them.
    std::stable_sort(order.begin(), order.end(), [&number](int a, int b) {
        // Two values that are not numbers compare as equal, and it is the stable sort that keeps
        // them in their given order.
        const auto na = number(a), nb = number(b);
        if (na && nb) return *na < *nb;
        return na.has_value() && !nb.has_value();
    });
    return order;
}

void CellPool::Layout() {
    auto* content = _content.Get();
    const int n = static_cast<int>(_holders.size());
    if (!content || n == 0) return;
    const platform::Vector2 size = content->Size();
    const platform::Vector2 p = _padding.Value();
    const float s = _spacing.Value();
    const float maxSide =
        Tovak::Presets::PresetValue<float>(MAX_CELL_SIZE_KEY, MAX_CELL_SIZE, false).Value();
    const platform::Vector2Int gridSize = GridUtils::CalculateGridSize(n, {size.x - 2 * p.x, size.y - 2 * p.y}, s);
    // At least one column, so the divisions below never divide by zero.
    const int columns = std::max(gridSize.x, 1);
    // Shares the width left after padding and gaps. With width 500, padding 30 and spacing 10,
    // four columns give (500 - 60 - 30) / 4 = 102.5; three would give 140, which a limit of 110
    // cuts to 110.
    const float a = std::min((size.x - 2 * p.x - s * (static_cast<float>(columns) - 1)) / static_cast<float>(columns),
                             maxSide);
    // The side comes from the full grid, but the block is laid out with the
    // columns and rows the cells really fill, and a short last row is centred
    // on its own, so a pool of one, two or three cells sits in the middle.
    const int usedColumns = std::min(columns, n);
    // Rounds up: seven cells in three columns need (7 + 2) / 3 = 3 rows.
    const int usedRows = (n + usedColumns - 1) / usedColumns;
    const float blockHeight = static_cast<float>(usedRows) * a + s * static_cast<float>(usedRows - 1);
    // The slots keep their cells; only where each slot shows follows the order.
    const std::vector<int> order = DisplayOrder(_infos, Game::PlayerLook::SortPool());
    for (int place = 0; place < n; ++place) {
        // Display place and slot index differ when sorting is on, so the slot is looked up through
        // the order. A destroyed slot leaves its place blank.
        PoolCellHolder* slot = _holders[static_cast<std::size_t>(order[static_cast<std::size_t>(place)])].Get();
        if (!slot) continue;
        slot->SetSize(a);
        const int row = place / usedColumns;
        // A full row has usedColumns cells and the last row has what remains: with seven cells in
        // three columns, row 2 has 7 - 6 = 1.
        const int inRow = std::min(usedColumns, n - row * usedColumns);
        const float rowWidth = static_cast<float>(inRow) * a + s * static_cast<float>(inRow - 1);
        const float x = static_cast<float>(place % usedColumns);
        const float y = static_cast<float>(row);
        // Computes the middle of the slot's square, measured from the content's top left corner,
        // so y goes negative downwards. A lone slot of side 110 in a width of 500 gets x = 195 +
        // 55 = 250, the centre.
        slot->Transform()->SetAnchoredPosition({(size.x - rowWidth) * 0.5f + (x + 0.5f) * a + s * x,
                                                -(size.y - blockHeight) * 0.5f - ((y + 0.5f) * a + s * y)});
    }
}

// Resizes only cells that are in their slot now; a cell that Remove took out keeps its size.
void CellPool::Relayout() {
    Layout();
    for (auto& slot : _holders)
        if (slot)
            if (Cell* cell = slot->GetCell()) cell->SetSize(slot->Size());
}

// The event belongs to no pool instance and can outlive this one, so the subscription is ended by
// hand.
void CellPool::OnDestroy() { Game::PlayerLook::Changed().Unsubscribe(_lookChanged); }

PoolCellHolder* CellPool::CreateSlot() {
    auto* go = platform::GameObject::Create("Holder", _content->GetGameObject());
    auto* rect = go->Transform();
    rect->SetLocalScale(1);
    // Both anchors on the top left corner match the coordinates Layout computes; other anchors
    // would shift every slot.
    rect->SetAnchors({0, 1}, {0, 1});
    return go->AddComponent<PoolCellHolder>();
}

void CellPool::CreateCell(PoolCellHolder* slot, const CellInfo& info) {
    platform::GameObject* go = platform::Instantiate(_cellPrefab, slot->GetGameObject());
    Cell* cell = go ? go->GetComponent<Cell>() : nullptr;
    if (!cell) {
        platform::Log::Error("Cell pool '" + GetGameObject()->Path() + "': the cell template made no cell for \"" +
                             info.value + "\"");
        // Removes the half-made object. The slot stays, empty, so slot indices still match the
        // infos.
        if (go) platform::Destroy(go);
        return;
    }
    if (auto* member = dynamic_cast<MemberCell*>(cell)) {
        member->Init(info);
        member->SetAesthetics(MemberCell::AestheticsInfo::DEFAULT_FREE, false);
    }
    cell->SetSize(slot->Size());
    slot->SetCell(cell);
}

void CellPool::ResetObject() {
    // Only what sits under a slot goes with it; a cell that was moved to another parent is not
    // reached from here.
    for (auto& slot : _holders)
        if (slot) platform::Destroy(slot->GetGameObject());
    _holders.clear();
    _infos.clear();
}

std::vector<Cell*> CellPool::Cells() const {
    std::vector<Cell*> out;
    for (auto& slot : _holders)
        if (slot)
            if (Cell* cell = slot->GetCell()) out.push_back(cell);
    return out;
}

float CellPool::CellSize() const {
    // The first slot can speak for the rest because Layout gives every live slot the same side.
    if (_holders.empty() || !_holders.front())
        throw platform::InvalidOperationError("The cell pool has no slot, so it has no cell size.");
    return _holders.front()->Size();
}

PoolCellHolder* CellPool::GetHolderForCell(const Cell* cell) const {
    // Matches TargetCell instead of GetCell, so that a cell away from the pool can still be led to
    // its own slot. A null cell skips this search and gets the first empty slot.
    if (cell)
        for (auto& slot : _holders)
            if (slot && slot->TargetCell() == cell) return slot.Get();
    for (auto& slot : _holders)
        if (slot && !slot->GetCell()) return slot.Get();
    throw platform::InvalidOperationError("The cell pool has no slot for the cell: every slot is taken.");
}

platform::Vector2 CellPool::GetPositionFor(const Cell* cell) const {
    return GetHolderForCell(cell)->Transform()->Position().XY();
}

void CellPool::Return(Cell* cell) {
    if (!cell) return;
    // Looked up before the cell is changed: if no slot is found this throws and the cell keeps its
    // look, parent and position.
    PoolCellHolder* slot = GetHolderForCell(cell);
    if (auto* member = dynamic_cast<MemberCell*>(cell))
        member->SetAesthetics(MemberCell::AestheticsInfo::DEFAULT_FREE, false);
    cell->Transform()->SetPosition(slot->Transform()->Position());
    cell->Transform()->SetParent(slot->Transform(), true);
    slot->SetCell(cell);
}

void CellPool::Remove(Cell* cell) {
    if (!cell) return;
    // Matches GetCell, so a second Remove of the same cell finds nothing and does nothing.
    auto it = std::find_if(_holders.begin(), _holders.end(),
                           [cell](const platform::Ref<PoolCellHolder>& slot) { return slot && slot->GetCell() == cell; });
    if (it == _holders.end()) return;
    platform::RectTransform* root = Transform();
    while (root->Parent()) root = root->Parent();
    cell->Transform()->SetParent(root, true);
    (*it)->SetCell(nullptr);
}

} // namespace Game
