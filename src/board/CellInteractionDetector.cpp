#include "board/CellInteractionDetector.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/Cell.h"
#include "platform/Engine.h"

namespace Game {

namespace {
const platform::Input& GetInput() { return platform::Engine::Current().GetInput(); }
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
    const platform::Input& input = GetInput();
    const auto& events = input.PointerEventsThisFrame();
    // Raised while the press is applied, so the frame's list ends with it. A
    // slow frame can hold an earlier tap too: that one is read to its end first.
    const bool applying = !events.empty() && events.back().kind == platform::PointerEvent::Kind::Down;
    const std::size_t press = applying ? events.size() - 1 : events.size();
    SyncFrame();
    if (_pointerDownCell) Follow(events, press);
    _pointerDownCell = cell;
    _isDragging = false;
    _dragStartFrame = -1;
    _pressTime = applying ? events.back().time : input.Now();
    _lastPointerPosition = _position = applying ? events.back().position : input.PointerPosition();
    _pointerDownTime = static_cast<float>(_pressTime.game);
    _next = press + 1;
}

void CellInteractionDetector::SyncFrame() {
    const std::int64_t frame = platform::Engine::Current().FrameCount();
    if (_frame == frame) return;
    _frame = frame;
    _next = 0;
}

void CellInteractionDetector::Update() {
    const auto& events = GetInput().PointerEventsThisFrame();
    SyncFrame();
    if (!_pointerDownCell) return;
    Follow(events, events.size());
    if (!_pointerDownCell) return;
    HandleDrag();
}

bool CellInteractionDetector::DragCondition(const platform::PointerTime& at) const {
    const Cell* cell = _pointerDownCell.Get();
    const platform::Vector2 moved = _position - _lastPointerPosition;
    return at.Since(_pressTime) > CLICK_TIME || moved.x * moved.x + moved.y * moved.y > CLICK_SQUARED_DISTANCE ||
           (cell && cell->Holder() == nullptr && !_detectClickOnPoolCell);
}

void CellInteractionDetector::Follow(const std::vector<platform::PointerEvent>& events, std::size_t end) {
    for (; _next < end && _next < events.size(); ++_next) {
        const platform::PointerEvent& e = events[_next];
        if (e.kind == platform::PointerEvent::Kind::Down) continue;
        Cell* cell = _pointerDownCell.Get();
        if (!cell) return;
        _position = e.position;
        if (!_isDragging && DragCondition(e.time)) StartDrag(cell);
        if (e.kind == platform::PointerEvent::Kind::Up) {
            HandlePointerUp();
            ++_next;
            return;
        }
    }
}

void CellInteractionDetector::StartDrag(Cell* cell) {
    _isDragging = true;
    _dragStartFrame = platform::Engine::Current().FrameCount();
    DragStarted.Raise(cell);
}

void CellInteractionDetector::HandleDrag() {
    Cell* cell = _pointerDownCell.Get();
    if (!cell) return;
    if (!_isDragging) {
        // With the release not seen yet the press counts as held only once both
        // clocks say so: behind a slow frame the release may be on its way.
        platform::PointerTime now = GetInput().Now();
        if (now.device && _pressTime.device && now.game - _pressTime.game < *now.device - *_pressTime.device)
            now.device = *_pressTime.device + (now.game - _pressTime.game);
        if (DragCondition(now)) StartDrag(cell);
        return;
    }
    // The frame in which a drag starts reports no movement.
    if (_dragStartFrame == platform::Engine::Current().FrameCount()) return;
    const platform::Vector2 moved = _position - _lastPointerPosition;
    if (std::sqrt(moved.x * moved.x + moved.y * moved.y) > std::numeric_limits<float>::denorm_min()) {
        DragMoved.Raise(cell, moved);
        _lastPointerPosition = _position;
    }
}

void CellInteractionDetector::HandlePointerUp() {
    Cell* cell = _pointerDownCell.Get();
    if (_isDragging) {
        // The last stretch up to the release, unless the drag began in this frame.
        HandleDrag();
        _isDragging = false;
        // Raised even for a cell destroyed meanwhile, so a drag always ends.
        DragEnded.Raise(cell);
    } else if (cell) {
        Clicked.Raise(cell);
    }
    _pointerDownCell.Reset();
}

} // namespace Game
