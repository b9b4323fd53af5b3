/*
 * Measures the active children along the stack, optionally resizes the object to that total, then
 * places each child from the top-left corner. The order matters: alignment is worked out from the
 * size left after fitting.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace platform {

void LayoutGroup::Rebuild() {
    RectTransform* self = Transform();
    std::vector<RectTransform*> children;
    for (RectTransform* child : self->Children())
        if (child->GetGameObject()->IsAlive() && child->GetGameObject()->ActiveSelf()) children.push_back(child);

    const bool vertical = _axis == LayoutAxis::Vertical;
    // Along the stack: the sum of the children's sizes and the gaps.
    float total = 0;
    for (RectTransform* child : children) total += vertical ? child->Size().y : child->Size().x;
    // Guarded because size() - 1 would wrap to a huge number without children.
    if (children.size() > 1) total += _spacing * static_cast<float>(children.size() - 1);
    total += vertical ? _padding.top + _padding.bottom : _padding.left + _padding.right;

    if (_fitContent) {
        Vector2 size = self->Size();
        if (vertical) size.y = total;
        else size.x = total;
        self->SetSize(size);
    }

    // Read again, as fitting may have changed it; the free space along the stack is then normally
    // zero.
    const Vector2 size = self->Size();
    const float innerWidth = size.x - _padding.left - _padding.right;
    const float innerHeight = size.y - _padding.top - _padding.bottom;
    const float h = static_cast<float>(HorizontalPart(_alignment)) / 2; // 0 left, 0.5 centre, 1 right
    const float v = static_cast<float>(VerticalPart(_alignment)) / 2;   // 0 top, 0.5 middle, 1 bottom
    // Where the stack starts, when it is shorter than the object.
    float along = vertical ? _padding.top + (size.y - total) * v : _padding.left + (size.x - total) * h;

    for (RectTransform* child : children) {
        // Placed from the object's top-left corner, x right, y down.
        Vector2 childSize = child->Size();
        if (_controlCross) {
            if (vertical) childSize.x = innerWidth;
            else childSize.y = innerHeight;
        }
        // With both anchors on one point, the size delta is the child's size.
        child->SetAnchors({0, 1}, {0, 1});
        child->SetSizeDelta(childSize);
        float x, y;
        if (vertical) {
            x = _padding.left + (innerWidth - childSize.x) * h;
            y = along;
            along += childSize.y + _spacing;
        } else {
            x = along;
            y = _padding.top + (innerHeight - childSize.y) * v;
            along += childSize.x + _spacing;
        }
        Vector2 pivot = child->Pivot();
        // Turns the corner into the pivot's position, with y up: a 100 by 40 child at (10, 20)
        // with a centred pivot goes to (60, -40).
        child->SetAnchoredPosition({x + pivot.x * childSize.x, -(y + (1 - pivot.y) * childSize.y)});
    }
}

} // namespace platform
