/*
 * Applies one on/off state to a list of components, each entry able to flip it, and logs an entry
 * whose component is missing rather than stopping there.
 */
#include "tween/BehaviourEnableController.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Game {

void BehaviourEnableController::Apply(bool enabled) {
    for (std::size_t i = 0; i < _behaviorAndStates.size(); ++i) {
        const BehaviorAndState& entry = _behaviorAndStates[i];
        if (auto* behaviour = entry.behaviour.Get()) {
            // With invert set, true becomes false and false becomes true.
            behaviour->SetEnabled(enabled != entry.invert);
        } else {
            platform::Log::Warning("BehaviourEnableController on '" + GetGameObject()->Path() + "': entry " +
                                   std::to_string(i) + " has no component");
        }
    }
}

} // namespace Game
