#pragma once
// The line under the level-complete caption: how the level went (time,
// moves, hints, as the play tracker counted them) and, when this solve is
// the fastest level so far, that it is a new best. It reads them each time
// the level-complete panel shows.
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

namespace platform {
class Text;
}

namespace Game::Progress {

class LevelResultLine : public platform::Component {
public:
    void SetLabel(platform::Text* label) { _label = label; }
    // The words for a solve of `seconds`, `moves` and `hints`, `best` when it is the fastest yet.
    static std::string Describe(float seconds, int moves, int hints, bool best);
    void Refresh();

protected:
    void OnEnable() override;

private:
    platform::Ref<platform::Text> _label;
};

} // namespace Game::Progress
