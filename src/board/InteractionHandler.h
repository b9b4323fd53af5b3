#pragma once
// Base of the board's pointer handlers (click and drag). They meet through
// focus: a handler raises BeforeFocusStarted before it takes focus, so the
// others can let go of theirs, and AfterFocusEnded when its focus ends.
#include "platform/Component.h"
#include "platform/Event.h"

namespace Game {

class InteractionHandler : public platform::Component {
public:
    // With the handler that is about to take focus.
    platform::Event<InteractionHandler*> BeforeFocusStarted;
    // With the handler whose focus ended.
    platform::Event<InteractionHandler*> AfterFocusEnded;

    // The handler is in the middle of an interaction.
    virtual bool Focus() const = 0;
    virtual void SetFocus(bool focus) = 0;
    // The handler is enabled (both start so and nothing in the game changes it).
    virtual bool Active() const = 0;
    virtual void SetActive(bool active) = 0;
};

} // namespace Game
