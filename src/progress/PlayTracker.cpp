/*
 * Follows the play of one level from its start to its completion, skip or restart. Once a frame
 * LateUpdate samples the board into the move history, applies at most one queued undo, redo or
 * rewind when the cells are at rest, and saves the result for resuming. Event handlers do the
 * rest: a started level resets the counters and restores a stored board, a completion or skip goes
 * to the statistics, and spent hints mark the play as hinted. The level number, the fingerprint
 * and the completion flag together decide whether a play may still be written to the store.
 */
#include "progress/PlayTracker.h"

#include <algorithm>

#include "board/Cell.h"
#include "board/CellHolder.h"
#include "board/CellPool.h"
#include "board/CellTransporter.h"
#include "board/CrossGridController.h"
#include "board/CrossGridHintController.h"
#include "board/Grid.h"
#include "board/PoolCellHolder.h"
#include "board/ResourceManager.h"
#include "flow/GameController.h"
#include "flow/LevelManager.h"
#include "flow/MorePanel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/automation/Dump.h"
#include "platform/ui/Button.h"
#include "progress/ResumeStore.h"
#include "progress/SkippedLevels.h"
#include "progress/DailyRecord.h"
#include "platform/Clock.h"
#include "platform/EngineInstance.h"
#include "puzzle/PuzzleInfo.h"

namespace Game::Progress {

namespace {
// The static flag registers the entries once, however many trackers awake. The lambdas look the
// tracker up on each call instead of capturing one, so they stay usable after a tracker is
// destroyed and another takes its place.
void RegisterDump() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    using platform::automation::Dump;
    Dump::Register("undo", []() -> nlohmann::json {
        auto* tracker = PlayTracker::Instance();
        if (!tracker) return nullptr;
        return {{"available", tracker->CanUndo()},
                {"depth", tracker->History().Depth()},
                {"pending", tracker->PendingUndos()}};
    });
    Dump::Register("redo", []() -> nlohmann::json {
        auto* tracker = PlayTracker::Instance();
        if (!tracker) return nullptr;
        return {{"available", tracker->CanRedo()},
                {"depth", tracker->History().RedoDepth()},
                {"pending", tracker->PendingRedos()}};
    });
    Dump::Register("rewind", []() -> nlohmann::json {
        auto* tracker = PlayTracker::Instance();
        if (!tracker) return nullptr;
        return {{"available", tracker->CanRewind()},
                {"wrongOnBoard", tracker->HoldsWrongNumber()},
                {"pending", tracker->PendingRewinds()}};
    });
    Dump::Register("resume", []() -> nlohmann::json {
        auto* tracker = PlayTracker::Instance();
        return {{"levels", ResumeStore::Levels()},
                {"restoredLevel", tracker && tracker->RestoredLevel() ? nlohmann::json(tracker->RestoredLevel())
                                                                      : nlohmann::json(nullptr)}};
    });
    Dump::Register("statistics", []() -> nlohmann::json {
        const Statistics s = Statistics::Load();
        nlohmann::json out = s;
        const int today = Statistics::Today();
        out["averageSeconds"] = s.AverageSeconds();
        out["movesPerLevel"] = s.MovesPerLevel();
        out["streakToday"] = s.StreakOn(today);
        out["today"] = today;
        auto* tracker = PlayTracker::Instance();
        out["play"] = tracker ? nlohmann::json{{"level", tracker->Level()},
                                               {"seconds", tracker->Seconds()},
                                               {"moves", tracker->Moves()},
                                               {"hinted", tracker->Hinted()}}
                              : nlohmann::json(nullptr);
        return out;
    });
}
} // namespace

PlayTracker* PlayTracker::Instance() {
    return platform::EngineInstance<PlayTracker>::Get();
}

void PlayTracker::Awake() {
    platform::EngineInstance<PlayTracker>::Set(this);
    RegisterDump();
    if (auto* controller = _controller.Get())
        _started = controller->Started.Subscribe([this](const PuzzleInfo& info) { OnStarted(info); });
    else
        platform::Log::Error("Play tracker '" + GetGameObject()->Path() + "' has no game controller");
    _completed = LevelManager::LevelCompleted().Subscribe([this] { OnCompleted(); });
    _skipped = LevelManager::LevelSkipped().Subscribe([this](int level) { OnSkipped(level); });
    _restarting = MorePanel::Restarting().Subscribe([this](int level) { OnRestarting(level); });
    // The hint balance is read before subscribing, so the first change is measured against the
    // real balance and not against a leftover value.
    _lastHints = ResourceManager::Hints();
    _hintsChanged = ResourceManager::HintsChanged().Subscribe([this](int hints) { OnHintsChanged(hints); });
    if (auto* button = _undoButton.Get()) _undoClick = button->OnClick().Subscribe([this] { Undo(); });
    if (auto* button = _redoButton.Get()) _redoClick = button->OnClick().Subscribe([this] { Redo(); });
    if (auto* button = _rewindButton.Get()) _rewindClick = button->OnClick().Subscribe([this] { Rewind(); });
}

// Each handler captures this tracker, so all of them must be gone before it is. The final write
// goes through WriteBoard and not SaveBoard, because the level manager may no longer report the
// level as being played.
void PlayTracker::OnDestroy() {
    if (auto* controller = _controller.Get()) controller->Started.Unsubscribe(_started);
    LevelManager::LevelCompleted().Unsubscribe(_completed);
    LevelManager::LevelSkipped().Unsubscribe(_skipped);
    MorePanel::Restarting().Unsubscribe(_restarting);
    ResourceManager::HintsChanged().Unsubscribe(_hintsChanged);
    if (auto* button = _undoButton.Get()) button->OnClick().Unsubscribe(_undoClick);
    if (auto* button = _redoButton.Get()) button->OnClick().Unsubscribe(_redoClick);
    if (auto* button = _rewindButton.Get()) button->OnClick().Unsubscribe(_rewindClick);
    // Leaving for another scene keeps the solving time spent since the last move.
    WriteBoard();
}

PlayTracker::Parts PlayTracker::Board() const {
    Parts parts;
    auto* controller = _controller.Get();
    if (!controller) return parts;
    parts.grid = controller->GetGrid();
    parts.pool = controller->Pool();
    parts.board = controller->GridController();
    parts.hints = controller->HintController();
    parts.transporter = parts.grid ? parts.grid->GetComponent<CellTransporter>() : nullptr;
    return parts;
}

// The level comparison matters between a change of level in the manager and the Started event:
// until then the counters still belong to the level left, and no time or move of the new one may
// be added to them.
bool PlayTracker::Playing() const {
    auto* levels = LevelManager::Instance();
    return LevelManager::IsPlayableLevel(_level) && levels && levels->CurrentState() == LevelManager::State::Playing && levels->Level() == _level;
}

int PlayTracker::Pending(Step step) const {
    return static_cast<int>(std::count(_pending.begin(), _pending.end(), step));
}
int PlayTracker::PendingUndos() const { return Pending(Step::Undo); }
int PlayTracker::PendingRedos() const { return Pending(Step::Redo); }
int PlayTracker::PendingRewinds() const { return Pending(Step::Rewind); }

// Plays the queue through on the two depths without touching the history. With 2 moves done, none
// to redo and two undos queued it gives 0 and 2, so a third undo is refused while a redo is
// accepted. A queued rewind leaves the numbers alone, since its length is only known when it is
// applied; ApplyStep therefore checks again.
std::pair<int, int> PlayTracker::DepthsAfterPending() const {
    int depth = _history.Depth(), redo = _history.RedoDepth();
    for (const Step step : _pending) {
        if (step == Step::Undo && depth > 0) --depth, ++redo;
        else if (step == Step::Redo && redo > 0) ++depth, --redo;
    }
    return {depth, redo};
}

bool PlayTracker::CanUndo() const { return Playing() && DepthsAfterPending().first > 0; }
bool PlayTracker::CanRedo() const { return Playing() && DepthsAfterPending().second > 0; }

// A tap is only queued, as cells may still be flying. LateUpdate takes it up once the board has
// settled, so quick taps are carried out one after another.
void PlayTracker::Undo() {
    if (CanUndo()) _pending.push_back(Step::Undo);
}

void PlayTracker::Redo() {
    if (CanRedo()) _pending.push_back(Step::Redo);
}

void PlayTracker::Rewind() {
    if (CanRewind()) _pending.push_back(Step::Rewind);
}

// A board is clean when each number placed is the solution's for that blank. Blanks still open do
// not count against it, so an empty board passes; a placement on a coordinate the solution lacks
// fails.
bool PlayTracker::Clean(const BoardSnapshot& board) const {
    for (const auto& p : board.Placements()) {
        const auto it = _solution.find({p.at.x, p.at.y});
        if (it == _solution.end() || it->second != p.value) return false;
    }
    return true;
}

bool PlayTracker::HoldsWrongNumber() const { return !Clean(_history.Current()); }

bool PlayTracker::Settled(const Parts& parts) const {
    if (parts.transporter->MovingCount() > 0) return false;
    if (parts.hints && parts.hints->IsHinting()) return false;
    return BoardSnapshot::Take(*parts.grid, *parts.pool, parts.transporter).has_value();
}

// Gives true when the history changed, which tells the caller to save. `duringHint` lets the
// completing placement be recorded although the hint that made it is still running.
bool PlayTracker::Sample(const Parts& parts, bool duringHint) {
    // A hint's return, pause and flight are one move, recorded once it has landed.
    if (!duringHint && parts.hints && parts.hints->IsHinting()) return false;
    auto board = BoardSnapshot::Take(*parts.grid, *parts.pool, parts.transporter);
    if (!board) return false;
    const bool settled = parts.transporter->MovingCount() == 0 && !(parts.hints && parts.hints->IsHinting());
    // Flights that cross (a cell dropped on a blank another is still flying
    // to) read as two cells on one blank until they resolve; such a board is
    // never a move. Once settled, every cell has a holder of its own.
    if (!settled && *board != _history.Current() && !board->Fits(*parts.grid, *parts.pool)) return false;
    // The move count follows the history entry, not the frames. A drop seen in flight is added and
    // takes the count from 5 to 6, a different landing replaces the entry and leaves 6, and a
    // return to the board before withdraws it and gives 5 again.
    switch (_history.Record(*board, settled)) {
    case MoveHistory::Change::None: return false;
    case MoveHistory::Change::Added: ++_moves; return true;
    case MoveHistory::Change::Replaced: return true;
    case MoveHistory::Change::Withdrawn: _moves = std::max(0, _moves - 1); return true;
    }
    return false;
}

void PlayTracker::Update() {
    if (Playing()) _seconds += platform::Time::DeltaTime();
    const std::pair<platform::Button*, bool> buttons[] = {
        {_undoButton.Get(), CanUndo()}, {_redoButton.Get(), CanRedo()}, {_rewindButton.Get(), CanRewind()}};
    // The state is set only when it differs, so a button is not touched every frame.
    for (const auto& [button, can] : buttons)
        if (button && button->Interactable() != can) button->SetInteractable(can);
}

void PlayTracker::LateUpdate() {
    if (!Playing()) {
        // Steps still waiting when play stops are dropped, so they cannot act on the next level.
        _pending.clear();
        return;
    }
    const Parts parts = Board();
    if (!parts.Ok()) return;
    // A hint counts once its cell has landed and been paid for (OnHintsChanged),
    // not while it runs: the player may finish the level by hand meanwhile.
    bool changed = Sample(parts);
    // Sampling comes first so that a move finished this frame is in the history before a step is
    // taken from it. In the other order an undo would take back the move before it, and the cells
    // would then fly from a board the history never held.
    if (!_pending.empty() && Settled(parts)) {
        ApplyStep(parts);
        changed = true;
    }
    if (changed) SaveBoard();
}

void PlayTracker::ApplyStep(const Parts& parts) {
    const Step step = _pending.front();
    _pending.pop_front();
    switch (step) {
    case Step::Undo:
        // The history steps back before the cells fly, so the board they are heading for is
        // already its current entry. When it is sampled afterwards it equals that entry and is not
        // counted as a move.
        if (_history.CanUndo()) FlyTo(parts, _history.Undo());
        return;
    case Step::Redo:
        if (_history.CanRedo()) FlyTo(parts, _history.Redo());
        return;
    case Step::Rewind: {
        // With 5 moves and entry 2 the last clean one, 3 are undone and the cells fly once,
        // straight to entry 2. The boards passed on the way land on the redo stack, so a rewind
        // can be redone move by move. A clean board gives -1; nothing moves then, but Rewound is
        // still raised, with 0.
        const int to = _history.LastCleanEntry([this](const BoardSnapshot& board) { return Clean(board); });
        int taken = 0;
        if (to >= 0) {
            taken = _history.Depth() - to;
            for (int i = 0; i < taken; ++i) _history.Undo();
            if (taken > 0) {
                FlyTo(parts, _history.Current());
                Statistics statistics = Statistics::Load();
                statistics.RecordRewind();
                statistics.Save();
            }
        }
        Rewound.Raise(taken);
        return;
    }
    }
}

void PlayTracker::FlyTo(const Parts& parts, const BoardSnapshot& target) {
    const auto& slots = parts.pool->Holders();
    // Every cell that leaves a holder leaves it first, so no flight lands on
    // a holder another cell is about to vacate.
    struct Move {
        Cell* cell;
        std::optional<platform::Vector2Int> to;
    };
    std::vector<Move> moves;
    // The pool slot's index names the cell, on the board or off it: the same index asks the target
    // where that cell belongs.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Cell* cell = slots[i] ? slots[i]->TargetCell() : nullptr;
        if (!cell) continue;
        const auto to = target.Where(static_cast<int>(i));
        CellHolder* holder = cell->Holder();
        // No value stands for the pool on both sides of the comparison, so a cell already in place
        // is skipped, whether it lies on its blank or in the pool.
        const std::optional<platform::Vector2Int> at =
            holder ? std::optional<platform::Vector2Int>(holder->Coordinate()) : std::nullopt;
        if (at == to) continue;
        cell->SetHighlight(false);
        if (holder) parts.board->RemoveCell(cell);
        else parts.pool->Remove(cell);
        moves.push_back({cell, to});
    }
    CellTransporter* transporter = parts.transporter;
    // Starts only after the loop above has freed every holder. Undoing a swap of two cells needs
    // this: each one lands where the other lay.
    for (const auto& move : moves) {
        if (move.to) transporter->StartRoutine(transporter->AddTo(move.cell, *move.to, ICellTransporter::AddConfig{false}));
        else transporter->StartRoutine(transporter->Return(move.cell));
    }
}

void PlayTracker::SaveBoard() {
    if (Playing()) WriteBoard();
}

void PlayTracker::WriteBoard() {
    // Nothing to keep of a completed, skipped or restarted play.
    if (!LevelManager::IsPlayableLevel(_level) || _fingerprint.empty() || _completionCounted) return;
    // An untouched start is not worth resuming, so a record left from before is removed too. A
    // play that used a hint is kept even with an empty board, or leaving and coming back would
    // clear its hinted mark.
    if (_history.Depth() == 0 && !_history.CanRedo() && _history.Current().Empty() && !_hinted) {
        ResumeStore::Remove(_level);
        return;
    }
    ResumeRecord record;
    record.level = _level;
    record.fingerprint = _fingerprint;
    record.history = _history.Entries();
    record.redo = _history.RedoEntries();
    record.seconds = _seconds;
    record.moves = _moves;
    record.hinted = _hinted;
    ResumeStore::Save(record);
}

void PlayTracker::OnStarted(const PuzzleInfo& info) {
    // Another level in place (next, previous, the map): the one left keeps its time.
    WriteBoard();
    auto* levels = LevelManager::Instance();
    // From here on the fields describe the new level, which is why the write above has to come
    // first: it stores the old level's number, fingerprint, history and time.
    _level = levels ? levels->Level() : 0;
    _fingerprint = BoardSnapshot::Fingerprint(info);
    _history.Reset(BoardSnapshot{});
    _seconds = 0;
    _moves = 0;
    _hinted = false;
    _hintsUsed = 0;
    _completionCounted = false;
    _pending.clear();
    _restoredLevel = 0;
    _solution.clear();
    // Fixed holders are left out, so the map covers just the blanks the player fills.
    for (const auto& holder : info.holders)
        if (!holder.isFixed) _solution[{holder.coordinate.x, holder.coordinate.y}] = holder.value;
    if (!LevelManager::IsPlayableLevel(_level)) return;
    auto stored = ResumeStore::Load(_level);
    if (!stored && LevelManager::IsDailyLevel(_level)) {
        // A daily left part-way under the numbering of earlier saves: taken over when it is this puzzle.
        const int day = LevelManager::DayOfDailyLevel(_level);
        // Day 5 is looked up at the old base plus 5. A day that is not positive fails the check
        // below and nothing is loaded. The record is saved under the new number before the old one
        // is removed, so there is a copy at each moment.
        const int old = day >= 0 ? LevelManager::OLD_DAILY_LEVEL_BASE + day : 0;
        if (auto earlier = old > LevelManager::OLD_DAILY_LEVEL_BASE ? ResumeStore::Load(old) : std::nullopt;
            earlier && earlier->fingerprint == _fingerprint) {
            earlier->level = _level;
            ResumeStore::Save(*earlier);
            ResumeStore::Remove(old);
            stored = earlier;
        }
    }
    if (!stored) return;
    const Parts parts = Board();
    if (!parts.Ok()) return;
    if (stored->fingerprint != _fingerprint) {
        platform::Log::Warning("The stored board of level " + std::to_string(_level) +
                               " no longer fits it (the level has changed); the level starts fresh");
        ResumeStore::Remove(_level);
        return;
    }
    // A board with cells that do not fit keeps the ones that do.
    std::string why;
    std::vector<BoardSnapshot> history, redo;
    // Every stored board is trimmed, not just the last, since undo and redo lead to the others.
    // Two that differed only in a dropped cell become equal, and Assign merges such neighbours in
    // the history.
    for (const auto& board : stored->history) history.push_back(board.FittingPart(*parts.grid, *parts.pool, &why));
    for (const auto& board : stored->redo) redo.push_back(board.FittingPart(*parts.grid, *parts.pool, &why));
    if (!why.empty())
        platform::Log::Warning("The stored board of level " + std::to_string(_level) + " has cells that do not fit it (" +
                               why + "); those cells are left in the pool, the others are kept");
    _history.Assign(std::move(history), std::move(redo));
    // The cells are set to the board the history already holds as current, so the next sampling
    // finds no difference and counts no move.
    _history.Current().Restore(*parts.grid, *parts.pool, *parts.board);
    _seconds = stored->seconds;
    _moves = stored->moves;
    _hinted = stored->hinted;
    _restoredLevel = _level;
}

// Counts a completion once per start and only for the level tracked. The flag also stops later
// writes, so the record removed at the end is not stored again when the scene is left.
void PlayTracker::OnCompleted() {
    auto* levels = LevelManager::Instance();
    if (_completionCounted || !levels || levels->Level() != _level) return;
    _completionCounted = true;
    // The completing placement (a hint's too, still running) lands before this frame's sampling.
    const Parts parts = Board();
    if (parts.Ok()) Sample(parts, true);
    // A completing hint is paid for only after this: its landed cell tells.
    if (parts.hints && parts.hints->HasLanded()) _hinted = true;
    if (LevelManager::IsDailyLevel(_level)) {
        // A daily puzzle is not a level: it goes to the calendar, not to the level statistics.
        DailyRecord record = DailyRecord::Load();
        record.MarkSolved(LevelManager::DayOfDailyLevel(_level), platform::Clock::Today());
        record.Save();
    } else {
        Statistics statistics = Statistics::Load();
        statistics.RecordCompletion(_level, _seconds, _moves, _hinted, Statistics::Today());
        statistics.Save();
        // Solved at last: the map no longer shows it as skipped.
        SkippedLevels::Remove(_level);
    }
    ResumeStore::Remove(_level);
}

// With 12 levels completed, skipping 13 marks it, while skipping 5, done before, does not. The
// empty fingerprint makes WriteBoard return early; otherwise the write in OnDestroy or OnStarted
// would bring back the record just removed.
void PlayTracker::OnSkipped(int level) {
    // A skip that passes the next level to complete marks it on the map.
    if (level == LevelManager::CompletedLevel() + 1) SkippedLevels::Add(level);
    Statistics statistics = Statistics::Load();
    statistics.RecordSkip();
    statistics.Save();
    ResumeStore::Remove(level);
    // The screen is about to be rebuilt; nothing of this play is kept.
    _fingerprint.clear();
}

// The record has to go before the level starts again, as OnStarted would load it and restore the
// very board the player wanted to leave.
void PlayTracker::OnRestarting(int level) {
    ResumeStore::Remove(level);
    if (level == _level) _fingerprint.clear();
}

void PlayTracker::OnHintsChanged(int hints) {
    // A balance going from 5 to 4 is one hint spent. From 4 to 9 gives -5, hints gained, which are
    // not counted; the balance is still remembered for the next comparison.
    const int spent = _lastHints - hints;
    _lastHints = hints;
    if (spent <= 0) return;
    Statistics statistics = Statistics::Load();
    statistics.RecordHints(spent);
    statistics.Save();
    // The hint that completes a level is paid as its cell lands, after the completion.
    if (auto* levels = LevelManager::Instance(); levels && _level > 0 && levels->Level() == _level) _hintsUsed += spent;
    // After a completion this branch is not reached, so OnCompleted sets the mark itself from the
    // landed cell.
    if (Playing()) {
        _hinted = true;
        SaveBoard();
    }
}

} // namespace Game::Progress
