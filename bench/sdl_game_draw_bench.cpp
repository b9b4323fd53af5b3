// The game-play screen of an 11 x 11 level of the shipped catalogue, drawn as
// the desktop window draws it with SDL's software renderer, at the default
// window size and at the reference canvas's. A busy frame is one in which a
// dragged cell follows the pointer; an idle frame is one in which nothing
// moves. "Whole" draws every frame whole, as the window did before it kept
// its last picture; "Kept" draws through SdlFramePresenter and shows the
// picture in the window. Only the drawing is timed, not the game's step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/Assets.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/GameLoop.h"
#include "platform/Log.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlFramePresenter.h"
#include "platform/sdl/SdlRenderTarget.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "platform/ui/SceneRenderer.h"
#include "platform/ui/TextMeasurer.h"
#include "puzzle/Levels.h"
#include "scenes/GameScenes.h"

using namespace platform;

namespace {

enum Mode { WHOLE_BUSY, KEPT_BUSY, KEPT_IDLE };

// A window surface and the software renderer on it; Present draws the frame
// the engine just ran when asked to, timing it.
class DrawBackend : public Backend {
public:
    DrawBackend(int width, int height) : _width(width), _height(height) {
        _window = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
        _renderer = SDL_CreateSoftwareRenderer(_window);
        _target = std::make_unique<SdlRenderTarget>(_renderer);
        _presenter = std::make_unique<SdlFramePresenter>(_renderer, *_target);
    }
    ~DrawBackend() override {
        _presenter.reset();
        _target.reset();
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_window);
    }
    void Attach(Engine&) override { TextMeasurers::Install(std::make_unique<SdlTextMeasurer>(SdlFonts::Shared())); }
    bool PollEvents(Engine&) override { return true; }
    float NextFrameDelta() override { return 1.0f / 60.0f; }
    bool Screenshot(Engine&, const std::string&, std::string& error) override {
        error = "no screenshots here";
        return false;
    }
    const char* Name() const override { return "bench"; }

    void Present(Engine& engine) override {
        if (!_drawing) return;
        auto start = std::chrono::steady_clock::now();
        Letterbox letterbox = Letterbox::Fit(_width, _height);
        if (_mode == WHOLE_BUSY) {
            _target->BeginFrame(letterbox);
            SceneRenderer::Render(engine, *_target);
        } else if (_presenter->Draw(engine, letterbox) != SdlFramePresenter::Drawn::Nothing) {
            _presenter->Show();
        }
        SDL_RenderFlush(_renderer);
        _seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    void Draw(Mode mode) {
        _mode = mode;
        _drawing = true;
    }
    double Seconds() const { return _seconds; }
    std::size_t PixelsDrawn() const { return _presenter->PixelsDrawn(); }

private:
    int _width, _height;
    SDL_Surface* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlRenderTarget> _target;
    std::unique_ptr<SdlFramePresenter> _presenter;
    Mode _mode = WHOLE_BUSY;
    bool _drawing = false;
    double _seconds = 0;
};

void GamePlayFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const auto mode = static_cast<Mode>(state.range(1));
    const std::filesystem::path source = SUMWEAVE_SOURCE_DIR;
    const auto work = std::filesystem::temp_directory_path() / ("sumweave-draw-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(work);
    Log::SetEchoToStderr(false);

    // The first 11 x 11 level of the catalogue, played as level 1.
    auto shipped = Game::Levels::Load(source / "data" / "Levels.json");
    Game::Level level;
    for (const auto& l : shipped->All())
        if (l.info.gridSize.x == 11) {
            level = l;
            break;
        }
    level.level = 1;
    Game::Levels({level}).WriteToFile(work / "Levels.json");
    // Through the consent question and past the tutorial, then a pool cell held.
    std::ofstream(work / "play.txt") << "wait 1.5\ntap @button(Consent)\nwait 1\ntap @button(Skip tutorial)\nwait 1.5\n"
                                        "press @pool(0)\nframes 2\n";

    RunOptions options;
    options.headless = true;
    options.seed = 7;
    options.dataDir = (source / "data").string();
    options.saveDir = (work / "save").string();
    options.levelsFile = (work / "Levels.json").string();
    options.scriptFile = (work / "play.txt").string();
    DrawBackend backend(width, width * 16 / 9);
    GameLoop loop(options, backend);
    if (!loop.Start(scenes::RegisterGameScenes)) {
        state.SkipWithError("the game did not start");
        return;
    }
    for (int i = 0; i < 2000 && loop.Runner() && !loop.Runner()->Finished(); ++i) loop.Frame();
    Engine& engine = *loop.GetEngine();
    backend.Draw(mode);
    engine.Step(1.0f / 60.0f);

    // The held cell swings over the board, a few canvas pixels a frame.
    int frame = 0;
    std::size_t pixels = 0;
    for (auto _ : state) {
        if (mode != KEPT_IDLE) {
            float t = static_cast<float>(frame++ % 120);
            float x = 300 + 4 * (t < 60 ? t : 120 - t);
            engine.GetInput().QueuePointerMove({x, 900 + 2 * (t < 60 ? t : 120 - t)});
        }
        engine.Step(1.0f / 60.0f);
        state.SetIterationTime(backend.Seconds());
        pixels += backend.PixelsDrawn();
    }
    state.counters["pixels_drawn"] =
        mode == WHOLE_BUSY ? static_cast<double>(width * (width * 16 / 9)) : static_cast<double>(pixels) / state.iterations();
    loop.Finish();
    std::filesystem::remove_all(work);
}
BENCHMARK(GamePlayFrame)
    ->Name("BM_GamePlayFrame")
    ->ArgNames({"width", "mode"})
    ->ArgsProduct({{540, 1080}, {WHOLE_BUSY, KEPT_BUSY, KEPT_IDLE}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
