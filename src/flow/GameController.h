#pragma once
// Puts one puzzle onto every part of the board when a level starts, always in
// the same order (board and given cells, equation checking, pool, pointer
// detection, hints), and passes the board's completion on. The references to
// the board parts are set when the scene is built.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "puzzle/PuzzleInfo.h"

namespace Game {
class CellInteractionDetector;
class CellPool;
class CrossGridController;
class CrossGridEquationController;
class CrossGridHintController;
class Grid;
} // namespace Game

class GameController : public platform::Component {
public:
    // Raised when every equation of the puzzle is right.
    platform::Event<> Completed;
    // Raised at the end of StartGame, with the trimmed puzzle now on the board
    // (undo and resume begin each level here).
    platform::Event<const Game::PuzzleInfo&> Started;

    Game::Grid* GetGrid() const { return _grid.Get(); }

    // Sets up a trimmed puzzle on all board parts.
    void StartGame(const Game::PuzzleInfo& info);

    // Scene wiring.
    void SetGrid(Game::Grid* grid);
    void SetDetector(Game::CellInteractionDetector* detector);
    void SetGridController(Game::CrossGridController* controller);
    void SetEquationController(Game::CrossGridEquationController* controller);
    void SetPool(Game::CellPool* pool);
    void SetHintController(Game::CrossGridHintController* controller);
    Game::CellInteractionDetector* Detector() const { return _detector.Get(); }
    Game::CrossGridController* GridController() const { return _gridController.Get(); }
    Game::CrossGridEquationController* EquationController() const { return _equationController.Get(); }
    Game::CellPool* Pool() const { return _pool.Get(); }
    Game::CrossGridHintController* HintController() const { return _hintController.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Ref<Game::Grid> _grid;
    platform::Ref<Game::CellInteractionDetector> _detector;
    platform::Ref<Game::CrossGridController> _gridController;
    platform::Ref<Game::CrossGridEquationController> _equationController;
    platform::Ref<Game::CellPool> _pool;
    platform::Ref<Game::CrossGridHintController> _hintController;
    platform::Subscription _equationsCompleted;
};
