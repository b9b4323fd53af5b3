#pragma once
// The line of help over the top of the game screen: a short text that says
// what the game just did for the player or where to look ("Nothing is wrong
// so far"), out of the way of the board and the buttons of help. It
// shows for "HELP_LINE_SECONDS" (default 4) of game time, or until it is
// tapped or the level changes, with the board cells it talks about marked.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Types.h"

namespace platform {
class GameObject;
class Text;
} // namespace platform

namespace Game {
class Grid;
}

namespace Game::Help {

class HelpLine : public platform::Component {
public:
    static constexpr const char* SECONDS_KEY = "HELP_LINE_SECONDS";
    static constexpr float SECONDS = 4;

    static HelpLine* Instance();
    // Builds the hidden line, its middle at `position` of the canvas.
    static HelpLine* Build(platform::GameObject* canvas, platform::Vector2 position, platform::Vector2 size);

    // Shows `text`, marking the holders at `cells` of `grid` (none when empty).
    void Show(const std::string& text, Grid* grid = nullptr, std::vector<platform::Vector2Int> cells = {});
    void Hide();
    bool Showing() const;
    std::string Text() const;
    const std::vector<platform::Vector2Int>& MarkedCells() const { return _cells; }

    // What a rewind did: how many moves it took back, or that nothing was wrong.
    void TellRewound(int taken);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Mark(bool on);

    platform::Ref<platform::GameObject> _banner;
    platform::Ref<platform::Text> _text;
    platform::Ref<Grid> _grid;
    std::vector<platform::Vector2Int> _cells;
    std::vector<platform::Ref<platform::GameObject>> _marks;
    float _secondsLeft = 0;
    int _level = 0;
};

} // namespace Game::Help
