#pragma once
// Shows and hides a list of objects together with itself: while it is enabled
// each listed object is active (inactive when its entry is inverted), and the
// other way round while it is disabled.
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace Game {

struct GoAndState {
    platform::Ref<platform::GameObject> go;
    bool invert = false;
};

class ObjectActiveController : public platform::Component {
public:
    const std::vector<GoAndState>& GoAndStates() const { return _goAndStates; }
    void SetGoAndStates(std::vector<GoAndState> entries) { _goAndStates = std::move(entries); }

protected:
    void OnEnable() override { Apply(true); }
    void OnDisable() override { Apply(false); }

private:
    void Apply(bool enabled);

    std::vector<GoAndState> _goAndStates;
};

} // namespace Game
