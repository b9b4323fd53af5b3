#pragma once
// Draws scenes into a picture in memory with SDL's software renderer: no
// display, no GPU, no window. Screenshots of every backend come from here
// (the whole reference canvas, 1080 x 1920 by default), and so do the pixel
// tests. The picture is 24-bit RGB, so the same scene gives the same bytes
// wherever it is drawn.
//
// The software renderer places triangle corners on whole pixels only, which
// leaves small curves faceted; the scene is therefore drawn at `supersample`
// times the size and averaged down.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdl/SdlRenderTarget.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace platform {

class Engine;

class OffscreenRenderer {
public:
    struct Rgb {
        std::uint8_t r = 0, g = 0, b = 0;
        bool operator==(const Rgb&) const = default;
    };

    static constexpr int SUPERSAMPLE = 2;

    explicit OffscreenRenderer(int width = 1080, int height = 1920, int supersample = SUPERSAMPLE);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // False with Error() when the picture or its renderer could not be made.
    bool Ok() const { return _target != nullptr; }
    const std::string& Error() const { return _error; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Where the canvas lies in the picture.
    const Letterbox& Layout() const { return _letterbox; }

    // Starts a picture of the canvas letterboxed into it; draw through Target().
    void Begin();
    SdlRenderTarget& Target() { return *_target; }
    // Finishes the drawing so the pixels can be read.
    void Finish();
    // Begin, the whole scene, Finish.
    void Render(Engine& engine);

    Rgb Pixel(int x, int y) const;
    bool SavePng(const std::string& file, std::string& error) const;

    // A PNG of the engine's scene, drawn now.
    bool Screenshot(Engine& engine, const std::string& file, std::string& error);

private:
    int _width;
    int _height;
    int _supersample;
    Letterbox _letterbox;
    SDL_Surface* _surface = nullptr;  // the picture
    SDL_Surface* _drawn = nullptr;    // drawn into; the picture itself without supersampling
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlRenderTarget> _target;
    std::string _error;
};

} // namespace platform
