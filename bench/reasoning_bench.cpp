// Grading with the technique solver: every shipped level read and solved step
// by step, and the late (largest) levels alone, which is what the level maker
// and the daily pay for each board they grade. Counters give the levels
// graded per second and the mean steps beyond singles.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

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

BENCHMARK(GradeCatalogue)->Unit(benchmark::kMillisecond);
BENCHMARK(GradeLastHundred)->Unit(benchmark::kMillisecond);

} // namespace
