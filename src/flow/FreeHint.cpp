#include "flow/FreeHint.h"

#include "platform/Clock.h"
#include "state/PrefManager.h"

namespace Game {

namespace {
// No day has the number of the one before 1970.
constexpr int NEVER = -1;
} // namespace

bool FreeHint::Available() { return PrefManager::GetInt(KEY, NEVER) != platform::Clock::Today(); }

bool FreeHint::Take() {
    if (!Available()) return false;
    PrefManager::SetInt(KEY, platform::Clock::Today());
    return true;
}

} // namespace Game
