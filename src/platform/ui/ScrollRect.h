#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging,
// along the enabled axes, and kept from leaving it (content smaller than the
// viewport is placed by its pivot: a top pivot keeps it at the top). The
// normalised position runs from 0 (content's left / bottom edge at the
// viewport's) to 1 (its right / top edge at the viewport's). The viewport
// clips what is scrolled out of it, for drawing and for the pointer.
#include "platform/Event.h"
#include "platform/RectTransform.h"
#include "platform/Component.h"
#include "platform/PointerEvents.h"

namespace platform {

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler,
                   public IScrollHandler {
public:
    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content);
    // This object's rectangle unless set; given a RectMask when it has none.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool vertical) { _vertical = vertical; }

    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return Normalized(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
    float VerticalNormalizedPosition() const { return Normalized(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }

    // Sizes in the viewport's own units.
    Vector2 ContentSize() const;
    Vector2 ViewportSize() const;
    bool IsDragging() const { return _dragging; }

    // Raised with the normalised position whenever the content moves.
    Event<Vector2>& OnValueChanged() { return _onValueChanged; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    // The wheel moves the content by `amount` canvas pixels along the axis that scrolls (vertical first).
    void OnScroll(PointerEventData& data, float amount) override;

protected:
    void Awake() override;
    // Content can change size at any time; it is kept inside once a frame.
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
    };
    Bounds ContentBounds() const;
    Rect ViewRect() const;
    float Normalized(int axis) const;
    void SetNormalized(int axis, float value);
    // Moves the content by a vector of the viewport's space.
    void MoveContent(Vector2 viewportDelta);
    void Clamp();
    Vector2 PointerInViewport(Vector2 canvasPixel) const;
    void EnsureMask();

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    bool _dragging = false;
    Vector2 _dragStartPointer;
    Vector2 _dragStartContent;
    Event<Vector2> _onValueChanged;
};

} // namespace platform
