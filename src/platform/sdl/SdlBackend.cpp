/*
 * Opens the SDL window, picks the renderer that draws in it, and runs each frame's events, timing
 * and presenting. Open has to succeed before anything reaches the window: it makes the window,
 * then the renderer, then the target and presenter that draw through it, and the destructor takes
 * them down in a fixed order. PollEvents notes in _showAgain that the window needs its picture
 * back, and Present reads and clears that flag. WaitForEvents leaves its wait in _waited for the
 * next NextFrameDelta. Screenshots go through a separate offscreen renderer and do not use the
 * window.
 */
#include "platform/sdl/SdlBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cctype>
#include <cstring>

#include "platform/Clipboard.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/media/AudioDevice.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlFramePresenter.h"
#include "platform/sdl/SdlRenderTarget.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "platform/ui/SceneRenderer.h"

namespace platform {

namespace {
// In seconds: the longest step a frame may report when no wait came before it.
constexpr float MAX_FRAME_DELTA = 0.1f;

// Performance counter ticks to seconds; callers pass the difference of two readings.
double Seconds(std::uint64_t ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

const char* const NO_DISPLAY_HINT = "; run with --headless to play without a window";
} // namespace

// Only stores the choices; Open does the work that can fail. A size of zero or less becomes 1.
SdlBackend::SdlBackend(int windowWidth, int windowHeight, Renderer renderer)
    : _width(std::max(windowWidth, 1)), _height(std::max(windowHeight, 1)), _choice(renderer) {}

// Looks for known names anywhere in the string, ignoring case, so "Mesa LLVMpipe" matches
// "llvmpipe". An empty string matches nothing and counts as hardware.
bool SdlBackend::IsSoftwareRasteriser(const std::string& glRenderer) {
    std::string name;
    // The cast to unsigned char matters: tolower is undefined for the negative values a plain char
    // can hold.
    for (char c : glRenderer) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "software renderer"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

namespace {
// The OpenGL context SDL's renderer just made current: whose rasteriser draws.
std::string GlRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    // Looked up at run time, so nothing here links against OpenGL; a missing function or a null
    // name ends as an empty string.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}
} // namespace

// Tries the hardware renderer first unless software was asked for, then falls back to software.
// `why` collects the reason hardware was not used, which Open puts in its log line or its error.
bool SdlBackend::CreateRenderer(std::string& why) {
    if (_choice != Renderer::Software) {
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!_renderer) {
            why = std::string("no hardware renderer: ") + SDL_GetError();
        } else if (_choice == Renderer::Auto) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(_renderer, &info);
            std::string driver = info.name ? info.name : "";
            // The prefix test takes in "opengl" and also "opengles2". Other drivers leave the
            // string empty, so they pass the next test and are kept.
            std::string gl = driver.rfind("opengl", 0) == 0 ? GlRendererName() : "";
            if (!IsSoftwareRasteriser(gl)) return true;
            why = "OpenGL is " + gl + ", a software rasteriser";
            // A window can have only one renderer, so this one must go before the software one is
            // created.
            SDL_DestroyRenderer(_renderer);
            _renderer = nullptr;
        } else {
            return true;
        }
    } else {
        why = "--renderer software";
    }
    // Hardware chosen explicitly never falls back; `why` already holds SDL's error.
    if (_choice == Renderer::Hardware) return false;
    // Straight into the window's framebuffer: SDL would otherwise bring the
    // picture to the window through an OpenGL texture, the slow path again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    return _renderer != nullptr;
}

// The order matters: the presenter refers to the target and the renderer, and the target draws
// through the renderer, so both go before it, and the renderer goes before its window. The video
// subsystem is quit last, and only if Open started it.
SdlBackend::~SdlBackend() {
    _presenter.reset();
    _offscreen.reset();
    _target.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    _fonts.reset();
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::Open(std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Keeps SDL from turning mouse clicks into finger events too, which SdlInput would take as a
    // second press.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
#ifdef __linux__
    // Without X or Wayland SDL tries every other driver, printing as it goes,
    // and ends on one that shows nothing.
    auto unset = [](const char* name) { const char* v = std::getenv(name); return !v || !*v; };
    if (unset("SDL_VIDEODRIVER") && unset("DISPLAY") && unset("WAYLAND_DISPLAY")) {
        error = "no display available" + std::string(NO_DISPLAY_HINT);
        return false;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display available (") + SDL_GetError() + ")" + NO_DISPLAY_HINT;
        return false;
    }
    // Set before the checks below, so the destructor shuts video down even when Open fails after
    // this point.
    _videoStarted = true;
    // With no display SDL falls back to drivers that show nothing; only a
    // run that asked for one of them (tests) gets it.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !std::getenv("SDL_VIDEODRIVER")) {
        error = "no display available" + std::string(NO_DISPLAY_HINT);
        return false;
    }

    _window = SDL_CreateWindow("Sumweave", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _width, _height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")" + NO_DISPLAY_HINT;
        return false;
    }
    // An eighth of the 1080 x 1920 canvas each way, so the smallest window keeps its proportions.
    SDL_SetWindowMinimumSize(_window, 135, 240);

    std::string why;
    if (!CreateRenderer(why)) {
        error = std::string("cannot draw in the window (") + (why.empty() ? SDL_GetError() : why) + ")";
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer, &info);
    // Asked of the renderer itself, since under Auto the choice does not tell which kind was made.
    const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    Log::Info(std::string("Window ") + std::to_string(_width) + "x" + std::to_string(_height) + ", renderer " +
              (info.name ? info.name : "?") + (software ? " (the window's framebuffer" : "") +
              (software && !why.empty() ? "; " + why : "") + (software ? ")" : "") +
              ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ", no vsync"));

    _fonts = SdlFonts::Shared();
    _target = std::make_unique<SdlRenderTarget>(_renderer, _fonts);
    _presenter = std::make_unique<SdlFramePresenter>(_renderer, *_target);
    SDL_StartTextInput();
    // Both clocks start after the setup, so the first frame's delta leaves out the time spent
    // opening the window.
    _lastDelta = _lastPresent = SDL_GetPerformanceCounter();
    return true;
}

// Falls back to the shared fonts when Open has not set _fonts. The clipboard callback turns SDL's
// 0 for success into true.
void SdlBackend::Attach(Engine&) {
    TextMeasurers::Install(std::make_unique<SdlTextMeasurer>(_fonts ? _fonts : SdlFonts::Shared()));
    if (auto device = SdlAudioDevice::Create()) AudioDevice::Install(std::move(device));
    Clipboard::Install([](const std::string& utf8) { return SDL_SetClipboardText(utf8.c_str()) == 0; });
}

Vector2Int SdlBackend::WindowSize() const {
    int w = _width, h = _height;
    if (_window) SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

// Uses output pixels, where WindowSize uses window points: a 540 x 960 window on a double-density
// screen has a 1080 x 1920 output and so a scale of 1.
Letterbox SdlBackend::CurrentLetterbox() const {
    int w = _width, h = _height;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return Letterbox::Fit(w, h);
}

// Drains the whole queue even after a quit event, then returns false. The letterbox and window
// size are read once and serve every event of the batch.
bool SdlBackend::PollEvents(Engine& engine) {
    Letterbox letterbox = CurrentLetterbox();
    Vector2Int window = WindowSize();
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT &&
            (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
             event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            _showAgain = true;
        // The kept picture itself is lost here, so presenting it again would not do; the next Draw
        // has to redraw it whole.
        if ((event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) && _presenter)
            _presenter->Invalidate();
        if (!_input.Feed(event, letterbox, window, engine.GetInput())) open = false;
    }
    // The events' own stamps are on SDL's millisecond clock.
    engine.GetInput().SetDeviceNow(SDL_GetTicks() / 1000.0);
    return open;
}

float SdlBackend::NextFrameDelta() {
    std::uint64_t now = SDL_GetPerformanceCounter();
    float delta = static_cast<float>(Seconds(now - _lastDelta));
    _lastDelta = now;
    // A stall (a dragged window, a breakpoint) is not played out as one long
    // frame; a wait for events is: the game's timers were counted to it.
    float longest = MAX_FRAME_DELTA + static_cast<float>(_waited);
    _waited = 0;
    return std::clamp(delta, 0.0f, longest);
}

void SdlBackend::WaitForEvents(double seconds) {
    _waited = seconds;
    // The null pointer leaves the event in the queue for PollEvents. Rounding up makes a 0.4 ms
    // wait 1 ms; rounded down it would be 0 and return at once.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000.0)));
}

void SdlBackend::Present(Engine& engine) {
    if (!_renderer) return;
    // Draw stands left of the || so that it runs in every case; with _showAgain first, a frame
    // could skip bringing the kept picture up to date.
    _pictureChanged = _presenter->Draw(engine, CurrentLetterbox()) != SdlFramePresenter::Drawn::Nothing || _showAgain;
    if (_pictureChanged) {
        _presenter->Show();
        SDL_RenderPresent(_renderer);
        _showAgain = false;
    }

    int fps = engine.TargetFrameRate() > 0 ? engine.TargetFrameRate() : 60;
    double period = 1.0 / fps;
    double spent = Seconds(SDL_GetPerformanceCounter() - _lastPresent);
    // At 60 frames a second the period is about 16.7 ms; if 10 ms are spent, the 6.7 ms left are
    // cut to a delay of 6. Where vsync already used up the period there is no delay.
    if (spent < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
    _lastPresent = SDL_GetPerformanceCounter();
}

bool SdlBackend::Screenshot(Engine& engine, const std::string& file, std::string& error) {
    // Made at the first screenshot and kept for later ones.
    if (!_offscreen) _offscreen = std::make_unique<OffscreenRenderer>();
    return _offscreen->Screenshot(engine, file, error);
}

void SdlBackend::LendOffscreenScreenshots(HeadlessBackend& backend) {
    // The shared pointer lets the callback be copied while all copies use one renderer, created at
    // the first screenshot.
    auto offscreen = std::make_shared<std::unique_ptr<OffscreenRenderer>>();
    backend.SetScreenshotRenderer([offscreen](Engine& engine, const std::string& file, std::string& error) {
        if (!*offscreen) *offscreen = std::make_unique<OffscreenRenderer>();
        return (*offscreen)->Screenshot(engine, file, error);
    });
    // Labels fit their boxes by the glyphs the screenshots will have.
    backend.SetAttach([](Engine&) {
        // Without fonts the measurer already installed stays.
        if (auto fonts = SdlFonts::Shared()) TextMeasurers::Install(std::make_unique<SdlTextMeasurer>(fonts));
    });
}

} // namespace platform
