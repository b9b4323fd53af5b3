#pragma once
// How the game screen shows right and wrong. As the player plays (the
// default) every re-check colours the cells at once; with the setting "when
// I ask" the cells stay neutral until the Check button shows the looks for a
// few seconds ("CHECK_SHOW_SECONDS") or until the next move, and the
// finished board shows them again. While looks show, each wrong equation is
// marked as a whole (unless the player turned it off): its "=" reads "≠", so
// a player who cannot tell the colours apart sees which sum at a crossing
// is wrong. It only reads the board's recorded states; the board's cells
// keep their values.
#include <set>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"

class GameController;

namespace platform {
class Button;
}

namespace Game::Help {

class AnswerCheck : public platform::Component {
public:
    static constexpr const char* SHOW_SECONDS_KEY = "CHECK_SHOW_SECONDS";
    static constexpr float SHOW_SECONDS = 3;
    static constexpr const char* WRONG_MARK = "\u2260";

    static AnswerCheck* Instance();

    void SetController(GameController* controller) { _controller = controller; }
    void SetCheckButton(platform::Button* button) { _checkButton = button; }

    // Shows right and wrong for a while; only while the player keeps them until asked.
    void Check();
    // Whether right and wrong show now.
    bool Showing() const { return _showing; }
    float SecondsLeft() const { return _secondsLeft; }
    // The "=" cells drawn as "≠", by coordinate.
    std::vector<std::pair<int, int>> MarkedCells() const;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool Playing() const;
    void EndCheck() { _secondsLeft = 0; }
    void Subscribe();
    void UpdateMarks(bool show);

    platform::Ref<GameController> _controller;
    platform::Ref<platform::Button> _checkButton;
    bool _showing = true;
    float _secondsLeft = 0;
    std::set<std::pair<int, int>> _marked;
    platform::Subscription _checkClick, _added, _removed;
    bool _subscribed = false;
};

} // namespace Game::Help
