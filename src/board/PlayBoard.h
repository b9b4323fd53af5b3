#pragma once
// The play board as one piece: a factory that builds the board object with
// every board component wired (grid, board controller, equation checking,
// pointer detector, click and drag handlers, transporter, hints, scroller,
// the grid's content inside a vertical scroll view) and the pool beside it,
// plus the level start that sets them all up for a puzzle in the order the
// game uses. The game scene, the tutorial and the tests build boards here.
#include "platform/Object.h"
#include "platform/Types.h"
#include "puzzle/PuzzleInfo.h"

namespace platform {
class GameObject;
class ScrollRect;
} // namespace platform

namespace Game {

class BoardScroller;
class CellInteractionDetector;
class CellPool;
class ClickInteractionHandler;
class CrossGridController;
class CrossGridEquationController;
class CrossGridHintController;
class DragInteractionHandler;
class Grid;
class MoveCellTransporter;

class PlayBoard {
public:
    // Where the board and the pool go, in the parent's pixels around its centre.
    struct Layout {
        platform::Vector2 boardSize{1000, 1000};
        platform::Vector2 boardPosition{0, 300};
        platform::Vector2 poolSize{600, 200};
        platform::Vector2 poolPosition{0, -700};
    };

    // Builds "Board" and "Pool" under `parent` (a canvas object).
    static PlayBoard Create(platform::GameObject* parent, const Layout& layout);
    static PlayBoard Create(platform::GameObject* parent) { return Create(parent, Layout{}); }
    // The parts of a board built by Create, from its board object (empty parts when not one).
    static PlayBoard Of(platform::GameObject* boardObject);

    // A level start: the board with its given cells, the equations, the pool,
    // the pointer detection over the pool's cells, and the hints.
    void StartPuzzle(const PuzzleInfo& puzzle);

    platform::Ref<platform::GameObject> board;
    platform::Ref<Grid> grid;
    platform::Ref<CrossGridController> controller;
    platform::Ref<CrossGridEquationController> equations;
    platform::Ref<CellInteractionDetector> detector;
    platform::Ref<MoveCellTransporter> transporter;
    platform::Ref<ClickInteractionHandler> click;
    platform::Ref<DragInteractionHandler> drag;
    platform::Ref<CrossGridHintController> hints;
    platform::Ref<BoardScroller> scroller;
    platform::Ref<platform::ScrollRect> scrollView;
    platform::Ref<platform::GameObject> poolObject;
    platform::Ref<CellPool> pool;
};

} // namespace Game
