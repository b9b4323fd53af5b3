#pragma once
// Turns presses on number cells into gestures. A cell reports its press; from
// then on the detector follows the pointer events and decides: a release
// within 0.2 s without moving more than a pixel is a click; holding longer or
// moving makes a drag (start, one move a frame, end). A press on a cell in the
// pool starts a drag at once unless DetectClickOnPoolCell is set (the click
// handler sets it while a holder has focus). The release ends the gesture
// wherever the pointer is. Knows nothing of holders or equations.
//
// The events are read in order with their own positions and times, not as
// the pointer's state once a frame: a slow frame may apply a whole tap, or a
// tap and the next press, and a tap is as long as the finger was down, not
// as the frames that carried it.
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Types.h"

namespace Game {

class Cell;

class CellInteractionDetector : public platform::Component {
public:
    // Longest press that can still be a click, in seconds of game time.
    static constexpr float CLICK_TIME = 0.2f;
    // Squared canvas-pixel distance from the press point beyond which a press is a drag.
    static constexpr float CLICK_SQUARED_DISTANCE = 1.0f;

    platform::Event<Cell*> Clicked;
    platform::Event<Cell*> DragStarted;
    // With the movement since the last report, in screen pixels.
    platform::Event<Cell*, platform::Vector2> DragMoved;
    platform::Event<Cell*> DragEnded;

    // Listens to the presses of these cells (the pool's cells at a level start).
    void SetUp(const std::vector<Cell*>& cells);
    void ResetObject() {}
    void CellOnPointerDown(Cell* cell);

    bool IsDragging() const { return _isDragging; }
    void SetIsDragging(bool dragging) { _isDragging = dragging; }
    bool DetectClickOnPoolCell() const { return _detectClickOnPoolCell; }
    void SetDetectClickOnPoolCell(bool detect) { _detectClickOnPoolCell = detect; }
    // The cell of the press being watched, or null.
    Cell* PointerDownCell() const { return _pointerDownCell.Get(); }
    // Where the pointer was at the event the gesture's last report came from.
    platform::Vector2 Position() const { return _position; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    bool DragCondition(const platform::PointerTime& at) const;
    // Starts counting events afresh in a new frame.
    void SyncFrame();
    // Reads this frame's pointer events from the next unread one up to `end` (a release ends the press).
    void Follow(const std::vector<platform::PointerEvent>& events, std::size_t end);
    void StartDrag(Cell* cell);
    // At the frame's end: a press held too long starts its drag; a drag reports its movement.
    void HandleDrag();
    void HandlePointerUp();

    struct Watched {
        platform::Ref<Cell> cell;
        platform::Subscription subscription;
    };

    float _pointerDownTime = 0;
    platform::PointerTime _pressTime;
    platform::Vector2 _position;
    std::int64_t _frame = -1; // the frame `_next` counts in
    std::size_t _next = 0;    // the first of that frame's pointer events not read yet
    std::int64_t _dragStartFrame = -1;
    platform::Ref<Cell> _pointerDownCell;
    platform::Vector2 _lastPointerPosition;
    bool _isDragging = false;
    bool _detectClickOnPoolCell = false;
    std::vector<Watched> _watched;
};

} // namespace Game
