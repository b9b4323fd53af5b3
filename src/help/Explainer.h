#pragma once
// Help that says why, from the technique solver: when a hint places a
// number, the line of help says in the player's terms why that number
// belongs there ("7 + □ = 9, so □ is 2") and marks the equations it used
// while it shows; the free nudge ("Where to look?") marks the equation or
// blank the player can settle next and names the way, placing nothing and
// spending no hint. Both read the board as it stands, keeping only the
// numbers the level's solution puts where they are, so a wrong number does
// not lead the reasoning astray. The documented hint itself is unchanged:
// this only watches it start.
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Types.h"
#include "puzzle/PuzzleInfo.h"
#include "reasoning/TechniqueSolver.h"

class GameController;

namespace platform {
class Button;
}

namespace Game::Help {

class HelpLine;

class Explainer : public platform::Component {
public:
    // What the last explanation or nudge said and marked.
    struct Said {
        std::string technique; // the solver's name of the way ("single", "crossing", ...), empty for none
        std::string text;
        std::vector<platform::Vector2Int> cells;
        // The equations the last step named, and every equation the line used (solver indices).
        int equations = 0;
        std::vector<int> usedEquations;
    };

    static Explainer* Instance();

    void SetController(GameController* controller);
    void SetLine(HelpLine* line);
    void SetNudgeButton(platform::Button* button);

    // Marks where the player can settle something next, and says how.
    void Nudge();

    const std::optional<Said>& LastHint() const { return _lastHint; }
    const std::optional<Said>& LastNudge() const { return _lastNudge; }

    // The board on screen as the solver reads it, with only the right numbers
    // standing; `known` holds them by blank. Empty when it cannot be read.
    struct Reading {
        Reasoning::Board board;
        std::vector<std::optional<int>> known;
    };
    std::optional<Reading> ReadScreen() const;
    // The board cells of the solver's equations `equations` and the blanks `blanks`.
    std::vector<platform::Vector2Int> CellsOf(const Reasoning::Board& board, const std::vector<int>& equations,
                                              const std::vector<int>& blanks) const;

    // Why `target` (a blank of `reading`) holds its number, in the player's
    // words: the step of the solve from the board now that settles it, or
    // nothing when the ladder does not reach it.
    static std::optional<Said> WhyOf(const Reading& reading, int target);
    // The player's words for a nudge towards `step`.
    static std::string NudgeText(const Reasoning::Step& step);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnStarted(const PuzzleInfo& info);
    void ExplainHint();

    platform::Ref<GameController> _controller;
    platform::Ref<HelpLine> _line;
    platform::Ref<platform::Button> _nudgeButton;
    PuzzleInfo _puzzle;
    bool _wasHinting = false;
    std::optional<Said> _lastHint;
    std::optional<Said> _lastNudge;
    platform::Subscription _started, _nudgeClick;
};

} // namespace Game::Help
