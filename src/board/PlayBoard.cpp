/*
 * Builds a board and its pool as a small object tree, collects references to the parts, and starts
 * puzzles on them. Create makes and wires everything, while Of finds the same parts again from the
 * board object alone. StartPuzzle works on the result of either, and does nothing but log when a
 * part it needs is missing. It resets and fills the controller, the equations, the pool and the
 * detector in that order, and gives the hints their holders last.
 */
#include "board/PlayBoard.h"

#include "board/BoardPrefabs.h"
#include "board/BoardScroller.h"
#include "board/CellInteractionDetector.h"
#include "board/CellPool.h"
#include "board/ClickInteractionHandler.h"
#include "board/CrossGridController.h"
#include "board/CrossGridEquationController.h"
#include "board/CrossGridHintController.h"
#include "board/DragInteractionHandler.h"
#include "board/Grid.h"
#include "board/MoveCellTransporter.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Game {

PlayBoard PlayBoard::Create(platform::GameObject* parent, const Layout& layout) {
    // Has to be open before the first AddComponent. MoveCellTransporter::Awake, for one, looks up
    // the grid and the controller with GetComponent, and must run when both are there.
    platform::Engine::ConstructionScope scope(platform::Engine::Current());
    PlayBoard parts;

    auto* poolObject = platform::GameObject::Create("Pool", parent);
    poolObject->Transform()->Place({0.5f, 0.5f}, layout.poolSize, layout.poolPosition);
    auto* pool = poolObject->AddComponent<CellPool>();
    pool->SetContent(poolObject->Transform());
    pool->SetCellPrefab(BoardPrefabs::MemberCell());

    auto* boardObject = platform::GameObject::Create("Board", parent);
    boardObject->Transform()->Place({0.5f, 0.5f}, layout.boardSize, layout.boardPosition);
    auto* viewport = platform::GameObject::Create("Viewport", boardObject);
    viewport->Transform()->Stretch();
    auto* content = platform::GameObject::Create("Content", viewport);
    content->Transform()->Stretch();
    auto* scrollView = viewport->AddComponent<platform::ScrollRect>();
    scrollView->SetHorizontal(false);
    // The grid below gets this same transform as its content, so what it places there moves with
    // the scrolling.
    scrollView->SetContent(content->Transform());

    // Order matters only for readability: every component finds its
    // neighbours when the scope closes and all of them exist.
    auto* grid = boardObject->AddComponent<Grid>();
    grid->SetContent(content->Transform());
    grid->SetCellHolderPrefab(BoardPrefabs::CellHolder());
    auto* controller = boardObject->AddComponent<CrossGridController>();
    controller->SetCellPrefab(BoardPrefabs::MemberCell());
    controller->SetPool(pool);
    auto* equations = boardObject->AddComponent<CrossGridEquationController>();
    auto* detector = boardObject->AddComponent<CellInteractionDetector>();
    auto* transporter = boardObject->AddComponent<MoveCellTransporter>();
    // This must be the pool the cells come from, because the transporter destroys a cell that its
    // pool does not know. Of also reaches the pool through this link.
    transporter->SetPool(pool);
    auto* click = boardObject->AddComponent<ClickInteractionHandler>();
    click->SetGrid(grid);
    click->SetTransporter(transporter);
    click->SetPool(pool);
    auto* drag = boardObject->AddComponent<DragInteractionHandler>();
    drag->SetPool(pool);
    drag->SetController(controller);
    drag->SetTransporter(transporter);
    drag->SetGrid(grid);
    auto* hints = boardObject->AddComponent<CrossGridHintController>();
    hints->SetPool(pool);
    auto* scroller = boardObject->AddComponent<BoardScroller>();
    scroller->SetScrollView(scrollView);

    parts.board = boardObject;
    parts.grid = grid;
    parts.controller = controller;
    parts.equations = equations;
    parts.detector = detector;
    parts.transporter = transporter;
    parts.click = click;
    parts.drag = drag;
    parts.hints = hints;
    parts.scroller = scroller;
    parts.scrollView = scrollView;
    parts.poolObject = poolObject;
    parts.pool = pool;
    return parts;
}

PlayBoard PlayBoard::Of(platform::GameObject* boardObject) {
    PlayBoard parts;
    if (!boardObject) return parts;
    parts.board = boardObject;
    parts.grid = boardObject->GetComponent<Grid>();
    parts.controller = boardObject->GetComponent<CrossGridController>();
    parts.equations = boardObject->GetComponent<CrossGridEquationController>();
    parts.detector = boardObject->GetComponent<CellInteractionDetector>();
    parts.transporter = boardObject->GetComponent<MoveCellTransporter>();
    parts.click = boardObject->GetComponent<ClickInteractionHandler>();
    parts.drag = boardObject->GetComponent<DragInteractionHandler>();
    parts.hints = boardObject->GetComponent<CrossGridHintController>();
    parts.scroller = boardObject->GetComponent<BoardScroller>();
    // The scroll view sits on the "Viewport" child, not on the board object itself, so a plain
    // GetComponent would not find it.
    parts.scrollView = boardObject->GetComponentInChildren<platform::ScrollRect>(true);
    // The pool is a sibling of the board, so it can't be found by searching below it. Without a
    // transporter it stays empty, and StartPuzzle then refuses.
    if (parts.transporter) parts.pool = parts.transporter->Pool();
    if (parts.pool) parts.poolObject = parts.pool->GetGameObject();
    return parts;
}

void PlayBoard::StartPuzzle(const PuzzleInfo& puzzle) {
    // Checked before the first reset, so a refused start leaves the previous puzzle untouched.
    // Only the parts used here are tested; a missing scroller or drag handler does not stop the
    // start.
    if (!controller || !equations || !pool || !detector || !hints) {
        platform::Log::Error("Play board: a part of the board is missing; the puzzle is not set up");
        return;
    }
    std::vector<CrossGridController::CoordinateAndCell> pairs;
    pairs.reserve(puzzle.holders.size());
    // A fixed holder with value "7" passes "7" on; a free one passes an empty text, so its answer
    // is not given to the controller.
    for (const auto& h : puzzle.holders) pairs.push_back({h.coordinate, CellInfo{h.isFixed ? h.value : std::string()}});
    controller->ResetObject();
    controller->SetUp(puzzle.gridSize, pairs);
    equations->ResetObject();
    equations->SetUp(puzzle.equations);
    pool->ResetObject();
    std::vector<CellInfo> cells;
    for (const auto& value : puzzle.Cells()) cells.push_back(CellInfo{value});
    pool->Setup(cells);
    detector->ResetObject();
    // The detector is given the cells the pool holds at this moment, so the pool has to be filled
    // first.
    detector->SetUp(pool->Cells());
    // Unlike the controller, the hints receive the holders unchanged, including the values of the
    // free ones.
    hints->SetUp(puzzle.holders);
}

} // namespace Game
