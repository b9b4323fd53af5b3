/*
 * Computes the scale and offset that centre the reference canvas on an output, and converts points
 * between window, output and canvas.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

namespace platform {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight) {
    Letterbox box;
    // At least one pixel each way keeps the scale above zero, which ToCanvas divides by.
    box.outputWidth = std::max(outputWidth, 1);
    box.outputHeight = std::max(outputHeight, 1);
    // The tighter side decides. An output of 2160 x 4000 gets scale 2, a canvas of 2160 x 3840 and
    // an offset of (0, 80).
    box.scale = std::min(box.outputWidth / Canvas::WIDTH, box.outputHeight / Canvas::HEIGHT);
    box.offset = {(box.outputWidth - Canvas::WIDTH * box.scale) / 2, (box.outputHeight - Canvas::HEIGHT * box.scale) / 2};
    return box;
}

Vector2 Letterbox::ToCanvas(Vector2 outputPixel) const { return (outputPixel - offset) / scale; }

Rect Letterbox::Viewport() const { return {offset.x, offset.y, Canvas::WIDTH * scale, Canvas::HEIGHT * scale}; }

Vector2 Letterbox::CanvasFromWindow(Vector2 point, Vector2Int window) const {
    // A 540-point window with 1080 output pixels gives 2; a window without size gives 1 instead of
    // dividing by zero.
    float kx = window.x > 0 ? static_cast<float>(outputWidth) / window.x : 1;
    float ky = window.y > 0 ? static_cast<float>(outputHeight) / window.y : 1;
    return ToCanvas({point.x * kx, point.y * ky});
}

Vector2 Letterbox::WindowFromCanvas(Vector2 canvasPixel, Vector2Int window) const {
    Vector2 out = ToOutput(canvasPixel);
    float kx = window.x > 0 ? static_cast<float>(window.x) / outputWidth : 1;
    float ky = window.y > 0 ? static_cast<float>(window.y) / outputHeight : 1;
    return {out.x * kx, out.y * ky};
}

} // namespace platform
