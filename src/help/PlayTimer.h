#pragma once
// The solving time of the level being played, on the game screen when the
// player asks for it (Settings, "Show timer"; off by default). It shows the
// time the statistics count: game time while the level is played, kept
// across a resume.
#include "platform/Component.h"
#include "platform/Object.h"

namespace platform {
class Text;
}

namespace Game::Help {

class PlayTimer : public platform::Component {
public:
    void SetLabel(platform::Text* label) { _label = label; }

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Ref<platform::Text> _label;
};

} // namespace Game::Help
