/*
 * Answers whether a graphic can be hit and where, and works out the colours and scale it is drawn
 * with. The group alpha comes in through the draw context, while raycast blocking is looked up in
 * the tree on each call.
 */
#include "platform/ui/Graphic.h"

#include "platform/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask.h"

namespace platform {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool Graphic::IsRaycastTarget() const {
    return _raycastTarget && IsActiveAndEnabled() && CanvasGroup::BlocksRaycastsAt(GetGameObject());
}

bool Graphic::HitTest(Vector2 canvasPixel) const {
    // The rectangle is tested in world space, the masks in canvas pixels.
    Vector2 world = Canvas::WorldAt(GetGameObject(), canvasPixel);
    return Transform()->ContainsWorldPoint(world) && RectMask::Passes(GetGameObject(), canvasPixel);
}

Color Graphic::DrawColor(const DrawContext& context) const {
    Color c = Multiply(_color, _tint);
    c.a *= context.alpha;
    return c;
}

const Outline* Graphic::ActiveOutline() const {
    for (auto* outline : GetGameObject()->GetComponents<Outline>())
        if (outline->Enabled()) return outline;
    return nullptr;
}

Color Graphic::OutlineColor(const Outline& outline, const DrawContext& context) const {
    Color c = outline.EffectColor();
    // Tint counts here too, so a graphic faded by its control fades its outline as well.
    if (outline.UseGraphicAlpha()) c.a *= _color.a * _tint.a;
    c.a *= context.alpha;
    return c;
}

float Graphic::PixelScale(const RectTransform& transform, const DrawContext& context) {
    // Maps a step of one local unit along x and measures it, so with uneven scaling the horizontal
    // factor is the one used.
    return Vector2::Distance(context.PixelOf(transform.TransformPoint({0, 0})), context.PixelOf(transform.TransformPoint({1, 0})));
}

} // namespace platform
