#pragma once
// Follows the play of the game screen through the board's and the level
// manager's public events and keeps what the player expects to keep: the
// moves of the level for undo, the board of an unfinished level for resume,
// and the statistics. It samples the board once a frame after the updates;
// a change since the last settled board is a move. Undo waits until no cell
// flies, none is carried and no hint runs, then flies the cells back to the
// board before the last move.
#include <algorithm>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "progress/MoveHistory.h"
#include "progress/Statistics.h"

class GameController;

namespace platform {
class Button;
}

namespace Game {
class CellPool;
class CellTransporter;
class CrossGridController;
class CrossGridHintController;
class Grid;
struct PuzzleInfo;
} // namespace Game

namespace Game::Progress {

class PlayTracker : public platform::Component {
public:
    // The tracker of the game screen, or null.
    static PlayTracker* Instance();

    // Scene wiring: the game controller of the board, and the button that
    // undoes (greyed while there is nothing to undo).
    void SetController(GameController* controller) { _controller = controller; }
    void SetUndoButton(platform::Button* button) { _undoButton = button; }

    // Asks for one undo; it happens once the board has settled.
    void Undo();
    bool CanUndo() const;
    int PendingUndos() const { return _pendingUndos; }
    const MoveHistory& History() const { return _history; }

    int Level() const { return _level; }
    float Seconds() const { return _seconds; }
    int Moves() const { return _moves; }
    bool Hinted() const { return _hinted; }
    // Hints spent on this level since it started here (a resumed, hinted play counts at least one).
    int HintsUsed() const { return _hinted ? std::max(_hintsUsed, 1) : 0; }
    // The level whose stored board was put back when it started, else 0.
    int RestoredLevel() const { return _restoredLevel; }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Parts {
        Grid* grid = nullptr;
        CellPool* pool = nullptr;
        CrossGridController* board = nullptr;
        CellTransporter* transporter = nullptr;
        CrossGridHintController* hints = nullptr;
        bool Ok() const { return grid && pool && board && transporter; }
    };
    Parts Board() const;
    bool Playing() const;
    bool Settled(const Parts& parts) const;
    // Records the board as a move when it changed; true when it did.
    bool Sample(const Parts& parts, bool duringHint = false);
    void ApplyUndo(const Parts& parts);
    // Stores the board while the level is played; WriteBoard whatever the level manager says.
    void SaveBoard();
    void WriteBoard();

    void OnStarted(const PuzzleInfo& info);
    void OnCompleted();
    void OnSkipped(int level);
    void OnRestarting(int level);
    void OnHintsChanged(int hints);

    platform::Ref<GameController> _controller;
    platform::Ref<platform::Button> _undoButton;
    MoveHistory _history;
    std::string _fingerprint;
    int _level = 0;
    float _seconds = 0;
    int _moves = 0;
    bool _hinted = false;
    int _hintsUsed = 0;
    bool _completionCounted = false;
    int _pendingUndos = 0;
    int _lastHints = 0;
    int _restoredLevel = 0;

    platform::Subscription _started, _completed, _skipped, _restarting, _hintsChanged, _undoClick;
};

} // namespace Game::Progress
