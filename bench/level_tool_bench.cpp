// The level tool against the maker it drives. `generate` with one job makes
// each level, checks that its layout is new to the run and writes its line to
// the file as it goes; its time a level is set beside the maker making the
// same number of levels of new layouts in process (the goal: within 1.5
// times), and its peak memory, measured in a child process, beside the same
// run with four times the levels (the goal: flat in --count).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "generator/LevelMaker.h"
#include "generator/LevelTool.h"
#include "generator/PuzzleConversion.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {

struct Recipe {
    const char* size;
    int equations;
    bool dense;
};
// The shapes the tool is timed on: a plain 9x9 board with 10 equations and a dense 15x15 with 40.
constexpr Recipe PLAIN{"9x9", 10, false};
constexpr Recipe DENSE{"15x15", 40, true};

std::vector<std::string> GenerateArgs(const Recipe& r, int count, const std::string& out) {
    std::vector<std::string> args{"generate",      "--size",   r.size,        "--equations",
                                  std::to_string(r.equations), "--blanks", std::to_string(r.equations),
                                  "--max-value",   "99",       "--weights",   "+:0.5,-:0.5,x:0.5,/:0.5",
                                  "--unique",      "--cover",  "--no-trivial", "--count",
                                  std::to_string(count),       "--jobs",   "1",
                                  "--seed",        "7",        "--out",       out};
    if (r.dense) args.push_back("--dense");
    return args;
}

// Processor time of this process: the machine may be shared, and waiting is not the tool's cost.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string Scratch(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("sumweave-bench-") + std::to_string(::getpid()) + "-" + name))
        .string();
}

// The maker alone: one maker, one level a call, seeded level by level as the
// tool seeds them; with `newLayouts` a level whose layout came out before is
// made again, as the tool does (a run of many levels fills the board's layouts,
// so the later levels take more makes each).
void MakerInProcess(benchmark::State& state, const Recipe& r, bool newLayouts) {
    platform::LogCapture quiet;
    Game::LevelRecipe recipe;
    int w = 0, h = 0;
    std::sscanf(r.size, "%dx%d", &w, &h);
    recipe.size = {w, h};
    recipe.equations = r.equations;
    recipe.blanks = r.equations;
    recipe.maxValue = 99;
    recipe.unique = recipe.cover = recipe.noTrivial = true;
    recipe.dense = r.dense;
    Game::LevelMaker maker(recipe);
    const int levels = static_cast<int>(state.range(0));
    double seconds = 0;
    double makes = 0;
    for (auto _ : state) {
        std::set<std::string> layouts;
        std::uint64_t seed = 0;
        const double start = CpuSeconds();
        for (int i = 0; i < levels; ++i) {
            for (;;) {
                platform::Random::Seed(++seed);
                auto level = maker.Make();
                ++makes;
                if (!newLayouts || !level || layouts.insert(Game::Algorithm::LayoutKey(*level)).second) break;
            }
        }
        seconds += CpuSeconds() - start;
    }
    const double made = static_cast<double>(state.iterations()) * levels;
    state.counters["per_level_us"] = seconds * 1e6 / made;
    state.counters["makes_per_level"] = makes / made;
}

// The tool's whole generate run, in process.
void ToolGenerate(benchmark::State& state, const Recipe& r) {
    const int levels = static_cast<int>(state.range(0));
    const std::string out = Scratch("levels.json");
    double seconds = 0;
    for (auto _ : state) {
        std::ostringstream quiet, progress;
        const double start = CpuSeconds();
        int code = Game::LevelTool::Run(GenerateArgs(r, levels, out), quiet, progress);
        seconds += CpuSeconds() - start;
        if (code != Game::LevelTool::OK) {
            state.SkipWithError(progress.str().c_str());
            break;
        }
    }
    std::filesystem::remove(out);
    state.counters["per_level_us"] = seconds * 1e6 / (static_cast<double>(state.iterations()) * levels);
}

// Peak memory of a generate run of its own, in a child so earlier runs do not count.
void ToolPeakMemory(benchmark::State& state, const Recipe& r) {
    const int levels = static_cast<int>(state.range(0));
    const std::string out = Scratch("peak.json");
    long peakKb = 0;
    for (auto _ : state) {
        pid_t pid = fork();
        if (pid == 0) {
            std::ostringstream quiet;
            _exit(Game::LevelTool::Run(GenerateArgs(r, levels, out), quiet, quiet));
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != Game::LevelTool::OK) {
            state.SkipWithError("the generate run failed");
            break;
        }
        peakKb = usage.ru_maxrss;
    }
    std::filesystem::remove(out);
    state.counters["peak_kb"] = static_cast<double>(peakKb);
}

void BM_MakerInProcess9x9With10(benchmark::State& state) { MakerInProcess(state, PLAIN, false); }
void BM_MakerInProcessNewLayouts9x9With10(benchmark::State& state) { MakerInProcess(state, PLAIN, true); }
void BM_ToolGenerate9x9With10(benchmark::State& state) { ToolGenerate(state, PLAIN); }
void BM_ToolPeakMemory9x9With10(benchmark::State& state) { ToolPeakMemory(state, PLAIN); }
void BM_MakerInProcess15x15With40Dense(benchmark::State& state) { MakerInProcess(state, DENSE, true); }
void BM_ToolGenerate15x15With40Dense(benchmark::State& state) { ToolGenerate(state, DENSE); }
void BM_ToolPeakMemory15x15With40Dense(benchmark::State& state) { ToolPeakMemory(state, DENSE); }

} // namespace

BENCHMARK(BM_MakerInProcess9x9With10)->Arg(2500)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MakerInProcessNewLayouts9x9With10)->Arg(250)->Arg(2500)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ToolGenerate9x9With10)->Arg(250)->Arg(2500)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ToolPeakMemory9x9With10)->Arg(625)->Arg(2500)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MakerInProcess15x15With40Dense)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ToolGenerate15x15With40Dense)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ToolPeakMemory15x15With40Dense)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);
