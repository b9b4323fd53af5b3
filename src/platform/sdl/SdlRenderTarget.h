#pragma once
// The drawing interface over an SDL renderer. Canvas pixels are mapped
// through the frame's letterbox to output pixels, and every shape is built as
// triangles in output pixels (SDL_RenderGeometry): rectangles turned and
// filled flat or with a vertical gradient, rounded rectangles and dots with
// edges softened over one output pixel, outline bands, sprites stretched,
// cut or nine-sliced, and text lines from cached textures.
//
// Text is rasterised at the output size, once per line, font, bold and size,
// and drawn from that texture in any colour until it has gone unused for a
// while. Sprite textures are loaded on first use and kept. Textures belong to
// the renderer, so the target must go before it.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "platform/ui/RenderTarget.h"

namespace platform {

class SdlRenderTarget : public IRenderTarget {
public:
    // Text textures unused for this many frames are freed.
    static constexpr std::uint64_t TEXT_KEEP_FRAMES = 120;

    explicit SdlRenderTarget(SDL_Renderer* renderer, std::shared_ptr<SdlFonts> fonts = SdlFonts::Shared());
    ~SdlRenderTarget() override;
    SdlRenderTarget(const SdlRenderTarget&) = delete;
    SdlRenderTarget& operator=(const SdlRenderTarget&) = delete;

    // Starts a frame drawn into `letterbox` of the renderer's output; with
    // `limit`, only that rectangle of output pixels is drawn (clearing too).
    void BeginFrame(const Letterbox& letterbox, const SDL_Rect* limit = nullptr);

    // Between these, calls draw nothing: the rectangle of output pixels they
    // would touch, clips aside, is added up and answered at the end.
    void BeginMeasure();
    SDL_Rect EndMeasure();

    struct Bounds {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool empty = true;
        void Add(float x, float y) {
            if (empty) {
                minX = maxX = x;
                minY = maxY = y;
                empty = false;
                return;
            }
            minX = x < minX ? x : minX;
            maxX = x > maxX ? x : maxX;
            minY = y < minY ? y : minY;
            maxY = y > maxY ? y : maxY;
        }
        SDL_Rect Rect() const;
    };
    const Letterbox& Layout() const { return _letterbox; }
    // The measurer text is laid out with when drawn.
    const ITextMeasurer& Measurer() const { return _measurer; }

    void Clear(Color color) override;
    void FillRect(const PixelBox& box, const Paint& paint) override;
    void FillRoundedRect(const PixelBox& box, float radius, const Paint& paint) override;
    void StrokeRect(const PixelBox& box, float radius, float thickness, Color color) override;
    void DrawSprite(const std::string& sprite, const PixelBox& box, Color tint, const SpriteOptions& options) override;
    void DrawText(const std::string& utf8, const PixelBox& box, const TextStyle& style, Color color) override;
    void FillCircle(Vector2 center, float radius, Color color) override;
    void PushClip(const Rect& canvasRect) override;
    void PopClip() override;

    // Text lines rasterised so far (cache misses) and lines held now.
    std::uint64_t TextRasterised() const { return _textRasterised; }
    std::size_t TextCached() const { return _text.size(); }

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    const Texture* SpriteTexture(const std::string& name);
    const Texture* TextTexture(const SdlFonts::Face& face, int pixelSize, const std::string& line);
    void FillShape(const PixelBox& box, float radius, const Paint& paint);
    void ApplyClip();
    bool Clipped() const;
    void EvictText();

    SDL_Renderer* _renderer;
    bool _snap = false; // the software renderer: whole-pixel positions
    std::shared_ptr<SdlFonts> _fonts;
    SdlTextMeasurer _measurer;
    Letterbox _letterbox = Letterbox::Fit(static_cast<int>(1080), static_cast<int>(1920));
    SDL_Rect _viewport{0, 0, 1080, 1920};
    std::vector<SDL_Rect> _clips;
    bool _limited = false;
    SDL_Rect _limit{0, 0, 0, 0};
    bool _measuring = false;
    Bounds _measured;
    std::unordered_map<std::string, Texture> _sprites; // a null texture: could not be loaded
    std::unordered_map<std::string, Texture> _text;
    std::uint64_t _frame = 0;
    std::uint64_t _textRasterised = 0;
};

} // namespace platform
