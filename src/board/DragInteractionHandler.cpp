/*
 * Carries a cell with the pointer, from the detector's drag start to its release. The start event
 * takes focus, pulls the cell out of the board or pool and starts a routine; moved events only
 * refresh `_dragPoint`, which that routine reads each frame to place the cell and pick the
 * highlighted drop target. The end event stops the routine and hands the cell to the transporter,
 * which flies it to the target or back to the pool. `_dragCell` ties the parts together: while it
 * is set no second drag begins, and the routine carries on only while it still names the cell it
 * started with.
 */
#include "board/DragInteractionHandler.h"

#include <algorithm>

#include "board/Cell.h"
#include "board/CellHolder.h"
#include "board/CellInteractionDetector.h"
#include "board/CellPool.h"
#include "board/CrossGridController.h"
#include "board/Grid.h"
#include "board/MoveCellTransporter.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "tween/SimpleCoroutine.h"

namespace Game {

void DragInteractionHandler::Awake() {
    if (!_controller) _controller = GetComponent<CrossGridController>();
    if (!_transporter) _transporter = GetComponent<CellTransporter>();
    if (!_grid) _grid = GetComponent<Grid>();
    _detector = GetComponent<CellInteractionDetector>();
    if (auto* detector = _detector.Get()) {
        _startedSubscription = detector->DragStarted.Subscribe([this](Cell* c) { InteractionDetectorOnDragStarted(c); });
        _movedSubscription = detector->DragMoved.Subscribe(
            [this](Cell* c, platform::Vector2 movement) { InteractionDetectorOnDragMoved(c, movement); });
        _endedSubscription = detector->DragEnded.Subscribe([this](Cell* c) { InteractionDetectorOnDragEnded(c); });
    }
}

void DragInteractionHandler::OnDestroy() {
    // The three callbacks capture `this`, so they must be gone before the handler is. The detector
    // may have been destroyed first, in which case there is nothing to unsubscribe from.
    if (auto* detector = _detector.Get()) {
        detector->DragStarted.Unsubscribe(_startedSubscription);
        detector->DragMoved.Unsubscribe(_movedSubscription);
        detector->DragEnded.Unsubscribe(_endedSubscription);
    }
}

// A pool wired in directly wins; otherwise it is borrowed from the transporter, if that is a
// MoveCellTransporter. Callers must expect null.
CellPool* DragInteractionHandler::FindPool() const {
    if (auto* pool = _pool.Get()) return pool;
    if (auto* mover = dynamic_cast<MoveCellTransporter*>(_transporter.Get())) return mover->Pool();
    return nullptr;
}

platform::Vector2 DragInteractionHandler::PointerWorldPosition() const {
    // The detector's position is that of the event it reports, which a slow frame may have followed by others.
    const CellInteractionDetector* detector = _detector.Get();
    const platform::Vector2 screen =
        detector ? detector->Position() : platform::Engine::Current().GetInput().PointerPosition();
    // Without a main camera the point is converted through the canvas of this object instead.
    if (auto* camera = platform::Camera::Main()) return camera->ScreenToWorldPoint(screen).XY();
    return platform::Canvas::WorldAt(GetGameObject(), screen);
}

// Scans the grid afresh on each call, so a holder that was fixed, deactivated or destroyed since
// the last frame drops out. Holders that carry a movable cell stay in the list; a drop on one
// sends its occupant away.
std::vector<CellHolder*> DragInteractionHandler::DraggableHolders() const {
    std::vector<CellHolder*> out;
    Grid* grid = _grid.Get();
    if (!grid) return out;
    for (const auto& tile : grid->Tiles()) {
        CellHolder* holder = tile.Get();
        if (holder && !holder->FixedItem() && holder->Active()) out.push_back(holder);
    }
    return out;
}

void DragInteractionHandler::SetSnippingHolder(CellHolder* holder) {
    CellHolder* previous = _snippingHolder.Get();
    // The carry loop calls this every frame, so an unchanged target returns before any highlight
    // is touched.
    if (previous == holder) return;
    if (previous) previous->SetHighlight(false);
    _snippingHolder = holder;
    if (holder) holder->SetHighlight(true);
}

void DragInteractionHandler::InteractionDetectorOnDragStarted(Cell* cell) {
    if (_dragCell || !cell) return;
    CellTransporter* transporter = _transporter.Get();
    // A flying cell belongs to its flight until it lands.
    if (transporter && transporter->IsMoving(cell)) return;
    BeforeFocusStarted.Raise(this);
    _focus = true;
    // A cell with a holder sits on the board and leaves through the controller; one without is
    // taken out of the pool.
    if (cell->Holder()) {
        if (auto* controller = _controller.Get()) controller->RemoveCell(cell);
    } else if (auto* pool = FindPool()) {
        pool->Remove(cell);
    }
    // Also reached when there is no controller, since nothing has then cleared the cell's holder.
    // Focus was already announced, so its end has to be announced too.
    if (cell->Holder()) {
        // The board refused to let it go (a given cell): nothing is carried.
        _focus = false;
        AfterFocusEnded.Raise(this);
        return;
    }
    // The routine's first step runs inside StartRoutine and reads both `_dragCell` and
    // `_dragPoint`, so both are set before it starts.
    _dragCell = cell;
    cell->SetHighlight(true);
    _dragPoint = PointerWorldPosition();
    _dragRoutine = StartRoutine(DragEnumerator());
}

// Reads the pointer's absolute position instead of adding up the movement, so no error
// accumulates. The cell itself is moved by the routine.
void DragInteractionHandler::InteractionDetectorOnDragMoved(Cell*, platform::Vector2) {
    if (_dragCell) _dragPoint = PointerWorldPosition();
}

// World distance between the centres of two neighbouring slots in the first row, so spacing is
// included. Gives 0 when there is no grid or no tile.
float DragInteractionHandler::HolderPitch() const {
    Grid* grid = _grid.Get();
    if (!grid) return 0;
    CellHolder* first = grid->At(0, 0);
    CellHolder* second = grid->At(1, 0);
    if (first && second)
        return platform::Vector2::Distance(second->Transform()->Position().XY(), first->Transform()->Position().XY());
    // A board one column wide has no neighbour to measure: its slot width stands in.
    for (const auto& tile : grid->Tiles())
        if (tile) return tile->Transform()->WorldRect().width;
    return 0;
}

platform::Routine DragInteractionHandler::DragEnumerator() {
    // A copy of its own, so that comparing it with `_dragCell` later shows whether this drag is
    // still the current one.
    platform::Ref<Cell> cell = _dragCell;
    if (!cell) co_return;
    // Keeps the cell from jumping to the pointer when picked up. With the cell at (2, 3) and the
    // pointer at (2.25, 3) this is (-0.25, 0); halfway through the lift the cell is at (-0.125,
    // 0.5) from the pointer, and at the end at (0, 1).
    const platform::Vector2 offsetAtStart = cell->Transform()->Position().XY() - _dragPoint;
    const platform::Vector2 offset = CARRY_OFFSET;
    const float startSize = cell->Size();
    float targetSize = startSize;
    // The cell never shrinks on pick-up, and a pool without holders leaves its size alone.
    if (CellPool* pool = FindPool(); pool && !pool->Holders().empty()) targetSize = std::max(startSize, pool->CellSize());

    SimpleCoroutine::FrameCallback lift = [this, &cell, offsetAtStart, offset, startSize, targetSize](float raw) {
        if (!_dragCell || _dragCell.Get() != cell.Get()) return;
        // PICK_UP_TARGET lies beyond 1, so the raw value can overshoot: 1.1 counts as 1 and the
        // cell stops exactly at its target size and offset.
        const float n = std::clamp(raw, 0.0f, 1.0f);
        cell->SetSize(startSize + n * (targetSize - startSize));
        const platform::Vector2 p = _dragPoint + offsetAtStart + (offset - offsetAtStart) * n;
        cell->Transform()->SetPosition({p.x, p.y, 0});
    };
    SimpleCoroutine::Callback lifted;
    co_await SimpleCoroutine::LerpNormalizedEnumerator(std::move(lift), std::move(lifted), PICK_UP_SPEED, 0,
                                                       PICK_UP_TARGET);
    // The cell may have been destroyed or let go while the lift was awaited.
    if (!cell || _dragCell.Get() != cell.Get()) co_return;

    // Measured after the lift, when the cell has its full size, and once for the whole carry. A
    // pitch of 1.1 and a cell 0.9 wide give a reach of 1.0.
    const float holderWidth = HolderPitch();
    const auto corners = cell->Transform()->WorldCorners();
    const float cellWidth = platform::Vector2::Distance(corners[0], corners[1]);
    const float reach = (holderWidth + cellWidth) * 0.5f;

    while (cell && _dragCell.Get() == cell.Get()) {
        const platform::Vector2 p = _dragPoint + CARRY_OFFSET;
        cell->Transform()->SetPosition({p.x, p.y, 0});
        CellHolder* snipping = nullptr;
        // The first match wins, not the nearest: with a reach of 1.0 and holders at x = 0 and 1.1,
        // a cell at x = 0.9 in their row selects the one at 0.
        for (CellHolder* holder : DraggableHolders()) {
            if (platform::Vector2::Distance(holder->Transform()->Position().XY(), p) < reach) {
                snipping = holder;
                break;
            }
        }
        SetSnippingHolder(snipping);
        co_await platform::NextFrame();
    }
}

void DragInteractionHandler::InteractionDetectorOnDragEnded(Cell*) {
    // Works on the carried cell, whatever the detector reports.
    Cell* cell = _dragCell.Get();
    // Focus without a cell means the carried cell was destroyed during the drag; the focus still
    // has to be released below.
    if (!cell && !_focus) return;
    // Stopped before any flight starts, so the routine no longer moves the cell or changes the
    // drop target.
    if (_dragRoutine) StopRoutine(_dragRoutine);
    _dragRoutine = {};
    CellTransporter* transporter = _transporter.Get();
    if (cell) {
        cell->SetHighlight(false);
        if (!transporter) {
            platform::Log::Error("Drag handler '" + GetGameObject()->Path() + "' has no transporter for the dropped cell");
        } else if (CellHolder* target = _snippingHolder.Get()) {
            // The occupant leaves the board before either flight starts, as flights expect their
            // cell to have been taken out already.
            if (Cell* occupant = target->Item()) {
                if (auto* controller = _controller.Get()) controller->RemoveCell(occupant);
                occupant->SetHighlight(false);
                transporter->StartRoutine(transporter->Return(occupant));
            }
            transporter->StartRoutine(transporter->AddTo(cell, target->Coordinate(), ICellTransporter::AddConfig{false}));
        } else {
            transporter->StartRoutine(transporter->Return(cell));
        }
    }
    // Cleared only now because the drop above needed the target. The event comes last, so its
    // listeners find the handler idle.
    _dragCell.Reset();
    _focus = false;
    SetSnippingHolder(nullptr);
    AfterFocusEnded.Raise(this);
    platform::Log::Info("Drag Ended");
}

} // namespace Game
