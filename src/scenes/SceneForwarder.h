#pragma once
// Loads another scene as soon as its own scene starts (scenes that only lead
// on). Towards the game it either continues after the stored progress or
// keeps the last level request (back from the editor on the same level).
#include <string>

#include "platform/Component.h"

namespace scenes {

class SceneForwarder : public platform::Component {
public:
    void SetTarget(std::string scene) { _target = std::move(scene); }
    const std::string& Target() const { return _target; }
    void SetContinueGame(bool continueGame) { _continueGame = continueGame; }

protected:
    void Start() override;

private:
    std::string _target;
    bool _continueGame = false;
};

} // namespace scenes
