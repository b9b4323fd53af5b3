#pragma once
// Stacks the active children of its object in a column (Vertical) or a row
// (Horizontal), in sibling order, with padding and spacing, keeping each
// child's own size. Children are aligned across the stack by childAlignment,
// or stretched across it with controlChildCrossSize. With fitContent the
// object's own size along the stack follows its children, as a scroll
// view's content does. Laid out once a frame before drawing, or on Rebuild().
#include "platform/Component.h"
#include "platform/ui/RenderTarget.h"

namespace platform {

enum class LayoutAxis { Horizontal, Vertical };

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

class LayoutGroup : public Component {
public:
    explicit LayoutGroup(LayoutAxis axis = LayoutAxis::Vertical) : _axis(axis) {}

    LayoutAxis Axis() const { return _axis; }
    void SetAxis(LayoutAxis axis) { _axis = axis; }
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    const RectOffset& Padding() const { return _padding; }
    void SetPadding(RectOffset padding) { _padding = padding; }
    TextAnchor ChildAlignment() const { return _alignment; }
    void SetChildAlignment(TextAnchor alignment) { _alignment = alignment; }
    bool ControlChildCrossSize() const { return _controlCross; }
    void SetControlChildCrossSize(bool control) { _controlCross = control; }
    bool FitContent() const { return _fitContent; }
    void SetFitContent(bool fit) { _fitContent = fit; }

    void Rebuild();

protected:
    void LateUpdate() override { Rebuild(); }

private:
    LayoutAxis _axis;
    float _spacing = 0;
    RectOffset _padding;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _controlCross = false;
    bool _fitContent = false;
};

} // namespace platform
