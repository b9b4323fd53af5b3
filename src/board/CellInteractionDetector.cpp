#include "board/CellInteractionDetector.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/Cell.h"
#include "platform/Engine.h"

namespace Game {

namespace {
platform::Vector2 PointerPosition() { return platform::Engine::Current().GetInput().PointerPosition(); }
} // namespace

void CellInteractionDetector::SetUp(const std::vector<Cell*>& cells) {
    // Cells of earlier levels are gone; dropping their records keeps the list short.
    _watched.erase(std::remove_if(_watched.begin(), _watched.end(), [](const Watched& w) { return !w.cell; }),
                   _watched.end());
    for (Cell* cell : cells) {
        if (!cell) continue;
        // A cell handed in twice still makes one gesture per press.
        const bool known = std::any_of(_watched.begin(), _watched.end(),
                                       [cell](const Watched& w) { return w.cell.Get() == cell; });
        if (known) continue;
        auto subscription = cell->PointerDown.Subscribe([this](Cell* pressed) { CellOnPointerDown(pressed); });
        _watched.push_back({cell, subscription});
    }
}

void CellInteractionDetector::OnDestroy() {
    for (auto& w : _watched)
        if (auto* cell = w.cell.Get()) cell->PointerDown.Unsubscribe(w.subscription);
    _watched.clear();
}

void CellInteractionDetector::CellOnPointerDown(Cell* cell) {
    _pointerDownTime = static_cast<float>(platform::Time::TimeSinceStart());
    _pointerDownCell = cell;
    _lastPointerPosition = PointerPosition();
}

void CellInteractionDetector::Update() {
    if (!_pointerDownCell) return;
    HandleDrag();
    HandlePointerUp();
}

void CellInteractionDetector::HandleDrag() {
    Cell* cell = _pointerDownCell.Get();
    if (!cell) return;
    const platform::Vector2 position = PointerPosition();
    const platform::Vector2 moved = position - _lastPointerPosition;
    const float held = static_cast<float>(platform::Time::TimeSinceStart()) - _pointerDownTime;
    const bool inPool = cell->Holder() == nullptr;
    const bool dragCondition = held > CLICK_TIME || moved.x * moved.x + moved.y * moved.y > CLICK_SQUARED_DISTANCE ||
                               (inPool && !_detectClickOnPoolCell);
    if (dragCondition && !_isDragging) {
        _isDragging = true;
        DragStarted.Raise(cell);
        return;
    }
    if (!_isDragging) return;
    if (std::sqrt(moved.x * moved.x + moved.y * moved.y) > std::numeric_limits<float>::denorm_min()) {
        DragMoved.Raise(cell, moved);
        _lastPointerPosition = position;
    }
}

void CellInteractionDetector::HandlePointerUp() {
    if (!platform::Engine::Current().GetInput().PointerReleasedThisFrame()) return;
    Cell* cell = _pointerDownCell.Get();
    if (_isDragging) {
        _isDragging = false;
        // Raised even for a cell destroyed meanwhile, so a drag always ends.
        DragEnded.Raise(cell);
    } else if (cell) {
        Clicked.Raise(cell);
    }
    _pointerDownCell.Reset();
}

} // namespace Game
