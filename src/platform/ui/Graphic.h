#pragma once
// Base of everything visible on a canvas (images, texts): a colour, a tint
// set by the control that owns it (buttons tint their target graphic without
// touching its colour), and the raycast-target flag. A graphic is hit where
// the pointer lies inside its turned rectangle, inside every mask above it,
// while no canvas group above blocks raycasts. A fully transparent graphic
// still takes the pointer; turn raycastTarget off for that.
#include "platform/Component.h"
#include "platform/PointerEvents.h"
#include "platform/Types.h"
#include "platform/ui/RenderTarget.h"

namespace platform {

class Outline;

class Graphic : public Component, public IRaycastTarget, public IDrawable {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    Color TintColor() const { return _tint; }
    void SetTintColor(Color tint) { _tint = tint; }

    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    bool IsRaycastTarget() const override;
    bool HitTest(Vector2 canvasPixel) const override;

    // The colour drawn: colour x tint, alpha also x the groups' alpha.
    Color DrawColor(const DrawContext& context) const;
    // The enabled outline of this object, or null.
    const Outline* ActiveOutline() const;
    // Canvas pixels per unit of this object's own rectangle (its scale on screen).
    static float PixelScale(const RectTransform& transform, const DrawContext& context);

protected:
    explicit Graphic(bool raycastTarget) : _raycastTarget(raycastTarget) {}
    Color OutlineColor(const Outline& outline, const DrawContext& context) const;

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget;
};

Color Multiply(Color a, Color b);

} // namespace platform
