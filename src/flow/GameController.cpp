/*
 * Connects the board parts for one level at a time. StartGame converts a PuzzleInfo into cell
 * lists, fills each part and then raises Started. The equation controller's Completed, subscribed
 * in Awake, is passed on as this class's own Completed, so that reference must be wired before
 * Awake runs.
 */
#include "flow/GameController.h"

#include <vector>

#include "board/CellInteractionDetector.h"
#include "board/CellPool.h"
#include "board/CrossGridController.h"
#include "board/CrossGridEquationController.h"
#include "board/CrossGridHintController.h"
#include "board/Grid.h"
#include "platform/Log.h"

void GameController::SetGrid(Game::Grid* grid) { _grid = grid; }
void GameController::SetDetector(Game::CellInteractionDetector* detector) { _detector = detector; }
void GameController::SetGridController(Game::CrossGridController* controller) { _gridController = controller; }
void GameController::SetEquationController(Game::CrossGridEquationController* controller) {
    _equationController = controller;
}
void GameController::SetPool(Game::CellPool* pool) { _pool = pool; }
void GameController::SetHintController(Game::CrossGridHintController* controller) { _hintController = controller; }

void GameController::Awake() {
    if (auto* equations = _equationController.Get())
        _equationsCompleted = equations->Completed.Subscribe([this] { Completed.Raise(); });
    else
        platform::Log::Error("GameController '" + GetGameObject()->Path() + "' has no equation controller: "
                             "completed puzzles will not be reported");
}

void GameController::OnDestroy() {
    // The subscribed lambda holds this object's pointer, so it has to be removed before the object
    // goes away.
    if (auto* equations = _equationController.Get()) equations->Completed.Unsubscribe(_equationsCompleted);
    _equationsCompleted = {};
}

void GameController::StartGame(const Game::PuzzleInfo& info) {
    auto* gridController = _gridController.Get();
    auto* equations = _equationController.Get();
    auto* pool = _pool.Get();
    auto* detector = _detector.Get();
    auto* hints = _hintController.Get();
    // The five parts are checked before the first reset, so a missing one leaves the previous
    // board untouched.
    if (!gridController || !equations || !pool || !detector || !hints) {
        platform::Log::Error("GameController '" + GetGameObject()->Path() +
                             "' is missing a board part (board controller, equations, pool, detector or hints); "
                             "the level cannot start");
        return;
    }

    std::vector<Game::CrossGridController::CoordinateAndCell> pairs;
    pairs.reserve(info.holders.size());
    // A fixed holder passes on its value and the others an empty string: a holder with "7" that is
    // not fixed reaches the board as "".
    for (const auto& holder : info.holders)
        pairs.emplace_back(holder.coordinate, Game::CellInfo{holder.isFixed ? holder.value : std::string()});

    std::vector<Game::CellInfo> cells;
    for (const auto& value : info.Cells()) cells.push_back(Game::CellInfo{value});

    gridController->ResetObject();
    gridController->SetUp(info.gridSize, pairs);
    equations->ResetObject();
    equations->SetUp(info.equations);
    pool->ResetObject();
    pool->Setup(cells);
    detector->ResetObject();
    // The detector receives the cells the pool holds after Setup, so the pool must be filled
    // first.
    detector->SetUp(pool->Cells());
    // Unlike the board, the hints get the holders with their values intact, including those that
    // are not fixed.
    hints->SetUp(info.holders);
    Started.Raise(info);
}
