#pragma once
// Tap-to-place. Tapping a blank (or a filled, movable cell's holder) gives it
// focus and highlights it; tapping another moves the focus; tapping a pool
// cell then sends that cell into the focused holder (the holder's former cell
// flies back to the pool) and ends the focus. While a holder has focus a quick
// tap on a pool cell counts as a click. A drag that starts cancels the focus.
#include <vector>

#include "board/InteractionHandler.h"
#include "platform/Event.h"
#include "platform/Object.h"

namespace Game {

class Cell;
class CellHolder;
class CellInteractionDetector;
class CellPool;
class CellTransporter;
class Grid;
class ICellTransporter;

class ClickInteractionHandler : public InteractionHandler {
public:
    bool Focus() const override { return _focus; }
    void SetFocus(bool focus) override { _focus = focus; }
    bool Active() const override { return _active; }
    void SetActive(bool active) override { _active = active; }
    // Active and no other handler has focus.
    bool CanInteract() const;

    ICellTransporter* Transporter() const;
    // The holder in focus, or null.
    CellHolder* HighlightedHolder() const { return _highlightedHolder.Get(); }

    void GridOnUpdated();
    void TileOnClicked(CellHolder* holder);
    void FocusHolder(CellHolder* holder);
    void SwitchFocusHolder(CellHolder* holder);
    void EndFocus();
    void InteractionDetectorOnClicked(Cell* cell);
    void OtherHandlersOnBeforeFocusStarted(InteractionHandler* handler);

    // Scene wiring (found on the same object when not set).
    void SetGrid(Grid* grid) { _grid = grid; }
    void SetTransporter(CellTransporter* transporter) { _transporter = transporter; }
    void SetPool(CellPool* pool) { _pool = pool; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    platform::Routine CoverBoardBuiltEarlier();
    CellPool* FindPool() const;
    // Whether the holder is one of the board's current holders.
    bool OnBoard(const CellHolder* holder) const;
    void EndFocusIfOffBoard();

    struct TileSubscription {
        platform::Ref<CellHolder> holder;
        platform::Subscription subscription;
    };

    platform::Ref<Grid> _grid;
    platform::Ref<CellTransporter> _transporter;
    platform::Ref<CellPool> _pool;
    bool _focus = false;
    bool _active = true;
    std::vector<platform::Ref<InteractionHandler>> _otherHandlers;
    std::vector<platform::Subscription> _otherSubscriptions;
    platform::Ref<CellHolder> _highlightedHolder;
    platform::Ref<CellInteractionDetector> _detector;
    platform::Subscription _detectorSubscription;
    platform::Subscription _gridSubscription;
    std::vector<TileSubscription> _tiles;
};

} // namespace Game
