#pragma once
// The player's stock of hints, kept in the preference store under "Hints" so
// it survives restarts. Before anything is stored the stock is the preset
// "INITIAL_HINT_COUNT" (5). Every write is announced with the new count.
// No lower bound is enforced: callers spend a hint only when one is left.
#include "platform/Component.h"
#include "platform/Event.h"

namespace Game {

class ResourceManager : public platform::Component {
public:
    static constexpr const char* HINTS_KEY = "Hints";
    static constexpr const char* INITIAL_HINT_COUNT_KEY = "INITIAL_HINT_COUNT";
    static constexpr float DEFAULT_INITIAL_HINT_COUNT = 5;

    static int Hints();
    static void SetHints(int hints);
    // Raised with the new count after every write of Hints; one list per run.
    static platform::Event<int>& HintsChanged();
};

} // namespace Game
