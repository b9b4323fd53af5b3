// Drawing costs of the desktop backend with the software renderer, offscreen
// at the default window size: a busy frame of images and labels, and a label
// drawn again from the text cache.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

GameObject* Place(const std::string& name, GameObject* parent, Vector2 center, Vector2 size) {
    auto* go = GameObject::Create(name, parent);
    go->Transform()->Place({0, 1}, size, {center.x, -center.y});
    return go;
}

// 500 images (every other one rounded) and 200 labels over the canvas.
void BuildBusyScene() {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 500; ++i) {
        auto* image = Place("Image", canvas, {60.0f + (i % 20) * 50, 60.0f + (i / 20) * 70}, {44, 60})->AddComponent<Image>();
        image->SetColor({(i % 7) / 7.0f, (i % 5) / 5.0f, 0.6f, i % 3 ? 1.0f : 0.6f});
        if (i % 2) image->SetRoundedRectangle(12);
    }
    for (int i = 0; i < 200; ++i) {
        auto* label = Place("Label", canvas, {140.0f + (i % 4) * 270, 80.0f + (i / 4) * 36}, {260, 34})->AddComponent<Text>();
        label->SetText("Level " + std::to_string(i + 1));
        label->SetFontSize(28);
        label->SetAlignment(TextAnchor::MiddleCenter);
    }
}

void BM_Frame500Images200Labels(benchmark::State& state) {
    Assets::SetDataDir(std::string(SUMWEAVE_SOURCE_DIR) + "/data");
    Engine engine;
    BuildBusyScene();
    engine.Step(1.0f / 60.0f);
    // The argument is the supersampling: 1 is the bare software renderer at
    // the window's size, 2 what screenshots and pixel tests draw.
    OffscreenRenderer picture(540, 960, static_cast<int>(state.range(0)));
    picture.Render(engine);
    for (auto _ : state) picture.Render(engine);
    state.counters["rasterised"] = static_cast<double>(picture.Target().TextRasterised());
}
BENCHMARK(BM_Frame500Images200Labels)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_TextCacheHit(benchmark::State& state) {
    OffscreenRenderer picture(540, 960, 1);
    picture.Begin();
    TextStyle style;
    style.size = 48;
    style.alignment = TextAnchor::MiddleCenter;
    const PixelBox box{{540, 960}, {600, 100}, 0};
    picture.Target().DrawText("Level 123", box, style, Color::White());
    std::int64_t drawn = 0;
    for (auto _ : state) {
        picture.Target().DrawText("Level 123", box, style, Color::White());
        // Queued quads are drawn now and then, outside the timing.
        if (++drawn % 1024 == 0) {
            state.PauseTiming();
            picture.Finish();
            state.ResumeTiming();
        }
    }
    picture.Finish();
    state.counters["rasterised"] = static_cast<double>(picture.Target().TextRasterised());
}
BENCHMARK(BM_TextCacheHit)->Unit(benchmark::kMicrosecond);

} // namespace
