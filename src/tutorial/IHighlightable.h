#pragma once
// Something on screen that can be made to draw attention to itself and
// reports when the player touches it.
#include "platform/Event.h"
#include "platform/Types.h"

namespace Game {

class IHighlightable {
public:
    virtual ~IHighlightable() = default;
    virtual platform::Event<IHighlightable*>& HighlightClicked() = 0;
    virtual bool Highlight() const = 0;
    virtual void SetHighlight(bool highlight) = 0;
    // Where it is, in world space.
    virtual platform::Vector3 ScreenPoint() const = 0;
};

} // namespace Game
