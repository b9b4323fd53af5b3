/*
 * Applies one active state to a list of objects, each entry able to flip it, and logs an entry
 * whose object is missing before carrying on.
 */
#include "tween/ObjectActiveController.h"

#include <string>

#include "platform/Log.h"

namespace Game {

void ObjectActiveController::Apply(bool enabled) {
    for (std::size_t i = 0; i < _goAndStates.size(); ++i) {
        const GoAndState& entry = _goAndStates[i];
        if (auto* go = entry.go.Get()) {
            // An inverted entry receives false when the controller is enabled and true when it is
            // disabled.
            go->SetActive(enabled != entry.invert);
        } else {
            platform::Log::Warning("ObjectActiveController on '" + GetGameObject()->Path() + "': entry " +
                                   std::to_string(i) + " has no object");
        }
    }
}

} // namespace Game
