/*
 * Stores a value and shows it through the anchors of the fill and handle. Pointer input runs the
 * other way: a canvas pixel becomes a fraction of the track, then a value, which passes through
 * Set like one given by code. Set limits the value, refreshes the visuals and raises the event
 * when it changed.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

void Slider::SetMinValue(float min) {
    _min = min;
    Set(_value, true);
    // Needed even though Set refreshes, as Set returns early on an unchanged value: raising the
    // maximum from 1 to 2 leaves 0.5 alone but moves its place from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float max) {
    _max = max;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction) {
    _direction = direction;
    UpdateVisuals();
}

float Slider::Clamped(float value) const {
    // The bounds may be given in reverse; std::clamp requires low before high.
    float lo = std::min(_min, _max), hi = std::max(_min, _max);
    value = std::clamp(value, lo, hi);
    if (_wholeNumbers) value = std::round(value);
    return value;
}

void Slider::Set(float value, bool notify) {
    value = Clamped(value);
    // An equal value stops here, so a listener that sets the same value again doesn't loop.
    if (value == _value) return;
    _value = value;
    UpdateVisuals();
    if (notify) _onValueChanged.Raise(_value);
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. A reversed one works, as the signs cancel: 7.5 between
    // 10 and 0 gives -2.5 / -10 = 0.25.
    if (_max == _min) return 0;
    return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(_min + (_max - _min) * std::clamp(normalized, 0.0f, 1.0f)); }

void Slider::SetFillRect(RectTransform* fill) {
    _fill = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    _handle = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    int axis = Horizontal() ? 0 : 1;
    auto along = [&](Vector2 v, float value) {
        if (axis == 0) v.x = value;
        else v.y = value;
        return v;
    };
    // At 0.25 from right to left, the fill spans 0.75 to 1 and the handle sits at 0.75; left to
    // right, the fill spans 0 to 0.25.
    if (RectTransform* fill = _fill.Get()) {
        Vector2 min{0, 0}, max{1, 1};
        if (Reversed()) min = along(min, 1 - n);
        else max = along(max, n);
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = _handle.Get()) {
        float at = Reversed() ? 1 - n : n;
        handle->SetAnchors(along({0, 0}, at), along({1, 1}, at));
    }
}

void Slider::SetFromPointer(Vector2 canvasPixel) {
    RectTransform* track = Transform();
    if (RectTransform* h = _handle.Get(); h && h->Parent()) track = h->Parent();
    else if (RectTransform* f = _fill.Get(); f && f->Parent()) track = f->Parent();
    Rect r = track->LocalRect();
    Vector2 local = track->InverseTransformPoint(Canvas::WorldAt(GetGameObject(), canvasPixel));
    float length = Horizontal() ? r.width : r.height;
    if (length <= 0) return;
    // Subtracting the rectangle's low edge makes the fraction independent of where the track's
    // origin lies. On a track of 200, 50 from the low edge gives 0.25, or 0.75 when reversed.
    float t = Horizontal() ? (local.x - r.xMin()) / length : (local.y - r.yMin()) / length;
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::Awake() {
    Selectable::Awake();
    // Assigned directly, so limiting the initial value raises no event.
    _value = Clamped(_value);
    UpdateVisuals();
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

} // namespace platform
