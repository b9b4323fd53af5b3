// Costs of play on a dense 15 x 15 board with 40 equations: a whole level
// start (board, equations, pool, pointer detection, hints), one re-check of
// every equation after a placement, and a frame with 20 cells in flight.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/CellPool.h"
#include "board/CrossGridController.h"
#include "board/CrossGridEquationController.h"
#include "board/Grid.h"
#include "board/MoveCellTransporter.h"
#include "board/PlayBoard.h"
#include "generator/LevelMaker.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/ui/Canvas.h"
#include "presets/PresetServer.h"
#include "presets/PresetTables.h"

using namespace platform;
using namespace Game;

namespace {

// Equations run along the rows and columns whose index within a block of five
// is even, three to a line, so every crossing is a number. The first 20 across
// and 20 down are kept; one number in `blankEvery`, from the first, is a blank.
PuzzleInfo DensePuzzle(int blankEvery) {
    PuzzleInfo puzzle;
    puzzle.gridSize = {15, 15};
    std::vector<int> lines;
    for (int block = 0; block < 3; ++block)
        for (int i : {0, 2, 4}) lines.push_back(block * 5 + i);
    std::vector<EquationPtr> across, down;
    for (int line : lines)
        for (int start : {0, 5, 10}) {
            across.push_back(Equation::Create({start, line}, Direction::Right));
            down.push_back(Equation::Create({line, start}, Direction::Down));
        }
    across.resize(20);
    down.resize(20);
    puzzle.equations = across;
    puzzle.equations.insert(puzzle.equations.end(), down.begin(), down.end());
    std::vector<Vector2Int> seen;
    int n = 0;
    for (const auto& e : puzzle.equations) {
        const auto coordinates = e->Coordinates();
        for (std::size_t i = 0; i < coordinates.size(); ++i) {
            if (std::find(seen.begin(), seen.end(), coordinates[i]) != seen.end()) continue;
            seen.push_back(coordinates[i]);
            const std::string value = i == 1 ? "+" : i == 3 ? "=" : std::to_string(1 + n % 9);
            const bool blank = i % 2 == 0 && ++n % blankEvery == 1;
            puzzle.holders.push_back({coordinates[i], value, !blank});
        }
    }
    return puzzle;
}

struct Fixture {
    Fixture() {
        Log::SetEchoToStderr(false);
        Prefs::Install(std::make_unique<MemoryPreferenceStore>());
        Assets::SetDataDir(std::string(SUMWEAVE_SOURCE_DIR) + "/data");
        Tovak::Presets::PresetServer::ResetAll();
        engine = std::make_unique<Engine>();
        {
            Engine::ConstructionScope scope(*engine);
            canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
        }
        PlayBoard::Layout layout;
        layout.poolSize = {1000, 400};
        board = PlayBoard::Create(canvas, layout);
        engine->Step(1.0f / 60.0f);
    }
    ~Fixture() {
        engine.reset();
        Prefs::Install(nullptr);
    }
    std::unique_ptr<Engine> engine;
    GameObject* canvas = nullptr;
    PlayBoard board;
};

void BM_LevelStart15x15With40Equations(benchmark::State& state) {
    Fixture f;
    const PuzzleInfo puzzle = DensePuzzle(4);
    for (auto _ : state) {
        f.board.StartPuzzle(puzzle);
        f.engine->Step(1.0f / 60.0f);
    }
    state.counters["holders"] = static_cast<double>(puzzle.holders.size());
    state.counters["blanks"] = static_cast<double>(puzzle.Cells().size());
}
BENCHMARK(BM_LevelStart15x15With40Equations)->Unit(benchmark::kMicrosecond);

// The same size of board as the level maker lays it out densely
// (`sumweave-levels generate --dense`), with a blank in every equation.
void BM_LevelStartGenerated15x15With40Equations(benchmark::State& state) {
    Fixture f;
    LevelRecipe recipe;
    recipe.size = {15, 15};
    recipe.equations = 40;
    recipe.blanks = 40;
    recipe.maxValue = 99;
    recipe.unique = recipe.cover = recipe.noTrivial = recipe.span = recipe.dense = true;
    Random::Seed(1);
    LevelMaker maker(recipe);
    auto made = maker.Make();
    if (!made) {
        state.SkipWithError(maker.FailureReason().c_str());
        return;
    }
    const PuzzleInfo puzzle = *made;
    for (auto _ : state) {
        f.board.StartPuzzle(puzzle);
        f.engine->Step(1.0f / 60.0f);
    }
    state.counters["holders"] = static_cast<double>(puzzle.holders.size());
    state.counters["blanks"] = static_cast<double>(puzzle.Cells().size());
}
BENCHMARK(BM_LevelStartGenerated15x15With40Equations)->Unit(benchmark::kMicrosecond);

void BM_ReCheckAfterAPlacement(benchmark::State& state) {
    Fixture f;
    // One blank; its cell placed, so every position holds a cell.
    const PuzzleInfo puzzle = DensePuzzle(1000);
    f.board.StartPuzzle(puzzle);
    Cell* cell = f.board.pool->Cells().front();
    f.board.pool->Remove(cell);
    Vector2Int blank{};
    for (const auto& h : puzzle.holders)
        if (!h.isFixed) blank = h.coordinate;
    f.board.controller->AddCell(cell, blank);
    f.engine->Step(1.0f / 60.0f);
    const auto equations = f.board.equations->Equations();
    for (auto _ : state) {
        f.board.equations->ProcessEquations(equations);
        // Play has frames between placements: colour changes settle there.
        state.PauseTiming();
        for (int i = 0; i < 12; ++i) f.engine->Step(1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.counters["equations"] = static_cast<double>(equations.size());
}
BENCHMARK(BM_ReCheckAfterAPlacement)->Unit(benchmark::kMicrosecond);

void BM_FrameWith20CellsInFlight(benchmark::State& state) {
    Fixture f;
    const PuzzleInfo puzzle = DensePuzzle(2);
    auto tweens = std::make_shared<Tovak::Presets::TweenAnimationPresets>();
    // Flights that last far longer than the benchmark.
    tweens->Set("CELL_ADD_TO", Tovak::Presets::TweenInfo{AnimationCurve::Linear(0, 0, 1, 1), 1e6f});
    Tovak::Presets::PresetServer::Install<Tovak::Presets::TweenInfo>(tweens);
    f.board.StartPuzzle(puzzle);
    auto cells = f.board.pool->Cells();
    std::vector<Vector2Int> blanks;
    for (const auto& h : puzzle.holders)
        if (!h.isFixed) blanks.push_back(h.coordinate);
    auto* transporter = f.board.transporter.Get();
    for (int i = 0; i < 20; ++i) {
        f.board.pool->Remove(cells[static_cast<std::size_t>(i)]);
        transporter->StartRoutine(transporter->AddTo(cells[static_cast<std::size_t>(i)],
                                                     blanks[static_cast<std::size_t>(i)], ICellTransporter::AddConfig{}));
    }
    for (auto _ : state) f.engine->Step(1.0f / 60.0f);
    state.counters["inFlight"] = static_cast<double>(transporter->MovingCount());
}
BENCHMARK(BM_FrameWith20CellsInFlight)->Unit(benchmark::kMicrosecond);

} // namespace
