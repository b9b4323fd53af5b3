#pragma once
// What the UI needs from pointer input: raycast targets that can be hit, and
// handler interfaces a component implements to hear about presses on its
// object (or on an object below it that has no handler of its own).
#include "platform/Types.h"

namespace platform {

class GameObject;

struct PointerEventData {
    Vector2 position;      // canvas pixels, origin top-left, y down
    Vector2 pressPosition; // where the press began
    Vector2 delta;         // movement since the last event
    GameObject* pressed = nullptr; // the object that took the press
    GameObject* hit = nullptr;     // the topmost target under the pointer now
    bool dragging = false;
};

// A component that can be hit by the pointer (images and texts, unless turned off).
class IRaycastTarget {
public:
    virtual ~IRaycastTarget() = default;
    virtual bool IsRaycastTarget() const = 0;
    // Whether the canvas pixel lies on this target.
    virtual bool HitTest(Vector2 canvasPixel) const = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

// A component that scrolls under the mouse wheel; `amount` is in canvas
// pixels, positive to see what lies further down (or right).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data, float amount) = 0;
};

// A root that orders whole trees for drawing and hit-testing (a canvas).
class ISortRoot {
public:
    virtual ~ISortRoot() = default;
    virtual int SortOrder() const = 0;
};

} // namespace platform
