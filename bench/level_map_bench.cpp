// The level map with a catalogue of 1,200 levels: building it and showing its
// first frame, and a frame of steady scrolling (the tiles of the rows coming
// into view re-labelled, the scene walked for drawing into a recording
// target). Both stay far below a millisecond because only the rows in view
// have tiles, whatever the size of the catalogue.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RecordingRenderTarget.h"
#include "platform/ui/SceneRenderer.h"
#include "presets/PresetServer.h"
#include "progress/LevelMapPanel.h"
#include "state/PrefManager.h"

using namespace platform;
using Game::Progress::LevelMapPanel;

namespace {

constexpr int LEVELS = 1200;

struct Fixture {
    Fixture() {
        Log::SetEchoToStderr(false);
        Prefs::Install(std::make_unique<MemoryPreferenceStore>());
        Assets::SetDataDir(std::string(SUMWEAVE_SOURCE_DIR) + "/data");
        Tovak::Presets::PresetServer::ResetAll();
        // Some progress, so the three tile looks all show.
        Game::PrefManager::SetInt("CompletedLevel", 400);
        engine = std::make_unique<Engine>();
        engine->SetRenderHook([this] {
            target.Clear(Color{0, 0, 0, 1});
            SceneRenderer::Render(*engine, target);
        });
        Engine::ConstructionScope scope(*engine);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>()->SetPixelsPerUnit(100);
    }
    ~Fixture() {
        engine.reset();
        Prefs::Install(nullptr);
    }
    LevelMapPanel* Build() {
        LevelMapPanel* map;
        {
            Engine::ConstructionScope scope(*engine);
            map = LevelMapPanel::Build(canvas);
        }
        map->SetLevelCount(LEVELS);
        map->Show(false);
        return map;
    }
    RecordingRenderTarget target;
    std::unique_ptr<Engine> engine;
    GameObject* canvas = nullptr;
};

void BM_MapBuildAndFirstFrame(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        LevelMapPanel* map = f.Build();
        f.engine->Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(map->Tiles().size());
        state.PauseTiming();
        Destroy(map->GetGameObject());
        f.engine->Step(1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.counters["levels"] = LEVELS;
}
BENCHMARK(BM_MapBuildAndFirstFrame)->Unit(benchmark::kMicrosecond);

void BM_MapScrollFrame(benchmark::State& state) {
    Fixture f;
    LevelMapPanel* map = f.Build();
    f.engine->Step(1.0f / 60.0f);
    float offset = 0;
    // A brisk fling: most frames bring a new row into view.
    const float step = LevelMapPanel::PITCH * 0.75f;
    for (auto _ : state) {
        offset += step;
        if (offset > map->MaxOffset()) offset = 0;
        map->SetOffset(offset);
        f.engine->Step(1.0f / 60.0f);
    }
    state.counters["tiles"] = static_cast<double>(map->Tiles().size());
}
BENCHMARK(BM_MapScrollFrame)->Unit(benchmark::kMicrosecond);

} // namespace
