// The daily puzzle's making time, per weekday (Monday easiest, Sunday
// hardest), over many dates: what the player waits for when the day's
// puzzle opens. Counters give the median and the slowest make of the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "generator/DailyPuzzle.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {

const char* const WEEKDAYS[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

void MakeDaily(benchmark::State& state) {
    platform::LogCapture quiet;
    platform::Assets::SetDataDir(std::string(SUMWEAVE_SOURCE_DIR) + "/data");
    const int weekday = static_cast<int>(state.range(0));
    // Mondays from 2027-03-01 on, moved to the weekday asked for, one week apart.
    int day = platform::Clock::DayOf(2027, 3, 1) + weekday;
    std::vector<double> millis;
    int made = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto puzzle = Game::DailyPuzzle::Make(day);
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        made += puzzle ? 1 : 0;
        benchmark::DoNotOptimize(puzzle);
        day += 7;
    }
    std::sort(millis.begin(), millis.end());
    state.SetLabel(WEEKDAYS[weekday]);
    state.counters["median_ms"] = millis.empty() ? 0 : millis[millis.size() / 2];
    state.counters["max_ms"] = millis.empty() ? 0 : millis.back();
    state.counters["made"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
}
BENCHMARK(MakeDaily)->DenseRange(0, 6)->Iterations(60)->Unit(benchmark::kMillisecond);

} // namespace
