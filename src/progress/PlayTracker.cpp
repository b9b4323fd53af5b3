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
    _lastHints = ResourceManager::Hints();
    _hintsChanged = ResourceManager::HintsChanged().Subscribe([this](int hints) { OnHintsChanged(hints); });
    if (auto* button = _undoButton.Get()) _undoClick = button->OnClick().Subscribe([this] { Undo(); });
}

void PlayTracker::OnDestroy() {
    if (auto* controller = _controller.Get()) controller->Started.Unsubscribe(_started);
    LevelManager::LevelCompleted().Unsubscribe(_completed);
    LevelManager::LevelSkipped().Unsubscribe(_skipped);
    MorePanel::Restarting().Unsubscribe(_restarting);
    ResourceManager::HintsChanged().Unsubscribe(_hintsChanged);
    if (auto* button = _undoButton.Get()) button->OnClick().Unsubscribe(_undoClick);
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

bool PlayTracker::Playing() const {
    auto* levels = LevelManager::Instance();
    return _level > 0 && levels && levels->CurrentState() == LevelManager::State::Playing && levels->Level() == _level;
}

bool PlayTracker::CanUndo() const { return Playing() && _history.Depth() > _pendingUndos; }

void PlayTracker::Undo() {
    if (CanUndo()) ++_pendingUndos;
}

bool PlayTracker::Settled(const Parts& parts) const {
    if (parts.transporter->MovingCount() > 0) return false;
    if (parts.hints && parts.hints->IsHinting()) return false;
    return BoardSnapshot::Take(*parts.grid, *parts.pool, parts.transporter).has_value();
}

bool PlayTracker::Sample(const Parts& parts, bool duringHint) {
    // A hint's return, pause and flight are one move, recorded once it has landed.
    if (!duringHint && parts.hints && parts.hints->IsHinting()) return false;
    auto board = BoardSnapshot::Take(*parts.grid, *parts.pool, parts.transporter);
    if (!board || !_history.Record(*board)) return false;
    ++_moves;
    return true;
}

void PlayTracker::Update() {
    if (Playing()) _seconds += platform::Time::DeltaTime();
    if (auto* button = _undoButton.Get()) {
        const bool can = CanUndo();
        if (button->Interactable() != can) button->SetInteractable(can);
    }
}

void PlayTracker::LateUpdate() {
    if (!Playing()) {
        _pendingUndos = 0;
        return;
    }
    const Parts parts = Board();
    if (!parts.Ok()) return;
    // A hint is paid for when its cell lands; the level counts as hinted from its start.
    bool changed = false;
    if (parts.hints && parts.hints->IsHinting() && !_hinted) changed = _hinted = true;
    changed = Sample(parts) || changed;
    if (_pendingUndos > 0 && Settled(parts)) {
        ApplyUndo(parts);
        changed = true;
    }
    if (changed) SaveBoard();
}

void PlayTracker::ApplyUndo(const Parts& parts) {
    --_pendingUndos;
    if (!_history.CanUndo()) return;
    const BoardSnapshot target = _history.Undo();
    const auto& slots = parts.pool->Holders();
    // Every cell that leaves a holder leaves it first, so no flight lands on
    // a holder another cell is about to vacate.
    struct Move {
        Cell* cell;
        std::optional<platform::Vector2Int> to;
    };
    std::vector<Move> moves;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Cell* cell = slots[i] ? slots[i]->TargetCell() : nullptr;
        if (!cell) continue;
        const auto to = target.Where(static_cast<int>(i));
        CellHolder* holder = cell->Holder();
        const std::optional<platform::Vector2Int> at =
            holder ? std::optional<platform::Vector2Int>(holder->Coordinate()) : std::nullopt;
        if (at == to) continue;
        cell->SetHighlight(false);
        if (holder) parts.board->RemoveCell(cell);
        else parts.pool->Remove(cell);
        moves.push_back({cell, to});
    }
    CellTransporter* transporter = parts.transporter;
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
    if (_level <= 0 || _fingerprint.empty() || _completionCounted) return;
    if (_history.Depth() == 0 && _history.Current().Empty() && !_hinted) {
        ResumeStore::Remove(_level);
        return;
    }
    ResumeRecord record;
    record.level = _level;
    record.fingerprint = _fingerprint;
    record.history = _history.Entries();
    record.seconds = _seconds;
    record.moves = _moves;
    record.hinted = _hinted;
    ResumeStore::Save(record);
}

void PlayTracker::OnStarted(const PuzzleInfo& info) {
    // Another level in place (next, previous, the map): the one left keeps its time.
    WriteBoard();
    auto* levels = LevelManager::Instance();
    _level = levels ? levels->Level() : 0;
    _fingerprint = BoardSnapshot::Fingerprint(info);
    _history.Reset(BoardSnapshot{});
    _seconds = 0;
    _moves = 0;
    _hinted = false;
    _hintsUsed = 0;
    _completionCounted = false;
    _pendingUndos = 0;
    _restoredLevel = 0;
    if (_level <= 0) return;
    auto stored = ResumeStore::Load(_level);
    if (!stored) return;
    const Parts parts = Board();
    if (!parts.Ok()) return;
    std::string why;
    bool fits = stored->fingerprint == _fingerprint;
    if (!fits) why = "the level has changed";
    for (const auto& board : stored->history)
        if (fits && !board.Fits(*parts.grid, *parts.pool, &why)) fits = false;
    if (!fits) {
        platform::Log::Warning("The stored board of level " + std::to_string(_level) +
                               " no longer fits it (" + why + "); the level starts fresh");
        ResumeStore::Remove(_level);
        return;
    }
    stored->Board().Restore(*parts.grid, *parts.pool, *parts.board);
    _history.Assign(stored->history);
    _seconds = stored->seconds;
    _moves = stored->moves;
    _hinted = stored->hinted;
    _restoredLevel = _level;
}

void PlayTracker::OnCompleted() {
    auto* levels = LevelManager::Instance();
    if (_completionCounted || !levels || levels->Level() != _level) return;
    _completionCounted = true;
    // The completing placement (a hint's too, still running) lands before this frame's sampling.
    const Parts parts = Board();
    if (parts.Ok()) Sample(parts, true);
    if (parts.hints && parts.hints->IsHinting()) _hinted = true;
    if (LevelManager::IsDailyLevel(_level)) {
        // A daily puzzle is not a level: it goes to the calendar, not to the level statistics.
        DailyRecord record = DailyRecord::Load();
        record.MarkSolved(_level - LevelManager::DAILY_LEVEL_BASE, platform::Clock::Today());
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

void PlayTracker::OnRestarting(int level) {
    ResumeStore::Remove(level);
    if (level == _level) _fingerprint.clear();
}

void PlayTracker::OnHintsChanged(int hints) {
    const int spent = _lastHints - hints;
    _lastHints = hints;
    if (spent <= 0) return;
    Statistics statistics = Statistics::Load();
    statistics.RecordHints(spent);
    statistics.Save();
    // The hint that completes a level is paid as its cell lands, after the completion.
    if (auto* levels = LevelManager::Instance(); levels && _level > 0 && levels->Level() == _level) _hintsUsed += spent;
    if (Playing()) {
        _hinted = true;
        SaveBoard();
    }
}

} // namespace Game::Progress
