// Speed of the puzzle core: judging board equations, evaluating longer
// expressions, and loading a full level catalogue.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "platform/Assets.h"
#include "platform/Log.h"
#include "puzzle/Levels.h"
#include "puzzle/SamplePuzzleInfos.h"
#include "puzzle/SimpleEquationCalculator.h"

namespace {

using Members = std::vector<std::string>;

// Equations of the kinds the board fills in, right and wrong, every operator.
std::vector<Members> FiveMemberEquations() {
    std::vector<Members> equations;
    const char* ops[] = {"+", "-", "x", "/"};
    for (int a = 1; a <= 16; ++a) {
        for (int k = 0; k < 4; ++k) {
            // The second operand stays within 1 to 12, so the division below never meets zero. For
            // a = 1 and k = 0 it is 1 + 7 % 12 = 8.
            int b = 1 + (a * 7 + k) % 12;
            // Subtraction may go negative (1 - 9 gives -8), and integer division drops the
            // remainder (1 / 11 gives 0).
            int c = k == 0 ? a + b : k == 1 ? a - b : k == 2 ? a * b : a / b;
            // Raises the result by one when a is 5, 10 or 15, spoiling 12 of the 64 equations: 5 +
            // 12 is listed as 18.
            if (a % 5 == 0) ++c;
            equations.push_back({std::to_string(a), ops[k], std::to_string(b), "=", std::to_string(c)});
        }
    }
    return equations;
}

std::vector<Members> SevenMemberExpressions() {
    std::vector<Members> expressions;
    const char* ops[] = {"+", "-", "x", "/"};
    // The three operator indices are the base-4 digits of i, so 64 rows cover each operator triple
    // exactly once. Row 27 has digits 3, 2, 1 and reads 30 / 1 x 8 - 3. No operand is below 1.
    for (int i = 0; i < 64; ++i)
        expressions.push_back({std::to_string(3 + i), ops[i % 4], std::to_string(1 + i % 9), ops[(i / 4) % 4],
                               std::to_string(2 + i % 7), ops[(i / 16) % 4], std::to_string(1 + i % 5)});
    return expressions;
}

void BM_IsRightFiveMembers(benchmark::State& state) {
    auto equations = FiveMemberEquations();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SimpleEquationCalculator::IsRight(equations[i]));
        // Cycling through the list averages the cost over all operators; comparing and resetting
        // avoids a division inside the timed loop.
        if (++i == equations.size()) i = 0;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_IsRightFiveMembers);

void BM_CalculateSevenMembers(benchmark::State& state) {
    auto expressions = SevenMemberExpressions();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SimpleEquationCalculator::Calculate(expressions[i]));
        if (++i == expressions.size()) i = 0;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_CalculateSevenMembers);

// The same evaluation through the expression tree, for comparison.
void BM_CalculateSevenMembersByTree(benchmark::State& state) {
    auto expressions = SevenMemberExpressions();
    std::size_t i = 0;
    for (auto _ : state) {
        // Nodes are built anew in each pass, so the time covers reading the strings as well as
        // reducing the tree, which keeps it comparable with Calculate on the same input.
        auto [nodes, operators] = SimpleEquationCalculator::ToNodesAndOperators(expressions[i]);
        benchmark::DoNotOptimize(SimpleEquationCalculator::Reduce(nodes, operators)->Result());
        if (++i == expressions.size()) i = 0;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_CalculateSevenMembersByTree);

// Reads, parses and checks a catalogue file the way the game does at start.
void LoadCatalogue(benchmark::State& state, const std::filesystem::path& dataDir) {
    platform::Log::SetEchoToStderr(false);
    platform::Assets::SetDataDir(dataDir);
    std::size_t count = 0;
    for (auto _ : state) {
        // Without this, later passes could be served from the cache instead of reading the file
        // again.
        platform::Assets::ClearCache();
        count = Game::Levels::Default()->size();
        benchmark::DoNotOptimize(count);
    }
    state.counters["levels"] = static_cast<double>(count);
    // Leaves nothing of this catalogue cached for the next benchmark, which may use another
    // directory.
    platform::Assets::ClearCache();
}

void BM_LoadGeneratedCatalogue(benchmark::State& state) {
    // The process id keeps two runs at the same time from sharing a directory. The library may
    // call this function several times while choosing an iteration count, so each call creates and
    // removes its own files.
    auto dir = std::filesystem::temp_directory_path() / ("sumweave-bench-levels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<Game::Level> generated;
    const auto& samples = Game::SamplePuzzleInfos::Infos();
    // Alternates two samples, level 1 taking index 1 and level 2 index 0, so the sample list needs
    // at least two entries.
    for (int number = 1; number <= 1000; ++number)
        generated.push_back(Game::Level{samples[static_cast<std::size_t>(number % 2)], number});
    Game::Levels(generated).WriteToFile(dir / "Levels.json");
    LoadCatalogue(state, dir);
    // Must wait until LoadCatalogue returns, since every timed pass reads from this directory.
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadGeneratedCatalogue)->Unit(benchmark::kMillisecond);

void BM_LoadShippedCatalogue(benchmark::State& state) {
    LoadCatalogue(state, std::filesystem::path(SUMWEAVE_SOURCE_DIR) / "data");
}
BENCHMARK(BM_LoadShippedCatalogue)->Unit(benchmark::kMillisecond);

// The shipped catalogue's text already in memory, as the level tool reads it:
// the reader and the checks without the file.
void BM_ReadShippedCatalogueText(benchmark::State& state) {
    platform::Log::SetEchoToStderr(false);
    // Binary mode keeps the bytes as stored, so the text's length is the file's size for the
    // throughput below.
    std::ifstream in(std::filesystem::path(SUMWEAVE_SOURCE_DIR) / "data" / "Levels.json", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::size_t count = 0;
    for (auto _ : state) {
        count = Game::Levels::FromText(text, "Levels.json").size();
        benchmark::DoNotOptimize(count);
    }
    state.counters["levels"] = static_cast<double>(count);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadShippedCatalogueText)->Unit(benchmark::kMillisecond);

} // namespace
