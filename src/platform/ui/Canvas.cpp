/*
 * Lays out a root canvas and converts between world points and canvas pixels, whose y runs down
 * from the top left corner. The static helpers find the outermost canvas of an object and hand it
 * to the free functions, which fall back to the main camera and then to a fixed mapping. A box is
 * built from four converted corners, so it carries the object's turn and scale.
 */
#include "platform/ui/Canvas.h"

#include <cmath>
#include <numbers>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"

namespace platform {

void Canvas::Awake() { Refresh(); }

void Canvas::SetPixelsPerUnit(float pixelsPerUnit) {
    // Written as a negated test so that NaN is refused too; a refused value leaves the old scale
    // in place.
    if (!(pixelsPerUnit > 0)) {
        Log::Error("Canvas '" + GetGameObject()->Path() + "': pixels per unit must be above 0, got " +
                   std::to_string(pixelsPerUnit));
        return;
    }
    _pixelsPerUnit = pixelsPerUnit;
    Refresh();
}

void Canvas::Refresh() {
    RectTransform* t = Transform();
    if (t->Parent()) return;
    t->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t->SetPivot({0.5f, 0.5f});
    t->SetSizeDelta({WIDTH, HEIGHT});
    t->SetAnchoredPosition({0, 0});
    t->SetLocalRotation(0);
    t->SetLocalScale(1.0f / _pixelsPerUnit);
}

Vector2 Canvas::CanvasPixelOf(Vector2 world) const {
    Vector2 local = Transform()->InverseTransformPoint(world);
    Rect r = Transform()->LocalRect();
    // With the root's centred pivot, local (0, 0) becomes pixel (540, 960).
    return {local.x - r.xMin(), r.yMax() - local.y};
}

Vector2 Canvas::WorldOf(Vector2 canvasPixel) const {
    Rect r = Transform()->LocalRect();
    return Transform()->TransformPoint({r.xMin() + canvasPixel.x, r.yMax() - canvasPixel.y});
}

Canvas* Canvas::RootOf(const GameObject* object) {
    Canvas* found = nullptr;
    // The walk goes on past the first canvas found, so the last one met, nearest the top, wins.
    for (const GameObject* go = object; go; go = go->Parent())
        if (auto* c = go->GetComponent<Canvas>()) found = c;
    return found;
}

Vector2 CanvasPixelFromWorld(const Canvas* canvas, Vector2 world) {
    if (canvas) return canvas->CanvasPixelOf(world);
    if (Camera* camera = Camera::Main()) return camera->WorldToScreenPoint(world);
    return {world.x + Canvas::WIDTH / 2, Canvas::HEIGHT / 2 - world.y};
}

Vector2 WorldFromCanvasPixel(const Canvas* canvas, Vector2 p) {
    if (canvas) return canvas->WorldOf(p);
    if (Camera* camera = Camera::Main()) return camera->ScreenToWorldPoint(p).XY();
    return {p.x - Canvas::WIDTH / 2, Canvas::HEIGHT / 2 - p.y};
}

PixelBox CanvasBoxOf(const Canvas* canvas, const RectTransform& transform) {
    auto world = transform.WorldCorners(); // bottom-left, top-left, top-right, bottom-right
    std::array<Vector2, 4> p;
    for (int i = 0; i < 4; ++i) p[i] = CanvasPixelFromWorld(canvas, world[i]);
    PixelBox box;
    box.center = (p[0] + p[1] + p[2] + p[3]) / 4;
    Vector2 across = p[3] - p[0];
    Vector2 up = p[1] - p[0];
    box.size = {across.Magnitude(), up.Magnitude()};
    // Pixel y runs down, so it is negated to make counter-clockwise positive: an across of (0,
    // -100) points up the screen and gives 90 degrees.
    box.rotation = std::atan2(-across.y, across.x) * 180.0f / std::numbers::pi_v<float>;
    // Rounding noise would otherwise leave an upright box very slightly turned.
    if (std::fabs(box.rotation) < 1e-4f) box.rotation = 0;
    return box;
}

Vector2 Canvas::PixelOf(const GameObject* object, Vector2 world) { return CanvasPixelFromWorld(RootOf(object), world); }
Vector2 Canvas::WorldAt(const GameObject* object, Vector2 p) { return WorldFromCanvasPixel(RootOf(object), p); }
PixelBox Canvas::BoxOf(const RectTransform& transform) { return CanvasBoxOf(RootOf(transform.GetGameObject()), transform); }
Vector2 Canvas::CenterPixelOf(const GameObject* object) { return BoxOf(*object->Transform()).center; }

} // namespace platform
