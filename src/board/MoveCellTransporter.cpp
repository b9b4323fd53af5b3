/*
 * Runs the two cell flights as coroutines: one ends by handing the cell to the board controller,
 * the other by giving it back to the pool. Both check their input, read the start and end geometry
 * once, hold a flight mark until they finish, and move the cell frame by frame. After waiting they
 * check the cell again, since it or its level may be gone by then. Awake has to find the grid and
 * the controller on the same object before a flight to the board can land.
 */
#include "board/MoveCellTransporter.h"

#include <algorithm>

#include "board/BoardEffects.h"
#include "board/Cell.h"
#include "board/CellHolder.h"
#include "board/CellPool.h"
#include "board/CrossGridController.h"
#include "board/Grid.h"
#include "board/PoolCellHolder.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "tween/SimpleCoroutine.h"

namespace Game {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

std::string CoordinateText(platform::Vector2Int c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

// A pool rebuilt for a new level no longer knows the cells of the old one.
bool BelongsTo(const CellPool& pool, const Cell* cell) {
    // The test uses the slot's TargetCell, not its present content, so a cell that is out on the
    // board or in flight still belongs to the pool.
    for (const auto& slot : pool.Holders())
        if (slot && slot->TargetCell() == cell) return true;
    return false;
}
} // namespace

// True means the cell has been destroyed and the caller must stop using it. Without a pool nothing
// can be judged, so the answer is false and the cell is kept.
bool MoveCellTransporter::Outlived(Cell* cell) const {
    const CellPool* pool = _pool.Get();
    if (!pool || BelongsTo(*pool, cell)) return false;
    // The level it belonged to is gone: it has no place on this board or in this pool.
    platform::Destroy(cell->GetGameObject());
    return true;
}

MoveCellTransporter::MoveCellTransporter()
    : _addToTweenInfo("CELL_ADD_TO"), _returnTweenInfo("CELL_RETURN"), _addClip("CELL_ADD") {}

void MoveCellTransporter::Awake() {
    _crossGridController = GetComponent<CrossGridController>();
    _grid = GetComponent<Grid>();
}

platform::Routine MoveCellTransporter::AddTo(Cell* rawCell, platform::Vector2Int to, AddConfig config) {
    platform::Ref<Cell> cell(rawCell);
    Grid* grid = _grid.Get();
    CellHolder* holder = grid ? (*grid)[to] : nullptr;
    if (!cell || !holder) {
        platform::Log::Error("Cell transporter '" + GetGameObject()->Path() + "': no cell or no board holder at " +
                             CoordinateText(to) + " to fly to");
        co_return;
    }
    if (Outlived(rawCell)) co_return;
    // Made only after the checks, so a refused call never marks a flight.
    FlightMark mark(*this, rawCell, to);
    const platform::Vector3 start = cell->Transform()->Position();
    const platform::Vector3 target = holder->Transform()->Position();
    const float startSize = cell->Size();
    const float targetSize = holder->Size().x;

    if (config.sound) BoardEffects::PlayClipIfCan(_addClip.Value());

    const Tovak::Presets::TweenInfo tween = _addToTweenInfo.Value();
    platform::AnimationCurve curve = BoardEffects::CurveOf(tween, _addToTweenInfo.Key());
    // The capture by reference relies on `cell` living in this coroutine's frame, which stays in
    // place while the awaited tween runs.
    SimpleCoroutine::FrameCallback fly = [&cell, start, target](float v) {
        // A curve may overshoot: a value of 1.2 is cut to 1, so the cell does not pass the holder.
        if (auto* c = cell.Get()) c->Transform()->SetPosition(start + (target - start) * Clamp01(v));
    };
    SimpleCoroutine::Callback none;
    co_await SimpleCoroutine::MoveTowardsEnumerator(std::move(curve), std::move(fly), std::move(none), tween.time);
    if (!cell) co_return;

    SimpleCoroutine::FrameCallback resize = [&cell, startSize, targetSize](float n) {
        // From size 80 to 100, n = 0.5 gives 90.
        if (auto* c = cell.Get()) c->SetSize(startSize + Clamp01(n) * (targetSize - startSize));
    };
    SimpleCoroutine::Callback resized;
    co_await SimpleCoroutine::MoveTowardsEnumerator(0, 1, std::move(resize), std::move(resized), RESIZE_SPEED);
    // The pool may have been rebuilt during either wait. Without this second check a cell of the
    // old level would be added to the new board.
    if (!cell || Outlived(cell.Get())) co_return;

    if (auto* controller = _crossGridController.Get()) controller->AddCell(cell.Get(), to);
    else
        platform::Log::Error("Cell transporter '" + GetGameObject()->Path() + "' has no board controller to hand the cell to");
}

platform::Routine MoveCellTransporter::Return(Cell* rawCell) {
    platform::Ref<Cell> cell(rawCell);
    CellPool* pool = _pool.Get();
    if (!cell || !pool) {
        platform::Log::Error("Cell transporter '" + GetGameObject()->Path() + "': no cell or no pool to return it to");
        co_return;
    }
    if (Outlived(rawCell)) co_return;
    FlightMark mark(*this, rawCell);
    const platform::Vector3 start = cell->Transform()->Position();
    // Asked for once, before the flight, so the end point stays the same even if the pool's layout
    // changes meanwhile.
    const platform::Vector2 target = pool->GetPositionFor(rawCell);
    const float startSize = cell->Size();
    const float targetSize = pool->CellSize();

    const Tovak::Presets::TweenInfo tween = _returnTweenInfo.Value();
    platform::AnimationCurve curve = BoardEffects::CurveOf(tween, _returnTweenInfo.Key());
    SimpleCoroutine::FrameCallback fly = [&cell, start, target, startSize, targetSize](float raw) {
        auto* c = cell.Get();
        if (!c) return;
        const float v = Clamp01(raw);
        c->SetSize(startSize + v * (targetSize - startSize));
        // The target has no depth, so z shrinks separately: a start of 10 is 7.5 at v = 0.25 and 0
        // at the end.
        c->Transform()->SetPosition({start.x + (target.x - start.x) * v, start.y + (target.y - start.y) * v,
                                     start.z * (1 - v)});
    };
    SimpleCoroutine::Callback none;
    co_await SimpleCoroutine::MoveTowardsEnumerator(std::move(curve), std::move(fly), std::move(none), tween.time);
    if (!cell || Outlived(cell.Get())) co_return;
    // The pool is read again through the reference because the pointer taken before the wait may
    // no longer be valid.
    if (auto* p = _pool.Get()) p->Return(cell.Get());
}

} // namespace Game
