// Grading with the technique solver: every shipped level read and solved step
// by step, and the late (largest) levels alone, which is what the level maker
// and the daily pay for each board they grade. Counters give the levels
// graded per second and the mean steps beyond singles.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "generator/LevelMaker.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "puzzle/Levels.h"
#include "reasoning/TechniqueSolver.h"

namespace {

const std::vector<Game::Level>& Shipped() {
    static const std::vector<Game::Level> levels = [] {
        std::ifstream in(std::string(SUMWEAVE_SOURCE_DIR) + "/data/Levels.json");
        std::stringstream text;
        text << in.rdbuf();
        return Game::Levels::FromJson(nlohmann::json::parse(text.str()), "Levels.json").All();
    }();
    return levels;
}

void GradeLevels(benchmark::State& state, std::size_t from) {
    const auto& levels = Shipped();
    long graded = 0, harder = 0;
    for (auto _ : state) {
        for (std::size_t i = from; i < levels.size(); ++i) {
            auto grade = Game::Reasoning::GradePuzzle(levels[i].info);
            harder += grade.harderSteps;
            ++graded;
            benchmark::DoNotOptimize(grade);
        }
    }
    state.counters["levels"] = benchmark::Counter(static_cast<double>(graded), benchmark::Counter::kIsRate);
    state.counters["harder_steps"] = graded ? static_cast<double>(harder) / graded : 0.0;
}

void GradeCatalogue(benchmark::State& state) { GradeLevels(state, 0); }
void GradeLastHundred(benchmark::State& state) {
    GradeLevels(state, Shipped().size() > 100 ? Shipped().size() - 100 : 0);
}

// A 9x9 level of ten equations and twelve blanks made over many seeds,
// without a tier (range 0) and aiming at each tier (range 1 + tier): what
// grading adds to the maker's time. The counter is the share of graded
// puzzles that were kept.
void MakeForTier(benchmark::State& state) {
    platform::LogCapture quiet;
    Game::LevelRecipe recipe;
    recipe.size = {9, 9};
    recipe.equations = 10;
    recipe.blanks = 12;
    recipe.maxValue = 60;
    recipe.unique = recipe.cover = recipe.noTrivial = true;
    if (state.range(0) > 0) recipe.tier = static_cast<Game::Reasoning::Tier>(state.range(0) - 1);
    state.SetLabel(recipe.tier ? std::string(Game::Reasoning::TierName(*recipe.tier)) : "no tier");
    Game::LevelMaker maker(recipe);
    int seed = 0;
    long graded = 0, kept = 0;
    for (auto _ : state) {
        platform::Random::Seed(++seed);
        Game::LevelMakerStats stats;
        auto info = maker.Make(&stats);
        graded += stats.graded;
        kept += info && recipe.tier ? 1 : 0;
        benchmark::DoNotOptimize(info);
    }
    state.counters["kept_share"] = graded ? static_cast<double>(kept) / graded : 0.0;
}

BENCHMARK(MakeForTier)->DenseRange(0, Game::Reasoning::TIER_COUNT)->Unit(benchmark::kMillisecond);
BENCHMARK(GradeCatalogue)->Unit(benchmark::kMillisecond);
BENCHMARK(GradeLastHundred)->Unit(benchmark::kMillisecond);

} // namespace
