/*
 * Scrolls a content rectangle behind a viewport by changing the content's anchored position.
 * Content is measured in the viewport's own axes, so drags, wheel steps and normalized positions
 * all become a shift in those axes, which is then converted to the content parent's axes. Clamp
 * brings the content back to the viewport's edges after drags and wheel steps, and again in
 * LateUpdate.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"

namespace platform {

void ScrollRect::SetContent(RectTransform* content) {
    _content = content;
    Clamp();
}

RectTransform* ScrollRect::Viewport() const {
    // Without a viewport of its own, the scroll object's rectangle serves as one, so callers need
    // no null check.
    if (RectTransform* v = _viewport.Get()) return v;
    return Transform();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    _viewport = viewport;
    EnsureMask();
    Clamp();
}

void ScrollRect::EnsureMask() {
    GameObject* go = Viewport()->GetGameObject();
    if (!go->GetComponent<RectMask>()) go->AddComponent<RectMask>();
}

void ScrollRect::Awake() {
    EnsureMask();
    Clamp();
}

// Picks up content or viewport changes made by other code, which pass through no setter here.
void ScrollRect::LateUpdate() { Clamp(); }

Rect ScrollRect::ViewRect() const { return Viewport()->LocalRect(); }

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* content = _content.Get();
    RectTransform* viewport = Viewport();
    Bounds b{{0, 0}, {0, 0}};
    if (!content) return b;
    auto corners = content->WorldCorners();
    // Starts from a real corner, not from zero, so the box doesn't stretch to the viewport's
    // origin. All four corners count because the content may be turned relative to the viewport.
    b.min = b.max = viewport->InverseTransformPoint(corners[0]);
    for (auto& c : corners) {
        Vector2 p = viewport->InverseTransformPoint(c);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

Vector2 ScrollRect::ContentSize() const {
    Bounds b = ContentBounds();
    return b.max - b.min;
}

Vector2 ScrollRect::ViewportSize() const {
    Rect r = ViewRect();
    return {r.width, r.height};
}

namespace {
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
Vector2 OnAxis(int axis, float value) { return axis == 0 ? Vector2{value, 0} : Vector2{0, value}; }
} // namespace

// 0 where the minimum edges of content and view meet, 1 where the maximum edges do. With a view
// from -300 to 300 and content from -500 to 500, this gives (-300 + 500) / (1000 - 600) = 0.5.
float ScrollRect::Normalized(int axis) const {
    if (!_content) return 0;
    Bounds b = ContentBounds();
    Rect v = ViewRect();
    float v0 = axis == 0 ? v.xMin() : v.yMin();
    float vs = axis == 0 ? v.width : v.height;
    float c0 = Axis(b.min, axis), cs = Axis(b.max, axis) - c0;
    // Content that fits has no scroll range, and dividing by cs - vs could divide by zero.
    if (cs <= vs) return v0 > c0 + 1e-3f ? 1.0f : 0.0f;
    return std::clamp((v0 - c0) / (cs - vs), 0.0f, 1.0f);
}

void ScrollRect::SetNormalized(int axis, float value) {
    if (!_content) return;
    Bounds b = ContentBounds();
    Rect v = ViewRect();
    float v0 = axis == 0 ? v.xMin() : v.yMin();
    float vs = axis == 0 ? v.width : v.height;
    float c0 = Axis(b.min, axis), cs = Axis(b.max, axis) - c0;
    if (cs <= vs) return;
    // Inverts Normalized: in the same example, 0.25 puts the content's minimum edge at -300 - 0.25
    // * 400 = -400.
    float target = v0 - std::clamp(value, 0.0f, 1.0f) * (cs - vs);
    MoveContent(OnAxis(axis, target - c0));
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalized(0, position.x);
    SetNormalized(1, position.y);
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* content = _content.Get();
    // Ignoring tiny shifts keeps the Clamp of each frame from raising OnValueChanged while the
    // content rests.
    if (!content || (std::fabs(delta.x) < 1e-6f && std::fabs(delta.y) < 1e-6f)) return;
    Vector2 world = Viewport()->LocalToWorld().ApplyVector(delta);
    Vector2 local = content->Parent() ? content->Parent()->WorldToLocal().ApplyVector(world) : world;
    content->SetAnchoredPosition(content->AnchoredPosition() + local);
    _onValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::Clamp() {
    RectTransform* content = _content.Get();
    if (!content) return;
    Bounds b = ContentBounds();
    Rect v = ViewRect();
    Vector2 shift{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? _horizontal : _vertical)) continue;
        float v0 = axis == 0 ? v.xMin() : v.yMin();
        float vs = axis == 0 ? v.width : v.height;
        float c0 = Axis(b.min, axis), c1 = Axis(b.max, axis), cs = c1 - c0;
        float d = 0;
        // Content that fits is placed by its pivot: 200 long in a view from -300 to 300 with pivot
        // 1, it starts at -300 + 400 * 1 = 100 and touches the maximum edge. Longer content moves
        // only to close a gap, and can't leave one at both ends.
        if (cs <= vs) d = v0 + (vs - cs) * Axis(content->Pivot(), axis) - c0;
        else if (c0 > v0) d = v0 - c0;
        else if (c1 < v0 + vs) d = v0 + vs - c1;
        if (axis == 0) shift.x = d;
        else shift.y = d;
    }
    MoveContent(shift);
}

Vector2 ScrollRect::PointerInViewport(Vector2 canvasPixel) const {
    return Viewport()->InverseTransformPoint(Canvas::WorldAt(GetGameObject(), canvasPixel));
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!_content) return;
    _dragging = true;
    // From where the press began, so the content stays under the finger.
    _dragStartPointer = PointerInViewport(data.pressPosition);
    _dragStartContent = _content->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* content = _content.Get();
    if (!_dragging || !content) return;
    Vector2 delta = PointerInViewport(data.position) - _dragStartPointer;
    if (!_horizontal) delta.x = 0;
    if (!_vertical) delta.y = 0;
    Vector2 world = Viewport()->LocalToWorld().ApplyVector(delta);
    Vector2 local = content->Parent() ? content->Parent()->WorldToLocal().ApplyVector(world) : world;
    Vector2 before = content->AnchoredPosition();
    // Works from the drag's start, not the last position, so after overshooting an edge the
    // content waits until the pointer has come back.
    content->SetAnchoredPosition(_dragStartContent + local);
    Clamp();
    if (!(content->AnchoredPosition() == before)) _onValueChanged.Raise(NormalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnScroll(PointerEventData& data, float amount) {
    // A wheel step during a drag would be overwritten by the next OnDrag.
    if (!_content || _dragging || (!_vertical && !_horizontal)) return;
    // Seeing further down moves the content up the screen (further right: to the left).
    const Vector2 step = _vertical ? Vector2{0, -amount} : Vector2{-amount, 0};
    // The difference of two mapped points turns a canvas pixel step into viewport units.
    Vector2 delta = PointerInViewport(data.position + step) - PointerInViewport(data.position);
    if (!_horizontal) delta.x = 0;
    if (!_vertical) delta.y = 0;
    MoveContent(delta);
    Clamp();
}

} // namespace platform
