#pragma once
// The pool below the board: a small grid of slots holding the movable number
// cells of the puzzle, laid out to fit the pool's rectangle (slots at most
// MAX_CELL_SIZE wide; the rows the cells fill are centred, a short last row
// on its own). Cells leave their slot while they
// fly or sit on the board and come back to the same slot.
#include <vector>

#include "board/CellInfo.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Prefab.h"
#include "platform/RectTransform.h"
#include "platform/Types.h"
#include "presets/PresetValue.h"

namespace Game {

class Cell;
class PoolCellHolder;

class CellPool : public platform::Component {
public:
    // The widest slot: "CELL_POOL_MAX_SIZE" of ValuePresets (larger with the player's large numbers).
    static constexpr const char* MAX_CELL_SIZE_KEY = "CELL_POOL_MAX_SIZE";
    static constexpr float MAX_CELL_SIZE = 110;

    using HolderList = std::vector<platform::Ref<PoolCellHolder>>;

    CellPool();

    // One slot and one cell (look "DEFAULT_FREE") per element, in order.
    void Setup(const std::vector<CellInfo>& cells);
    // Lays the slots out again (after a change of look) and fits the cells in them.
    void Relayout();
    // Where each slot shows: slot indices in display order, by ascending
    // number when `sorted` (the cells stay in their slots either way).
    static std::vector<int> DisplayOrder(const std::vector<CellInfo>& cells, bool sorted);
    // Destroys every slot with the cell inside it.
    void ResetObject();

    // The cells of the slots that hold one, in slot order.
    std::vector<Cell*> Cells() const;
    // The slots in creation order.
    const HolderList& Holders() const { return _holders; }

    // The side of the first slot; InvalidOperationError when the pool has no slot.
    float CellSize() const;
    // The slot the cell belongs to, else the first empty slot; InvalidOperationError when neither exists.
    PoolCellHolder* GetHolderForCell(const Cell* cell) const;
    // The world position (x, y) of GetHolderForCell(cell).
    platform::Vector2 GetPositionFor(const Cell* cell) const;

    // Puts the cell back into its slot with the free look.
    void Return(Cell* cell);
    // Takes the cell out of its slot and lifts it to the top of the screen
    // hierarchy; a cell in no slot is left alone.
    void Remove(Cell* cell);

    // Scene wiring.
    platform::RectTransform* Content() const { return _content.Get(); }
    void SetContent(platform::RectTransform* content) { _content = content; }
    const platform::Prefab& CellPrefab() const { return _cellPrefab; }
    void SetCellPrefab(platform::Prefab prefab) { _cellPrefab = std::move(prefab); }
    // "CELL_POOL_PADDING" (30, 30) and "CELL_POOL_SPACING" 10.
    Tovak::Presets::PresetValue<platform::Vector2>& Padding() { return _padding; }
    Tovak::Presets::PresetValue<float>& Spacing() { return _spacing; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Layout();
    PoolCellHolder* CreateSlot();
    void CreateCell(PoolCellHolder* slot, const CellInfo& info);

    platform::Ref<platform::RectTransform> _content;
    mutable Tovak::Presets::PresetValue<platform::Vector2> _padding;
    mutable Tovak::Presets::PresetValue<float> _spacing;
    platform::Prefab _cellPrefab;
    HolderList _holders;
    std::vector<CellInfo> _infos;
    platform::Subscription _lookChanged;
};

} // namespace Game
