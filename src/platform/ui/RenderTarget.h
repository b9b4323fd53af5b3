#pragma once
// The drawing interface between the widgets and a backend. Every call is in
// canvas pixels of the 1080 x 1920 reference canvas (origin top-left, y down);
// the backend maps the canvas to its window. Colours arrive final: the
// widget's colour, its button tint and the alpha of every canvas group above
// it are already multiplied in.
//
// A box is a rectangle turned about its centre. Its rotation is in degrees,
// counter-clockwise as the player sees it (the sense of a RectTransform's
// rotation), so a point at (lx, ly) from the centre in the box's own axes
// (ly down) is at centre + lx * (cos r, -sin r) + ly * (sin r, cos r).
#include <array>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace platform {

class GameObject;
class RectTransform;
class Canvas;

struct PixelBox {
    Vector2 center;
    Vector2 size;
    float rotation = 0; // degrees, counter-clockwise on screen

    // Top-left, top-right, bottom-right, bottom-left of the turned box.
    std::array<Vector2, 4> Corners() const;
    // The axis-aligned rectangle around the corners.
    Rect Bounds() const;
    bool Contains(Vector2 canvasPixel) const;
    // The same box grown by `by` pixels on every side.
    PixelBox Inflated(float by) const { return {center, {size.x + 2 * by, size.y + 2 * by}, rotation}; }
};

// How a shape is filled: one colour, or a vertical gradient whose colours are
// spread evenly from the box's bottom edge (first) to its top edge (last).
struct Paint {
    Color color;
    std::vector<Color> gradient;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// 0 left / top, 1 centre / middle, 2 right / bottom.
inline int HorizontalPart(TextAnchor a) { return static_cast<int>(a) % 3; }
inline int VerticalPart(TextAnchor a) { return static_cast<int>(a) / 3; }

struct TextStyle {
    std::string font;      // asset name under data/Fonts/; empty is the default font
    float size = 36;       // canvas pixels
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // wrap at the box's width; otherwise lines run past it
    bool clip = false;     // lines that do not fit the box's height are left out
    float lineSpacing = 1; // multiple of the font's line height
};

class ITextMeasurer;

// The lines of a label as a backend draws them: broken at `breakSize` (the
// size the glyphs really have, which a backend may round), the number that
// fits when the style clips, and where they stand in the box. Line k's middle
// is at `top + (k + 0.5) * lineHeight` below the box's centre (negative: above).
struct TextBlock {
    std::vector<std::string> lines;
    std::size_t visible = 0;
    float lineHeight = 0;
    float top = 0;

    static TextBlock LayOut(const ITextMeasurer& measurer, const std::string& utf8, const PixelBox& box,
                            const TextStyle& style, float breakSize);
    float LineMiddle(std::size_t k) const { return top + (static_cast<float>(k) + 0.5f) * lineHeight; }
};

struct SpriteOptions {
    // The part of the sprite drawn, in fractions of its size (origin top-left,
    // y down): partial fills draw a part of the sprite into a smaller box.
    Rect uv{0, 0, 1, 1};
    // Nine-slice: corner sizes in sprite pixels and in canvas pixels, as
    // (left, top, right, bottom); all zero for a plain stretched sprite.
    std::array<float, 4> sliceSource{0, 0, 0, 0};
    std::array<float, 4> sliceDest{0, 0, 0, 0};
    bool Sliced() const { return sliceSource[0] + sliceSource[1] + sliceSource[2] + sliceSource[3] > 0; }
};

class IRenderTarget {
public:
    virtual ~IRenderTarget() = default;

    // Told before the calls of each object (recording, diagnostics); optional.
    virtual void BeginObject(const GameObject&) {}
    virtual void Clear(Color color) = 0;
    virtual void FillRect(const PixelBox& box, const Paint& paint) = 0;
    // Corners rounded with `radius` canvas pixels (at most half the shorter side).
    virtual void FillRoundedRect(const PixelBox& box, float radius, const Paint& paint) = 0;
    // A band `thickness` pixels wide just outside the box's edge (rounded
    // with `radius` when above 0), as borders and outlines are drawn.
    virtual void StrokeRect(const PixelBox& box, float radius, float thickness, Color color) = 0;
    // A missing sprite is the backend's to report and replace with a plain shape.
    virtual void DrawSprite(const std::string& sprite, const PixelBox& box, Color tint, const SpriteOptions& options) = 0;
    virtual void DrawText(const std::string& utf8, const PixelBox& box, const TextStyle& style, Color color) = 0;
    // Particles: round dots (quads are FillRect with a rotation).
    virtual void FillCircle(Vector2 center, float radius, Color color) = 0;
    // Restricts later calls to a canvas rectangle until the matching PopClip.
    // The rectangle is already cut to the enclosing clip.
    virtual void PushClip(const Rect& canvasRect) = 0;
    virtual void PopClip() = 0;
};

// What a drawable needs to know about where it is drawn.
struct DrawContext {
    float alpha = 1;                 // product of the canvas groups above the object
    const Canvas* canvas = nullptr;  // the root canvas of the object, if any

    // The object's rectangle on the canvas.
    PixelBox BoxOf(const RectTransform& transform) const;
    Vector2 PixelOf(Vector2 world) const;
    // Canvas pixels per world unit along x (for sizes given in world units).
    float PixelsPerWorldUnit() const;
};

// A component that draws itself when the renderer reaches its object (images,
// texts, particles, an input field's caret). Objects are drawn back to front:
// roots by canvas sort order, then parent before children, siblings in order.
class IDrawable {
public:
    virtual ~IDrawable() = default;
    virtual void Draw(IRenderTarget& target, const DrawContext& context) = 0;
};

// A component that draws over its object's children, once they are drawn
// (an input field's caret and selection over its label).
class IOverlayDrawable {
public:
    virtual ~IOverlayDrawable() = default;
    virtual void DrawOverlay(IRenderTarget& target, const DrawContext& context) = 0;
};

} // namespace platform
