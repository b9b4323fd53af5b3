#pragma once
// Switches a list of other components on and off together with itself: while
// it is enabled each listed component is enabled (disabled when its entry is
// inverted), and the other way round while it is disabled.
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

namespace Game {

struct BehaviorAndState {
    platform::Ref<platform::Component> behaviour;
    bool invert = false;
};

class BehaviourEnableController : public platform::Component {
public:
    const std::vector<BehaviorAndState>& BehaviorAndStates() const { return _behaviorAndStates; }
    void SetBehaviorAndStates(std::vector<BehaviorAndState> entries) { _behaviorAndStates = std::move(entries); }

protected:
    void OnEnable() override { Apply(true); }
    void OnDisable() override { Apply(false); }

private:
    void Apply(bool enabled);

    std::vector<BehaviorAndState> _behaviorAndStates;
};

} // namespace Game
