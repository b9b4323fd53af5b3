// The level editor filling a 30 x 30 board of 200 equations as a designer
// starts it: a job that works a slice of wall time a frame. Counters: the
// longest frame while it ran (the screen must stay live: well under 50 ms),
// the frames it took, and the layout beforehand, which runs in one go.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "generator/editor/EditorScene.h"
#include "generator/editor/LevelGenerator.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/ui/InputField.h"

namespace {

using Clock = std::chrono::steady_clock;
using Game::LevelEditor::LevelGenerator;

double MillisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_EditorFill30x30With200Equations(benchmark::State& state) {
    platform::LogCapture quiet;
    platform::Prefs::Install(std::make_unique<platform::MemoryPreferenceStore>());
    platform::Assets::SetDataDir(std::string(SUMWEAVE_SOURCE_DIR) + "/data");
    double longest = 0;
    double frames = 0;
    double layout = 0;
    double filled = 0;
    std::uint64_t seed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::Random::Seed(++seed);
        auto engine = std::make_unique<platform::Engine>();
        {
            platform::Engine::ConstructionScope scope(*engine);
            Game::LevelEditor::BuildEditorScene();
        }
        engine->Step(1.0f / 60);
        auto* editor = engine->FindObjectOfType<LevelGenerator>();
        editor->XSizeField()->SetText("30");
        editor->YSizeField()->SetText("30");
        editor->EquationCountField()->SetText("200");
        editor->MaxValueField()->SetText("100000");
        auto start = Clock::now();
        editor->Generate();
        layout += MillisSince(start);
        state.ResumeTiming();

        // The first slice runs inside the press, as part of that frame.
        start = Clock::now();
        editor->OnClickGenerateEquation();
        double worst = MillisSince(start);
        int count = 1;
        while (editor->IsEnumeratorRunning()) {
            start = Clock::now();
            engine->Step(1.0f / 60);
            worst = std::max(worst, MillisSince(start));
            ++count;
        }
        longest = std::max(longest, worst);
        frames += count;
        filled += editor->StatusMessage().rfind("Filled", 0) == 0;
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    const double runs = std::max<double>(1, static_cast<double>(state.iterations()));
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames"] = frames / runs;
    state.counters["layout_ms"] = layout / runs;
    state.counters["filled_share"] = filled / runs;
}

} // namespace

BENCHMARK(BM_EditorFill30x30With200Equations)->Unit(benchmark::kMillisecond)->Iterations(5);
