/*
 * Keeps at most one board holder in focus and sends a clicked pool cell to it. Holder clicks
 * arrive in TileOnClicked; cell clicks arrive in InteractionDetectorOnClicked, which passes a cell
 * already on the board on to TileOnClicked. FocusHolder and EndFocus change the focus flag, the
 * highlighted holder and the detector's pool click mode together. GridOnUpdated keeps the click
 * subscriptions in step with the board's holders. Handlers on the same object give way to each
 * other through BeforeFocusStarted and CanInteract.
 */
#include "board/ClickInteractionHandler.h"

#include <algorithm>
#include <unordered_set>

#include "board/Cell.h"
#include "board/CellHolder.h"
#include "board/CellInteractionDetector.h"
#include "board/CellPool.h"
#include "board/Grid.h"
#include "board/MoveCellTransporter.h"
#include "platform/GameObject.h"

namespace Game {

void ClickInteractionHandler::Awake() {
    // References wired by the scene win; the lookup only fills those left unset.
    if (!_grid) _grid = GetComponent<Grid>();
    if (!_transporter) _transporter = GetComponent<CellTransporter>();
    _detector = GetComponent<CellInteractionDetector>();
    if (auto* detector = _detector.Get())
        _detectorSubscription = detector->Clicked.Subscribe([this](Cell* cell) { InteractionDetectorOnClicked(cell); });
    for (auto* handler : GetGameObject()->GetComponents<InteractionHandler>()) {
        // Leaving itself out matters: CanInteract refuses while a listed handler has focus, so
        // this handler would block its own next tap once it had focus.
        if (handler == this) continue;
        // Both lists grow together, so index i pairs a handler with its subscription; OnDestroy
        // depends on that.
        _otherHandlers.emplace_back(handler);
        _otherSubscriptions.push_back(handler->BeforeFocusStarted.Subscribe(
            [this](InteractionHandler* other) { OtherHandlersOnBeforeFocusStarted(other); }));
    }
    if (auto* grid = _grid.Get()) _gridSubscription = grid->Updated.Subscribe([this] { GridOnUpdated(); });
}

void ClickInteractionHandler::Start() { StartRoutine(CoverBoardBuiltEarlier()); }

// Scans the board once, a frame after Start, in case the board announced itself before Awake
// subscribed. Running the scan again does no harm, as holders already subscribed are skipped.
platform::Routine ClickInteractionHandler::CoverBoardBuiltEarlier() {
    co_await platform::NextFrame();
    GridOnUpdated();
}

void ClickInteractionHandler::OnDestroy() {
    // The other objects may be destroyed before this one, so each reference is checked before
    // unsubscribing.
    if (auto* detector = _detector.Get()) detector->Clicked.Unsubscribe(_detectorSubscription);
    for (std::size_t i = 0; i < _otherHandlers.size() && i < _otherSubscriptions.size(); ++i)
        if (auto* other = _otherHandlers[i].Get()) other->BeforeFocusStarted.Unsubscribe(_otherSubscriptions[i]);
    if (auto* grid = _grid.Get()) grid->Updated.Unsubscribe(_gridSubscription);
    for (auto& tile : _tiles)
        if (auto* holder = tile.holder.Get()) holder->Clicked.Unsubscribe(tile.subscription);
    _tiles.clear();
}

bool ClickInteractionHandler::CanInteract() const {
    if (!_active) return false;
    return std::none_of(_otherHandlers.begin(), _otherHandlers.end(),
                        [](const platform::Ref<InteractionHandler>& h) { return h && h->Focus(); });
}

ICellTransporter* ClickInteractionHandler::Transporter() const { return _transporter.Get(); }

CellPool* ClickInteractionHandler::FindPool() const {
    // A pool set by the scene comes first, then the pool of a MoveCellTransporter. With neither, a
    // click on a pool cell changes nothing.
    if (auto* pool = _pool.Get()) return pool;
    if (auto* mover = dynamic_cast<MoveCellTransporter*>(_transporter.Get())) return mover->Pool();
    return nullptr;
}

bool ClickInteractionHandler::OnBoard(const CellHolder* holder) const {
    Grid* grid = _grid.Get();
    if (!holder || !grid) return false;
    const auto& tiles = grid->Tiles();
    // Compares addresses only, so the holder itself is not read.
    return std::any_of(tiles.begin(), tiles.end(), [holder](const platform::Ref<CellHolder>& t) { return t.Get() == holder; });
}

void ClickInteractionHandler::EndFocusIfOffBoard() {
    // A replaced board's holders stay alive (only queued for destruction) until
    // the end of the frame, so a live reference does not mean the holder is still in play.
    if (_focus && !OnBoard(_highlightedHolder.Get())) EndFocus();
}

void ClickInteractionHandler::GridOnUpdated() {
    EndFocusIfOffBoard();
    // Drops entries whose holder is gone. A replaced holder still waiting for destruction keeps
    // its entry until a later update.
    _tiles.erase(std::remove_if(_tiles.begin(), _tiles.end(), [](const TileSubscription& t) { return !t.holder; }),
                 _tiles.end());
    Grid* grid = _grid.Get();
    if (!grid) return;
    // The board may announce the same holders more than once; one tap is one click.
    std::unordered_set<const CellHolder*> known;
    known.reserve(_tiles.size());
    for (const auto& t : _tiles) known.insert(t.holder.Get());
    for (const auto& tile : grid->Tiles()) {
        CellHolder* holder = tile.Get();
        // The insert fails both for a holder subscribed earlier and for one repeated in this list,
        // so neither gets a second subscription.
        if (!holder || holder->FixedItem() || !known.insert(holder).second) continue;
        auto subscription = holder->Clicked.Subscribe([this](CellHolder* clicked) { TileOnClicked(clicked); });
        _tiles.push_back({holder, subscription});
    }
}

void ClickInteractionHandler::TileOnClicked(CellHolder* holder) {
    // FixedItem is tested again here because a holder can become fixed after it was subscribed.
    if (!CanInteract() || !holder || !holder->GetGameObject()->ActiveInHierarchy() || holder->FixedItem()) return;
    EndFocusIfOffBoard();
    // Tapping the focused holder again also takes the switch path, and the holder simply stays in
    // focus.
    if (_highlightedHolder) SwitchFocusHolder(holder);
    else FocusHolder(holder);
}

void ClickInteractionHandler::FocusHolder(CellHolder* holder) {
    // Raised before any state changes, so other handlers drop their focus before this one takes
    // it.
    BeforeFocusStarted.Raise(this);
    _highlightedHolder = holder;
    holder->SetHighlight(true);
    _focus = true;
    if (auto* detector = _detector.Get()) detector->SetDetectClickOnPoolCell(true);
}

void ClickInteractionHandler::SwitchFocusHolder(CellHolder* holder) {
    // Off before on: if both are the same holder it ends up highlighted. The focus only moves, so
    // no event is raised and the detector's mode stays.
    if (auto* previous = _highlightedHolder.Get()) previous->SetHighlight(false);
    _highlightedHolder = holder;
    holder->SetHighlight(true);
}

void ClickInteractionHandler::EndFocus() {
    if (auto* holder = _highlightedHolder.Get()) holder->SetHighlight(false);
    _highlightedHolder.Reset();
    if (auto* detector = _detector.Get()) detector->SetDetectClickOnPoolCell(false);
    _focus = false;
    // Raised last, so listeners already see no focus and no highlighted holder.
    AfterFocusEnded.Raise(this);
}

void ClickInteractionHandler::OtherHandlersOnBeforeFocusStarted(InteractionHandler*) {
    if (_focus) EndFocus();
}

void ClickInteractionHandler::InteractionDetectorOnClicked(Cell* cell) {
    if (!CanInteract() || !cell) return;
    CellTransporter* transporter = _transporter.Get();
    // A cell on its way somewhere is not the player's to send again.
    if (transporter && transporter->IsMoving(cell)) return;
    // A cell on the board stands for its holder, so clicking it moves the focus and sends nothing.
    if (CellHolder* holder = cell->Holder()) {
        TileOnClicked(holder);
        return;
    }
    EndFocusIfOffBoard();
    CellHolder* focused = _highlightedHolder.Get();
    if (!focused || !transporter) return;
    CellPool* pool = FindPool();
    if (!pool) return;

    if (Cell* previous = focused->Item()) {
        // Empties the holder before either flight starts, so the old cell no longer occupies the
        // place the new one is sent to.
        focused->SetItem(nullptr);
        previous->SetHighlight(false);
        transporter->StartRoutine(transporter->Return(previous));
    }
    // Frees the pool slot and lifts the cell to the top of the hierarchy before its flight begins.
    pool->Remove(cell);
    // Both flights are started as routines of the transporter and not waited for, so the focus can
    // end while cells are still moving.
    transporter->StartRoutine(transporter->AddTo(cell, focused->Coordinate(), ICellTransporter::AddConfig{true}));
    EndFocus();
}

} // namespace Game
