#pragma once
// The desktop backend: one resizable portrait window with the canvas scaled
// to fit (letterboxed, high-DPI aware), drawn with a hardware renderer where
// there is a graphics card, and otherwise (no OpenGL, or OpenGL that is a
// software rasteriser, which costs ten times the processor for the same
// frame) by SDL's software renderer straight into the window's framebuffer, at the engine's target
// frame rate (vsync, and a limiter where vsync does not
// hold the frame back). Mouse, touch and keyboard feed the engine's input;
// sound goes through SDL_mixer; text is measured in the real fonts. Only
// what changed since the last frame is drawn (SdlFramePresenter), and a
// frame in which nothing changed is not presented at all.
// Screenshots draw the whole canvas offscreen, so they look the same in a
// window and headless.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlInput.h"

namespace platform {

class HeadlessBackend;
class OffscreenRenderer;
class SdlFonts;
class SdlFramePresenter;
class SdlRenderTarget;

class SdlBackend : public Backend {
public:
    enum class Renderer { Auto, Hardware, Software };
    SdlBackend(int windowWidth = 540, int windowHeight = 960, Renderer renderer = Renderer::Auto);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool Open(std::string& error) override;
    void Attach(Engine& engine) override;
    bool PollEvents(Engine& engine) override;
    float NextFrameDelta() override;
    void Present(Engine& engine) override;
    bool PictureChanged() const override { return _pictureChanged; }
    void WaitForEvents(double seconds) override;
    bool Screenshot(Engine& engine, const std::string& file, std::string& error) override;
    const char* Name() const override { return "desktop"; }

    // Gives a headless run screenshots drawn offscreen.
    static void LendOffscreenScreenshots(HeadlessBackend& backend);

    SDL_Window* Window() const { return _window; }
    // The canvas's place in the window now.
    Letterbox CurrentLetterbox() const;
    Vector2Int WindowSize() const;

    // Whether an OpenGL renderer string names a software rasteriser.
    static bool IsSoftwareRasteriser(const std::string& glRenderer);

private:
    bool CreateRenderer(std::string& why);
    int _width;
    int _height;
    Renderer _choice;
    bool _videoStarted = false;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::shared_ptr<SdlFonts> _fonts;
    std::unique_ptr<SdlRenderTarget> _target;
    std::unique_ptr<SdlFramePresenter> _presenter;
    std::unique_ptr<OffscreenRenderer> _offscreen;
    bool _showAgain = false;  // the window lost its picture: present the kept one
    SdlInput _input;
    std::uint64_t _lastDelta = 0;
    std::uint64_t _lastPresent = 0;
    bool _pictureChanged = true;
    double _waited = 0;  // the longest wait since the last frame's delta
};

} // namespace platform
