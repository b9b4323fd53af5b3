// Cost of putting a puzzle on the board: resizing a 15 x 15 grid, marking the
// positions, creating the given cells and filling the pool, plus the frame
// that removes the previous board's objects.
#include <benchmark/benchmark.h>

#include <vector>

#include "board/BoardPrefabs.h"
#include "board/CellPool.h"
#include "board/CrossGridController.h"
#include "board/Grid.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ui/Canvas.h"

using namespace platform;
using namespace Game;

namespace {

struct Board {
    Grid* grid = nullptr;
    CrossGridController* controller = nullptr;
    CellPool* pool = nullptr;
};

Board MakeBoard(Engine& engine) {
    Engine::ConstructionScope scope(engine);
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* boardObject = GameObject::Create("Board", canvas);
    boardObject->Transform()->Place({0.5f, 0.5f}, {1000, 1000}, {0, 300});
    auto* content = GameObject::Create("Content", boardObject);
    content->Transform()->Stretch();
    Board board;
    board.grid = boardObject->AddComponent<Grid>();
    board.grid->SetContent(content->Transform());
    board.grid->SetCellHolderPrefab(BoardPrefabs::CellHolder());
    board.controller = boardObject->AddComponent<CrossGridController>();
    board.controller->SetCellPrefab(BoardPrefabs::MemberCell());
    auto* poolObject = GameObject::Create("Pool", canvas);
    poolObject->Transform()->Place({0.5f, 0.5f}, {1000, 400}, {0, -700});
    board.pool = poolObject->AddComponent<CellPool>();
    board.pool->SetContent(poolObject->Transform());
    board.pool->SetCellPrefab(BoardPrefabs::MemberCell());
    return board;
}

// A dense 15 x 15 puzzle: every other row and column is an equation line, with
// one blank in four occupied positions.
void Puzzle(std::vector<CrossGridController::CoordinateAndCell>& pairs, std::vector<CellInfo>& blanks) {
    int n = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            if (x % 2 == 1 && y % 2 == 1) continue;
            const bool blank = (n++ % 4) == 0;
            pairs.push_back({{x, y}, CellInfo{blank ? "" : std::to_string(n % 20)}});
            if (blank) blanks.push_back(CellInfo{std::to_string(n % 20)});
        }
}

void BM_BoardAndPoolSetUp15x15(benchmark::State& state) {
    Engine engine;
    Board board = MakeBoard(engine);
    std::vector<CrossGridController::CoordinateAndCell> pairs;
    std::vector<CellInfo> blanks;
    Puzzle(pairs, blanks);
    for (auto _ : state) {
        board.controller->ResetObject();
        board.controller->SetUp({15, 15}, pairs);
        board.pool->ResetObject();
        board.pool->Setup(blanks);
        engine.Step(1.0f / 60.0f);
    }
    state.counters["positions"] = static_cast<double>(pairs.size());
    state.counters["blanks"] = static_cast<double>(blanks.size());
}
BENCHMARK(BM_BoardAndPoolSetUp15x15)->Unit(benchmark::kMicrosecond);

} // namespace
