// Generator speed: finished puzzles (layout, fill, blanks, uniqueness proved)
// of several sizes, plain and dense, and the checks the level tool runs over the shipped catalogue.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <vector>

#include "generator/LevelChecks.h"
#include "generator/LevelMaker.h"
#include "generator/PuzzleSolver.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "puzzle/Levels.h"

namespace {

// One finished level per iteration; counters give the median time of one
// level and the share of levels the maker's bounds were enough for.
void MakePuzzle(benchmark::State& state, platform::Vector2Int size, int equations, int blanks, bool dense = false) {
    platform::LogCapture quiet;
    Game::LevelRecipe recipe;
    recipe.size = size;
    recipe.equations = equations;
    recipe.blanks = blanks;
    recipe.maxValue = 99;
    recipe.unique = true;
    recipe.cover = true;
    recipe.noTrivial = true;
    recipe.dense = dense;
    Game::LevelMaker maker(recipe);
    std::vector<double> micros;
    Game::LevelMakerStats work;
    int made = 0;
    std::uint64_t seed = 0;
    for (auto _ : state) {
        platform::Random::Seed(++seed);
        auto start = std::chrono::steady_clock::now();
        auto puzzle = maker.Make(&work);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        made += puzzle.has_value();
        benchmark::DoNotOptimize(puzzle);
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
    state.counters["success_rate"] = micros.empty() ? 0 : double(made) / micros.size();
    // Work per level: layouts laid, fillings run and blank choices tried.
    double levels = micros.empty() ? 1 : double(micros.size());
    state.counters["layouts"] = work.layouts / levels;
    state.counters["fills"] = work.fills / levels;
    state.counters["picks"] = work.picks / levels;
}

void BM_Puzzle7x7With6Equations(benchmark::State& state) { MakePuzzle(state, {7, 7}, 6, 6); }
void BM_Puzzle9x9With10Equations(benchmark::State& state) { MakePuzzle(state, {9, 9}, 10, 10); }
// Dense layouts (`generate --dense`): more equations than the plain layout fits.
void BM_Puzzle9x9With20Equations(benchmark::State& state) { MakePuzzle(state, {9, 9}, 20, 20, true); }
void BM_Puzzle15x15With40Equations(benchmark::State& state) { MakePuzzle(state, {15, 15}, 40, 40, true); }

// Reading, validating and solving every level of data/Levels.json.
void BM_ValidateAndSolveShippedCatalogue(benchmark::State& state) {
    std::ifstream in(std::string(SUMWEAVE_SOURCE_DIR) + "/data/Levels.json");
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str());
    platform::LogCapture quiet;
    std::size_t levels = 0, unique = 0, problems = 0;
    for (auto _ : state) {
        auto catalogue = Game::Levels::FromJson(json, "Levels.json");
        problems = Game::LevelChecks::CheckCatalogue(catalogue.All(), {std::nullopt, true}).size();
        unique = 0;
        for (const auto& level : catalogue) unique += Game::PuzzleSolver::CountSolutions(level.info).ways == 1;
        levels = catalogue.size();
    }
    state.counters["levels"] = static_cast<double>(levels);
    state.counters["unique"] = static_cast<double>(unique);
    state.counters["problems"] = static_cast<double>(problems);
}

void BM_SolveShippedCatalogue(benchmark::State& state) {
    std::ifstream in(std::string(SUMWEAVE_SOURCE_DIR) + "/data/Levels.json");
    std::stringstream text;
    text << in.rdbuf();
    platform::LogCapture quiet;
    auto catalogue = Game::Levels::FromJson(nlohmann::json::parse(text.str()), "Levels.json");
    for (auto _ : state)
        for (const auto& level : catalogue) benchmark::DoNotOptimize(Game::PuzzleSolver::CountSolutions(level.info));
}

} // namespace

BENCHMARK(BM_Puzzle7x7With6Equations)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_Puzzle9x9With10Equations)->Unit(benchmark::kMicrosecond)->Iterations(1000);
BENCHMARK(BM_Puzzle9x9With20Equations)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_Puzzle15x15With40Equations)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_ValidateAndSolveShippedCatalogue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveShippedCatalogue)->Unit(benchmark::kMillisecond);
