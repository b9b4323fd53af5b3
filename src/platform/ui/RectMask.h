#pragma once
// Clips everything below its object to its rectangle, for drawing and for
// the pointer: a scroll view's viewport carries one, so rows scrolled out of
// sight neither show nor take taps.
#include "platform/Component.h"
#include "platform/Types.h"

namespace platform {

class RectMask : public Component {
public:
    // Whether a canvas pixel lies inside every enabled mask above the object.
    static bool Passes(const GameObject* object, Vector2 canvasPixel);
};

} // namespace platform
