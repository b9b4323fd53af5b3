// Frame-loop costs: an empty frame, frames with many updating objects, and
// the start-to-finish cost of many one-frame routines.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"

using namespace platform;

namespace {

// The update only bumps a counter, so the measured frame is nearly all the engine's own cost of
// reaching each object.
class Ticker : public Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

// Adds nothing to Component; it is there because routines are started through a component.
class Host : public Component {};

void BM_EmptyFrame(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) engine.Step(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::Create("T")->AddComponent<Ticker>();
    // One step before timing keeps any first-frame work for the new objects out of the figure.
    engine.Step(1.0f / 60.0f);
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The counter is held by reference, so it must outlive every routine; it rises only after the wait
// resumes.
Routine OneFrame(int& finished) {
    co_await NextFrame();
    ++finished;
}

void BM_StartAndFinishOneFrameRoutines(benchmark::State& state) {
    Engine engine;
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    const int count = static_cast<int>(state.range(0));
    int finished = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) host->StartRoutine(OneFrame(finished));
        engine.Step(1.0f / 60.0f);
    }
    // Each iteration's single step must finish its whole batch: with 10000 routines, 3 iterations
    // must leave 30000.
    if (finished != count * static_cast<int>(state.iterations())) state.SkipWithError("routines did not all finish");
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StartAndFinishOneFrameRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
