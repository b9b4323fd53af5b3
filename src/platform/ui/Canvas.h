#pragma once
// The root of a UI tree. A root canvas lays itself out as the 1080 x 1920
// reference canvas, scaled by 1 / pixelsPerUnit and centred at the world
// origin, so its children are placed in canvas pixels while world positions
// are in units (100 pixels a unit in the play scenes, 1 in the editor).
// Root canvases sort whole trees for drawing and hit-testing by their sort
// order (higher on top).
//
// The static helpers convert between world points and canvas pixels for any
// object: through its root canvas, else through the main camera, else one
// pixel a unit around the canvas centre.
#include "platform/Component.h"
#include "platform/PointerEvents.h"
#include "platform/Types.h"
#include "platform/ui/RenderTarget.h"

namespace platform {

class Canvas : public Component, public ISortRoot {
public:
    static constexpr float WIDTH = 1080;
    static constexpr float HEIGHT = 1920;

    int SortOrder() const override { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // Values of 0 or below are refused with an error line.
    void SetPixelsPerUnit(float pixelsPerUnit);
    // Lays the canvas out again (a root canvas only; a nested one keeps its place).
    void Refresh();

    // For objects under this canvas.
    Vector2 CanvasPixelOf(Vector2 world) const;
    Vector2 WorldOf(Vector2 canvasPixel) const;

    // The outermost canvas at or above the object, or null.
    static Canvas* RootOf(const GameObject* object);
    static Vector2 PixelOf(const GameObject* object, Vector2 world);
    static Vector2 WorldAt(const GameObject* object, Vector2 canvasPixel);
    // The canvas rectangle of an object, turned with it.
    static PixelBox BoxOf(const RectTransform& transform);
    // The centre of an object's rectangle in canvas pixels (what a tap aims at).
    static Vector2 CenterPixelOf(const GameObject* object);

protected:
    void Awake() override;

private:
    int _sortOrder = 0;
    float _pixelsPerUnit = 100;
};

// The world <-> canvas pixel mapping for an optional root canvas.
Vector2 CanvasPixelFromWorld(const Canvas* canvas, Vector2 world);
Vector2 WorldFromCanvasPixel(const Canvas* canvas, Vector2 canvasPixel);
PixelBox CanvasBoxOf(const Canvas* canvas, const RectTransform& transform);

} // namespace platform
