#pragma once
// Turns presses on number cells into gestures. A cell reports its press; from
// then on the detector polls the pointer once a frame and decides: a release
// within 0.2 s without moving more than a pixel is a click; holding longer or
// moving makes a drag (start, moves, end). A press on a cell in the pool
// starts a drag at once unless DetectClickOnPoolCell is set (the click handler
// sets it while a holder has focus). The release is read from the device as a
// whole, wherever the pointer is. Knows nothing of holders or equations.
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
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

    void HandleDrag();
    void HandlePointerUp();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Watched {
        platform::Ref<Cell> cell;
        platform::Subscription subscription;
    };

    float _pointerDownTime = 0;
    platform::Ref<Cell> _pointerDownCell;
    platform::Vector2 _lastPointerPosition;
    bool _isDragging = false;
    bool _detectClickOnPoolCell = false;
    std::vector<Watched> _watched;
};

} // namespace Game
