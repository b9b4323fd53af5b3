#pragma once
// Drag-and-drop. A drag lifts a movable cell out of its holder or pool slot,
// grows it to at least the pool's cell size while it rises to one world unit
// above the finger (about three frames), and carries it there. The first
// movable, active holder (in tile order) within half a holder pitch plus half
// a cell of the carried cell is highlighted as the drop target. Releasing over
// it flies the cell in (an occupant flies back to the pool first); releasing
// elsewhere, or during the lift, flies it back to its pool slot.
#include <vector>

#include "board/InteractionHandler.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Types.h"

namespace Game {

class Cell;
class CellHolder;
class CellInteractionDetector;
class CellPool;
class CellTransporter;
class CrossGridController;
class Grid;

class DragInteractionHandler : public InteractionHandler {
public:
    // Speed and target of the eased lift of a picked-up cell.
    static constexpr float PICK_UP_SPEED = 40;
    static constexpr float PICK_UP_TARGET = 1.1f;
    // Where the carried cell floats relative to the pointer, in world units.
    static constexpr platform::Vector2 CARRY_OFFSET{0, 1};

    bool Focus() const override { return _focus; }
    void SetFocus(bool focus) override { _focus = focus; }
    bool Active() const override { return _active; }
    void SetActive(bool active) override { _active = active; }

    // Movable, active holders in tile order.
    std::vector<CellHolder*> DraggableHolders() const;
    // The holder the carried cell would drop into now; writing moves the highlight.
    CellHolder* SnippingHolder() const { return _snippingHolder.Get(); }
    void SetSnippingHolder(CellHolder* holder);
    // The cell being carried, or null.
    Cell* DragCell() const { return _dragCell.Get(); }

    void InteractionDetectorOnDragStarted(Cell* cell);
    void InteractionDetectorOnDragMoved(Cell* cell, platform::Vector2 movement);
    void InteractionDetectorOnDragEnded(Cell* cell);
    platform::Routine DragEnumerator();

    // Scene wiring (found on the same object when not set).
    void SetPool(CellPool* pool) { _pool = pool; }
    void SetController(CrossGridController* controller) { _controller = controller; }
    void SetTransporter(CellTransporter* transporter) { _transporter = transporter; }
    void SetGrid(Grid* grid) { _grid = grid; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Vector2 PointerWorldPosition() const;
    CellPool* FindPool() const;
    float HolderPitch() const;

    platform::Ref<CellPool> _pool;
    platform::Ref<CrossGridController> _controller;
    platform::Ref<CellTransporter> _transporter;
    platform::Ref<Grid> _grid;
    bool _focus = false;
    bool _active = true;
    platform::Vector2 _dragPoint;
    platform::Ref<Cell> _dragCell;
    platform::Ref<CellHolder> _snippingHolder;
    platform::RoutineHandle _dragRoutine;
    platform::Ref<CellInteractionDetector> _detector;
    platform::Subscription _startedSubscription;
    platform::Subscription _movedSubscription;
    platform::Subscription _endedSubscription;
};

} // namespace Game
