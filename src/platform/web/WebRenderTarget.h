#pragma once
// The drawing interface over the page's canvas (Canvas 2D, called through
// EM_JS). Every call is made in canvas pixels: the frame's transform maps the
// 1080 x 1920 canvas into its letterbox on the element's backing store, which
// has the element's size in device pixels, so shapes and text are drawn at
// the screen's own resolution. Boxes are turned with the context's rotation;
// fills are paths (rounded with arcs) filled flat or with a vertical linear
// gradient; outlines are the band between two paths; sprites are drawn
// stretched, cut or as a 3 x 3 nine-slice grid, multiplied by their tint
// (tinted copies are kept per colour); text lines are laid out with the page's
// text measurer, as the desktop target does, and filled with the font's family.
#include <set>
#include <string>

#include "platform/sdl/Letterbox.h"
#include "platform/ui/RenderTarget.h"
#include "platform/web/WebFonts.h"

namespace platform {

struct DrawCommand;

class WebRenderTarget : public IRenderTarget {
public:
    // Starts a frame drawn into `letterbox` of the canvas's backing store.
    void BeginFrame(const Letterbox& letterbox);
    // Limits the frame's drawing to a rectangle of canvas pixels, grown to
    // whole output pixels so its edges blend nothing.
    void LimitTo(const Rect& canvasRect);
    // The canvas pixels one recorded call may paint (its shape, the soft band
    // around it, its text lines as laid out); empty for a call that paints
    // nothing of its own.
    Rect Reach(const DrawCommand& command) const;
    void EndFrame();
    const Letterbox& Layout() const { return _letterbox; }

    void Clear(Color color) override;
    void FillRect(const PixelBox& box, const Paint& paint) override;
    void FillRoundedRect(const PixelBox& box, float radius, const Paint& paint) override;
    void StrokeRect(const PixelBox& box, float radius, float thickness, Color color) override;
    void DrawSprite(const std::string& sprite, const PixelBox& box, Color tint, const SpriteOptions& options) override;
    void DrawText(const std::string& utf8, const PixelBox& box, const TextStyle& style, Color color) override;
    void FillCircle(Vector2 center, float radius, Color color) override;
    void PushClip(const Rect& canvasRect) override;
    void PopClip() override;

private:
    void FillShape(const PixelBox& box, float radius, const Paint& paint);
    bool Clipped() const { return _emptyClips > 0; }

    Letterbox _letterbox = Letterbox::Fit(1080, 1920);
    WebTextMeasurer _measurer;
    std::set<std::string> _reportedSprites;
    // Clips with nothing inside, counted so drawing inside them can stop early.
    int _emptyClips = 0;
    std::vector<bool> _clipEmpty;
};

} // namespace platform
