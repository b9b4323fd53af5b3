#pragma once
// Follows the play of the game screen through the board's and the level
// manager's public events and keeps what the player expects to keep: the
// moves of the level for undo, the board of an unfinished level for resume,
// and the statistics. It samples the board once a frame after the updates;
// a change since the last settled board is a move. Undo waits until no cell
// flies, none is carried and no hint runs, then flies the cells back to the
// board before the last move; redo and the rewind to the last board without
// a wrong number wait the same way.
#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <utility>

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
    void SetRedoButton(platform::Button* button) { _redoButton = button; }
    void SetRewindButton(platform::Button* button) { _rewindButton = button; }

    // Asks for one undo, redo or rewind; each happens once the board has
    // settled, in the order asked.
    void Undo();
    void Redo();
    // Takes back the moves since the board last held no number the level's
    // solution puts elsewhere; they are kept for redo.
    void Rewind();
    bool CanUndo() const;
    bool CanRedo() const;
    bool CanRewind() const { return Playing(); }
    int PendingUndos() const;
    int PendingRedos() const;
    int PendingRewinds() const;
    const MoveHistory& History() const { return _history; }
    // Whether the board now holds a number the level's solution does not put there.
    bool HoldsWrongNumber() const;
    // Raised when a rewind has been carried out, with the moves it took back
    // (0: nothing on the board was wrong).
    platform::Event<int> Rewound;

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
    enum class Step { Undo, Redo, Rewind };
    int Pending(Step step) const;
    // The undo depth and redo depth once the steps asked for are done.
    std::pair<int, int> DepthsAfterPending() const;
    void ApplyStep(const Parts& parts);
    // Flies every cell to where `target` has it.
    void FlyTo(const Parts& parts, const BoardSnapshot& target);
    bool Clean(const BoardSnapshot& board) const;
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
    platform::Ref<platform::Button> _redoButton;
    platform::Ref<platform::Button> _rewindButton;
    // The level's solution: each blank's number by coordinate.
    std::map<std::pair<int, int>, std::string> _solution;
    MoveHistory _history;
    std::string _fingerprint;
    int _level = 0;
    float _seconds = 0;
    int _moves = 0;
    bool _hinted = false;
    int _hintsUsed = 0;
    bool _completionCounted = false;
    std::deque<Step> _pending;
    int _lastHints = 0;
    int _restoredLevel = 0;

    platform::Subscription _started, _completed, _skipped, _restarting, _hintsChanged, _undoClick, _redoClick,
        _rewindClick;
};

} // namespace Game::Progress
