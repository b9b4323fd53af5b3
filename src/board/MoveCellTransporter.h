#pragma once
// The board's transporter. A flight to the board follows the "CELL_ADD_TO"
// tween from where the cell is to the holder, then grows or shrinks the cell
// to the holder's side in a sixth of a second, then hands it to the board
// controller (which announces it). A flight back follows "CELL_RETURN",
// resizing on the way and ending in the plane z = 0, then gives the cell back
// to its pool slot. The "CELL_ADD" sound plays at the start of a flight to the
// board when asked for and sound effects are on. A cell whose level was
// replaced while it flew (its pool no longer knows it) is destroyed when it
// arrives instead of landing on the new board.
#include "board/CellTransporter.h"
#include "platform/AssetRef.h"
#include "presets/PresetValue.h"
#include "presets/TweenInfo.h"

namespace Game {

class CellPool;
class CrossGridController;
class Grid;

class MoveCellTransporter : public CellTransporter {
public:
    // Speed of the resize after a flight to the board, in units a second.
    static constexpr float RESIZE_SPEED = 6;

    MoveCellTransporter();

    platform::Routine AddTo(Cell* cell, platform::Vector2Int to, AddConfig config) override;
    platform::Routine Return(Cell* cell) override;

    // Scene wiring.
    CellPool* Pool() const { return _pool.Get(); }
    void SetPool(CellPool* pool) { _pool = pool; }
    Tovak::Presets::PresetValue<Tovak::Presets::TweenInfo>& AddToTweenInfo() { return _addToTweenInfo; }
    Tovak::Presets::PresetValue<Tovak::Presets::TweenInfo>& ReturnTweenInfo() { return _returnTweenInfo; }
    Tovak::Presets::PresetValue<platform::AudioClipRef>& AddClip() { return _addClip; }

protected:
    void Awake() override;

private:
    // Destroys a cell its pool no longer knows (the pool was rebuilt for
    // another level while it flew) and says so.
    bool Outlived(Cell* cell) const;

    platform::Ref<CellPool> _pool;
    Tovak::Presets::PresetValue<Tovak::Presets::TweenInfo> _addToTweenInfo;
    Tovak::Presets::PresetValue<Tovak::Presets::TweenInfo> _returnTweenInfo;
    Tovak::Presets::PresetValue<platform::AudioClipRef> _addClip;
    platform::Ref<CrossGridController> _crossGridController;
    platform::Ref<Grid> _grid;
};

} // namespace Game
