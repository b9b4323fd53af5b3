#pragma once
// Keeps the picture of the last frame in a texture and draws into it only
// where the new frame differs. Each frame's drawing calls are recorded first
// (DrawList): a frame whose calls are the same as the last one's draws
// nothing, and one that differs in a few calls redraws only the rectangles
// those calls touched, before and after, replaying there every call that
// reaches them, in order, over the cleared background. The calls are matched
// as a longest common run, so a cell moved in the drawing order costs its
// own area. A change to the clips or the background, a new output size, or
// the texture's loss redraws the whole picture.
#include <SDL.h>

#include <cstddef>
#include <vector>

#include "platform/sdl/Letterbox.h"
#include "platform/ui/DrawList.h"

namespace platform {

class Engine;
class SdlRenderTarget;

class SdlFramePresenter {
public:
    enum class Drawn { Nothing, Part, Whole };

    SdlFramePresenter(SDL_Renderer* renderer, SdlRenderTarget& target);
    ~SdlFramePresenter();
    SdlFramePresenter(const SdlFramePresenter&) = delete;
    SdlFramePresenter& operator=(const SdlFramePresenter&) = delete;

    // Brings the kept picture up to the engine's scene drawn into `letterbox`.
    Drawn Draw(Engine& engine, const Letterbox& letterbox);
    // The same for calls already recorded.
    Drawn Draw(const DrawList& calls, const Letterbox& letterbox);
    // Copies the kept picture to the renderer's output.
    void Show();
    // The next Draw draws the whole picture (the texture's content was lost).
    void Invalidate() { _whole = true; }

    // Output pixels drawn by the last Draw.
    std::size_t PixelsDrawn() const { return _pixelsDrawn; }

private:
    bool EnsureTexture();
    void Measure(const DrawList& calls, std::size_t i, std::vector<SDL_Rect>& bounds);
    void Redraw(const DrawList& calls, const std::vector<SDL_Rect>& bounds, const SDL_Rect* area, const Letterbox& letterbox);

    SDL_Renderer* _renderer;
    SdlRenderTarget& _target;
    SDL_Texture* _texture = nullptr;
    int _width = 0;
    int _height = 0;
    bool _whole = true;
    Letterbox _letterbox;
    DrawList _recorded;
    DrawList _last;
    std::vector<SDL_Rect> _lastBounds;  // output pixels each of _last's calls touches
    std::vector<SDL_Rect> _bounds;
    std::vector<std::uint16_t> _table;
    std::size_t _pixelsDrawn = 0;
};

} // namespace platform
