/*
 * Renders an engine's scene into a surface in memory with SDL's software renderer, for reading
 * pixels or saving a PNG. With supersampling the scene is drawn on a larger surface and averaged
 * down into the picture. Drawing goes between Begin and Finish, and Pixel and SavePng read the
 * picture, so they need Finish first; Render runs the whole sequence. If construction fails,
 * `_target` stays null, the reason is kept in `_error` and rendering does nothing.
 */
#include "platform/sdl/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>

#include "platform/ui/SceneRenderer.h"

namespace platform {

OffscreenRenderer::OffscreenRenderer(int width, int height, int supersample)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _supersample(std::clamp(supersample, 1, 4)),
      _letterbox(Letterbox::Fit(_width, _height)) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGB888);
    // Without supersampling both pointers name one surface, which is why Finish skips the
    // averaging and the destructor compares them before freeing.
    _drawn = _supersample == 1 ? _surface
                               : SDL_CreateRGBSurfaceWithFormat(0, _width * _supersample, _height * _supersample, 32,
                                                                SDL_PIXELFORMAT_RGB888);
    if (!_surface || !_drawn) {
        _error = std::string("cannot make a picture in memory: ") + SDL_GetError();
        return;
    }
    _renderer = SDL_CreateSoftwareRenderer(_drawn);
    if (!_renderer) {
        _error = std::string("cannot start the software renderer: ") + SDL_GetError();
        return;
    }
    _target = std::make_unique<SdlRenderTarget>(_renderer);
}

OffscreenRenderer::~OffscreenRenderer() {
    // Teardown runs against the order of creation: the target uses the renderer, and the renderer
    // draws into the surface.
    _target.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_drawn && _drawn != _surface) SDL_FreeSurface(_drawn);
    if (_surface) SDL_FreeSurface(_surface);
}

void OffscreenRenderer::Begin() {
    if (!_target) return;
    _target->BeginFrame(Letterbox::Fit(_width * _supersample, _height * _supersample));
}

void OffscreenRenderer::Finish() {
    if (!_renderer) return;
    // SDL may queue draw commands, so the surface's pixels are complete only after this flush.
    SDL_RenderFlush(_renderer);
    if (_drawn == _surface) return;
    // Each picture pixel is the mean of its block of drawn pixels.
    const int k = _supersample;
    const std::uint32_t count = static_cast<std::uint32_t>(k * k);
    for (int y = 0; y < _height; ++y) {
        // Pitch is in bytes and may exceed the row's pixels, so the row is found with a byte
        // pointer before the cast to 32-bit pixels.
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(_surface->pixels) + y * _surface->pitch);
        for (int x = 0; x < _width; ++x) {
            std::uint32_t r = 0, g = 0, b = 0;
            for (int dy = 0; dy < k; ++dy) {
                const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(_drawn->pixels) +
                                                                         (y * k + dy) * _drawn->pitch) + x * k;
                for (int dx = 0; dx < k; ++dx) {
                    std::uint32_t p = in[dx];
                    r += (p >> 16) & 0xFF;
                    g += (p >> 8) & 0xFF;
                    b += p & 0xFF;
                }
            }
            // Adding half the count rounds to the nearest value: at k = 2, channel values 10, 10,
            // 11 and 11 sum to 42, and (42 + 2) / 4 gives 11.
            out[x] = ((r + count / 2) / count) << 16 | ((g + count / 2) / count) << 8 | ((b + count / 2) / count);
        }
    }
}

void OffscreenRenderer::Render(Engine& engine) {
    if (!_target) return;
    Begin();
    SceneRenderer::Render(engine, *_target);
    Finish();
}

OffscreenRenderer::Rgb OffscreenRenderer::Pixel(int x, int y) const {
    if (!_surface || x < 0 || y < 0 || x >= _width || y >= _height) return {};
    const auto* row = static_cast<const std::uint8_t*>(_surface->pixels) + y * _surface->pitch;
    std::uint32_t value = reinterpret_cast<const std::uint32_t*>(row)[x];
    Rgb out;
    SDL_GetRGB(value, _surface->format, &out.r, &out.g, &out.b);
    return out;
}

bool OffscreenRenderer::SavePng(const std::string& file, std::string& error) const {
    if (!_surface) {
        error = _error;
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(file).parent_path();
    // The error code is not examined here; if the folder could not be made, the write below fails
    // and reports it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (IMG_SavePNG(_surface, file.c_str()) != 0) {
        error = "cannot write " + file + ": " + IMG_GetError();
        return false;
    }
    return true;
}

bool OffscreenRenderer::Screenshot(Engine& engine, const std::string& file, std::string& error) {
    // Render returns silently when there is no target, so the construction error is passed on
    // here.
    if (!Ok()) {
        error = _error;
        return false;
    }
    Render(engine);
    return SavePng(file, error);
}

} // namespace platform
