#include <gtest/gtest.h>

#include "platform/sdl/Letterbox.h"

namespace {

using platform::Letterbox;
using platform::Rect;
using platform::Vector2;
using platform::Vector2Int;

struct Case {
    const char* what;
    Vector2Int output;  // renderer pixels
    Vector2Int window;  // window points
    Vector2 point;      // in window points
    Vector2 canvas;     // where it lands on the 1080 x 1920 canvas
};

// Hand-worked: a 540 x 960 output shows the canvas at half size; wider or
// taller outputs centre it between bars; a high-DPI window has twice the
// pixels of its points.
const Case CASES[] = {
    {"exact fit, top-left", {540, 960}, {540, 960}, {0, 0}, {0, 0}},
    {"exact fit, centre", {540, 960}, {540, 960}, {270, 480}, {540, 960}},
    {"exact fit, bottom-right", {540, 960}, {540, 960}, {540, 960}, {1080, 1920}},
    {"high DPI", {1080, 1920}, {540, 960}, {10, 20}, {20, 40}},
    {"bars left and right, canvas corner", {1000, 960}, {1000, 960}, {230, 0}, {0, 0}},
    {"bars left and right, centre", {1000, 960}, {1000, 960}, {500, 480}, {540, 960}},
    {"bars left and right, on the left bar", {1000, 960}, {1000, 960}, {100, 480}, {-260, 960}},
    {"bars above and below", {540, 1200}, {540, 1200}, {270, 120}, {540, 0}},
    {"high DPI with bars", {2000, 1920}, {1000, 960}, {500, 960}, {540, 1920}},
    {"a quarter size", {270, 480}, {270, 480}, {135, 120}, {540, 480}},
};

TEST(LetterboxTest, WindowPointsMapToCanvasPixelsAndBack) {
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.what);
        Letterbox box = Letterbox::Fit(c.output.x, c.output.y);
        Vector2 canvas = box.CanvasFromWindow(c.point, c.window);
        EXPECT_NEAR(canvas.x, c.canvas.x, 1e-3f);
        EXPECT_NEAR(canvas.y, c.canvas.y, 1e-3f);
        Vector2 back = box.WindowFromCanvas(c.canvas, c.window);
        EXPECT_NEAR(back.x, c.point.x, 1e-3f);
        EXPECT_NEAR(back.y, c.point.y, 1e-3f);
    }
}

TEST(LetterboxTest, TheCanvasKeepsItsShapeAndStaysCentred) {
    const Vector2Int outputs[] = {{540, 960}, {1000, 960}, {540, 1200}, {801, 601}, {1, 1}, {0, 0}};
    for (Vector2Int out : outputs) {
        SCOPED_TRACE(std::to_string(out.x) + "x" + std::to_string(out.y));
        Letterbox box = Letterbox::Fit(out.x, out.y);
        Rect v = box.Viewport();
        EXPECT_NEAR(v.width / v.height, 1080.0f / 1920.0f, 1e-4f);
        EXPECT_NEAR(v.x * 2 + v.width, static_cast<float>(box.outputWidth), 1e-3f);
        EXPECT_NEAR(v.y * 2 + v.height, static_cast<float>(box.outputHeight), 1e-3f);
        // One side fills the output exactly.
        EXPECT_TRUE(std::abs(v.width - box.outputWidth) < 1e-3f || std::abs(v.height - box.outputHeight) < 1e-3f);
    }
}

} // namespace
