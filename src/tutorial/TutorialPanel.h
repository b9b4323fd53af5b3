#pragma once
// Runs the tutorial script on the ordinary play board. It sets the board up
// for the script's puzzle, then for every step shows the step's texts (a
// quick fade out and in) and, for each action, points with the hand at what
// to touch until the board shows it was done: for a tap, until the target
// holder is in focus and then until the number has landed in a holder; for
// a drag, until the target holder holds a cell. It never moves cells itself
// and lets the player put them anywhere; the board is the only state it
// watches. The skip button leaves for the game.
#include <functional>
#include <memory>
#include <string>

#include "flow/ShowHidable.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Types.h"

namespace platform {
class Text;
}

namespace Game {
class Cell;
class CellInteractionDetector;
class CellPool;
class CrossGridController;
class CrossGridEquationController;
} // namespace Game

namespace Game::Tutorial {

class IAction;
class ITutorialStep;
class PointerHighlightPanel;
class TutorialInfo;

class TutorialPanel : public ShowHidable {
public:
    // The labels fade out and in again at this many units a second.
    static constexpr float TEXT_FADE_SPEED = 8;
    static constexpr float START_DELAY = 0.2f;
    static constexpr float END_DELAY = 0.2f;
    static constexpr float AFTER_ACTION_DELAY = 0.1f;
    static constexpr float AFTER_PLACEMENT_DELAY = 0.2f;

    // The whole tutorial; needs a script (see Info()).
    platform::Routine ShowTutorial();
    platform::Routine ShowTutorialStep(const ITutorialStep& step);
    platform::Routine ActionToEnumerator(const IAction& action);
    void OnClickSkip();

    // The step being run (0-based): -1 before the first, the step count once all are done.
    int CurrentStepIndex() const { return _currentStep; }
    // The first cell belonging to the pool with that value that is not in a
    // board holder (in its slot, carried or flying), in slot order; null if none.
    Cell* FindPoolCell(const std::string& value) const;

    // Scene wiring.
    const std::shared_ptr<TutorialInfo>& Info() const { return _info; }
    void SetInfo(std::shared_ptr<TutorialInfo> info) { _info = std::move(info); }
    platform::Text* TitleText() const { return _titleTxt.Get(); }
    platform::Text* MessageText() const { return _messageTxt.Get(); }
    void SetTexts(platform::Text* title, platform::Text* message);
    void SetBoard(CellInteractionDetector* detector, CrossGridController* controller,
                  CrossGridEquationController* equationController, CellPool* pool);
    // The hand; the tutorial scene's UI manager's one unless set.
    PointerHighlightPanel* HighlightPanel() const;
    void SetHighlightPanel(PointerHighlightPanel* panel) { _highlightPanel = panel; }

protected:
    void Awake() override;

private:
    bool SetUpBoard();
    platform::Routine ChangeTexts(std::string title, std::string message);
    platform::Routine ClickAction(const IAction& action);
    platform::Routine DragAction(const IAction& action);
    // Points at a world position until the condition holds (with no hand: only waits).
    platform::Routine PointAt(platform::Vector2 target, std::function<bool()> until);
    std::string StepName() const;

    platform::Ref<platform::Text> _titleTxt;
    platform::Ref<platform::Text> _messageTxt;
    platform::Ref<CellInteractionDetector> _detector;
    platform::Ref<CrossGridController> _controller;
    platform::Ref<CrossGridEquationController> _equationController;
    platform::Ref<CellPool> _pool;
    platform::Ref<PointerHighlightPanel> _highlightPanel;
    std::shared_ptr<TutorialInfo> _info;
    int _currentStep = -1;
};

} // namespace Game::Tutorial
