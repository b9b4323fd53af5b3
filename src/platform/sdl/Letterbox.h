#pragma once
// Where the 1080 x 1920 reference canvas sits on the renderer's output: scaled
// to fit whole, centred, with black bars on the sides left over. Output pixels
// are the renderer's; on a high-DPI screen there are more of them than window
// points, which is what mouse events are in.
#include "platform/Types.h"

namespace platform {

struct Letterbox {
    int outputWidth = 0;
    int outputHeight = 0;
    float scale = 1;  // output pixels per canvas pixel
    Vector2 offset;   // output pixel of the canvas's top-left corner

    static Letterbox Fit(int outputWidth, int outputHeight);

    Vector2 ToOutput(Vector2 canvasPixel) const { return offset + canvasPixel * scale; }
    Vector2 ToCanvas(Vector2 outputPixel) const;
    // The canvas in output pixels.
    Rect Viewport() const;

    // Window points (mouse events) and canvas pixels, for a window `window`
    // points across whose renderer draws this letterbox.
    Vector2 CanvasFromWindow(Vector2 point, Vector2Int window) const;
    Vector2 WindowFromCanvas(Vector2 canvasPixel, Vector2Int window) const;
};

} // namespace platform
