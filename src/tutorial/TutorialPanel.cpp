/*
 * Drives the tutorial as nested coroutines: ShowTutorial prepares the board, then awaits one
 * routine per step, which in turn awaits one routine per action. Each action turns board state
 * into a condition and hands it to the pointing hand, or to a bare wait when there is no hand, so
 * progress depends on what the board shows and not on which gesture produced it. The current step
 * index is shared state: it selects the translated texts and names the step in error lines, so it
 * is set before a step's routine starts. Scene objects are held through Refs and tested before
 * use, because waits span many frames.
 */
#include "tutorial/TutorialPanel.h"

#include <utility>
#include <vector>

#include "board/CellHolder.h"
#include "board/CellInfo.h"
#include "board/CellInteractionDetector.h"
#include "board/CellPool.h"
#include "board/CrossGridController.h"
#include "board/CrossGridEquationController.h"
#include "board/Grid.h"
#include "board/MemberCell.h"
#include "board/PoolCellHolder.h"
#include "flow/GameManager.h"
#include "flow/LoadGameData.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/ui/Text.h"
#include "language/Language.h"
#include "tutorial/PointerHighlightPanel.h"
#include "tutorial/TutorialDump.h"
#include "tutorial/TutorialInfo.h"
#include "tutorial/UIManager.h"
#include "tween/SimpleCoroutine.h"

namespace Game::Tutorial {

namespace {
// Drops z, since the hand's hints take flat world positions.
platform::Vector2 WorldOf(const platform::Component* component) {
    return component->Transform()->Position().XY();
}
std::string Describe(platform::Vector2Int c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }
} // namespace

// Registration takes effect once per process, so a panel created again on a scene reload adds no
// second section.
void TutorialPanel::Awake() {
    ShowHidable::Awake();
    TutorialDump::Register();
}

void TutorialPanel::SetTexts(platform::Text* title, platform::Text* message) {
    _titleTxt = title;
    _messageTxt = message;
}

// Nothing is checked here; SetUpBoard refuses to start the tutorial if one of the four parts is
// absent.
void TutorialPanel::SetBoard(CellInteractionDetector* detector, CrossGridController* controller,
                             CrossGridEquationController* equationController, CellPool* pool) {
    _detector = detector;
    _controller = controller;
    _equationController = equationController;
    _pool = pool;
}

// Looked up afresh on each call, so a panel that is set explicitly wins and one that has gone
// falls back to the UI manager's. Callers must handle null.
PointerHighlightPanel* TutorialPanel::HighlightPanel() const {
    if (auto* panel = _highlightPanel.Get()) return panel;
    auto* manager = UIManager::Instance();
    return manager ? manager->HighlightPanel() : nullptr;
}

void TutorialPanel::OnClickSkip() { MyGame::GameManager::LoadGame(::LoadGameData{-1}, true, 1); }

// Index 0 reads as "Tutorial step 1". The range check matters because the index is -1 before the
// first step and equals the step count after the last, where there is no title to add.
std::string TutorialPanel::StepName() const {
    std::string name = "Tutorial step " + std::to_string(_currentStep + 1);
    if (_info && _currentStep >= 0 && _currentStep < static_cast<int>(_info->_steps.size()))
        name += " (\"" + _info->_steps[static_cast<std::size_t>(_currentStep)]._title + "\")";
    return name;
}

Cell* TutorialPanel::FindPoolCell(const std::string& value) const {
    auto* pool = _pool.Get();
    if (!pool) return nullptr;
    // A slot keeps the cell that belongs to it while the cell is out, so a
    // number being carried or flying still counts as the pool's.
    for (const auto& slot : pool->Holders()) {
        if (!slot) continue;
        // An empty slot or a cell of another type gives null here and is passed over. With two "3"
        // cells of which the first is already on the board, the second is returned.
        auto* cell = dynamic_cast<MemberCell*>(slot->TargetCell());
        if (cell && !cell->Holder() && cell->Value() == value) return cell;
    }
    return nullptr;
}

// Needs _info to be set, which ShowTutorial checks first. Returns false, with an error logged,
// before touching the board if a part is missing.
bool TutorialPanel::SetUpBoard() {
    if (!_controller || !_equationController || !_pool || !_detector) {
        platform::Log::Error("The tutorial panel '" + GetGameObject()->Path() +
                             "' is missing a part of the board; the tutorial cannot run");
        return false;
    }
    const PuzzleInfo& puzzle = _info->GetPuzzleInfo();
    std::vector<CrossGridController::CoordinateAndCell> pairs;
    pairs.reserve(puzzle.holders.size());
    // Only fixed holders bring their number along; the others are set up without it, as those
    // numbers are for the player to place.
    for (const auto& holder : puzzle.holders)
        pairs.push_back({holder.coordinate, CellInfo{holder.isFixed ? holder.value : std::string()}});
    _controller->SetUp(puzzle.gridSize, pairs);
    _equationController->SetUp(puzzle.equations);
    std::vector<CellInfo> cells;
    for (const auto& value : puzzle.Cells()) cells.push_back(CellInfo{value});
    // The pool has to be filled before the detector is set up, because the detector is given the
    // cells the pool now holds.
    _pool->Setup(cells);
    _detector->SetUp(_pool->Cells());
    return true;
}

platform::Routine TutorialPanel::ShowTutorial() {
    // Held here too, so the script outlives a change of the panel's field.
    std::shared_ptr<TutorialInfo> info = _info;
    if (!info) {
        platform::Log::Error("The tutorial panel '" + GetGameObject()->Path() + "' has no tutorial script");
        co_return;
    }
    _currentStep = -1;
    if (!SetUpBoard()) co_return;
    // Hides a hand that may still be showing from an earlier hint.
    if (auto* highlight = HighlightPanel()) highlight->Clear();
    co_await platform::WaitSeconds(START_DELAY);

    // These are plain pointers into the script, valid across the waits below because the local
    // info keeps it alive.
    const auto steps = info->Steps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        _currentStep = static_cast<int>(i);
        platform::Routine step = ShowTutorialStep(*steps[i]);
        co_await step;
    }
    // One past the last index marks the end: with 3 steps it becomes 3.
    _currentStep = static_cast<int>(steps.size());
    co_await platform::WaitSeconds(END_DELAY);
}

// The step is taken by reference, so the caller must keep it alive until the routine ends. The
// text key comes from _currentStep, not from the step itself: index 0 gives
// "TUTORIAL_STEP_1_TITLE".
platform::Routine TutorialPanel::ShowTutorialStep(const ITutorialStep& step) {
    // Step N's words in the game's language are the text presets "TUTORIAL_STEP_N_TITLE" and
    // "..._MESSAGE", translations of the English words the tutorial's own data holds; a step
    // whose words differ from those shows them as they stand.
    const std::string key = "TUTORIAL_STEP_" + std::to_string(_currentStep + 1);
    // Started but not awaited, so the first action's hint begins while the texts are still fading.
    StartRoutine(ChangeTexts(Game::Language::TextFor(key + "_TITLE", step.Title()),
                             Game::Language::TextFor(key + "_MESSAGE", step.Message())));
    const auto actions = step.Actions();
    for (const IAction* action : actions) {
        platform::Routine perform = ActionToEnumerator(*action);
        co_await perform;
        // Also runs after an action that was skipped.
        co_await platform::WaitSeconds(AFTER_ACTION_DELAY);
    }
}

// The strings are taken by value because the routine runs on after the caller's temporaries are
// gone. The labels are copied into Refs and tested in every callback, so either may be missing or
// vanish in mid-fade.
platform::Routine TutorialPanel::ChangeTexts(std::string title, std::string message) {
    platform::Ref<platform::Text> titleText = _titleTxt;
    platform::Ref<platform::Text> messageText = _messageTxt;
    auto setAlpha = [titleText, messageText](float alpha) {
        if (titleText) titleText->SetAlpha(alpha);
        if (messageText) messageText->SetAlpha(alpha);
    };
    // Both fades run t from 0 to 1; here it is inverted, so t = 0.25 gives alpha 0.75. At 8 units
    // a second each fade lasts about 0.125 s.
    SimpleCoroutine::FrameCallback fadeOut = [setAlpha](float t) { setAlpha(1 - t); };
    SimpleCoroutine::Callback swap = [titleText, messageText, title, message] {
        if (titleText) titleText->SetText(title);
        if (messageText) messageText->SetText(message);
    };
    SimpleCoroutine::FrameCallback fadeIn = [setAlpha](float t) { setAlpha(t); };
    std::vector<platform::Routine> fades;
    fades.push_back(SimpleCoroutine::MoveTowardsEnumerator(0, 1, fadeOut, swap, TEXT_FADE_SPEED));
    fades.push_back(SimpleCoroutine::MoveTowardsEnumerator(0, 1, fadeIn, {}, TEXT_FADE_SPEED));
    platform::Routine sequence = SimpleCoroutine::MergeSequence(std::move(fades), {}, 0);
    co_await sequence;
}

// A type matching neither case awaits nothing, and the step moves on.
platform::Routine TutorialPanel::ActionToEnumerator(const IAction& action) {
    switch (action.GetActionType()) {
    case ActionType::Click: {
        platform::Routine click = ClickAction(action);
        co_await click;
        break;
    }
    case ActionType::Drag: {
        platform::Routine drag = DragAction(action);
        co_await drag;
        break;
    }
    }
}

platform::Routine TutorialPanel::PointAt(platform::Vector2 target, std::function<bool()> until) {
    if (auto* highlight = HighlightPanel()) {
        platform::Routine click = highlight->HighlightClick(target, until);
        co_await click;
    } else {
        platform::WaitUntil wait(until);
        co_await wait;
    }
}

// Works in two stages: the hand first points at the holder until it is in focus, then at the
// number until that has landed.
platform::Routine TutorialPanel::ClickAction(const IAction& action) {
    Grid* grid = _controller ? _controller->GetGrid() : nullptr;
    CellHolder* holder = grid ? (*grid)[action.Target()] : nullptr;
    if (!holder) {
        platform::Log::Error(StepName() + ": there is no board holder at " + Describe(action.Target()) +
                             " to tap; the action is skipped");
        co_return;
    }
    // A holder destroyed during the wait counts as done, so the tutorial cannot hang on it.
    platform::Ref<CellHolder> target(holder);
    // A dragged cell passing over the holder highlights it too, which counts.
    std::function<bool()> focused = [target] { return !target || target->Highlight(); };
    platform::Routine tapHolder = PointAt(WorldOf(holder), focused);
    co_await tapHolder;

    // Searched only after the first wait, since the player may have moved numbers meanwhile. If
    // the sole "3" is already on the board, nothing is left to point at and the action ends
    // quietly, unlike in DragAction, where a missing number is logged.
    Cell* cell = FindPoolCell(action.Value());
    if (!cell) co_return;
    platform::Ref<Cell> number(cell);
    // Any holder satisfies this, not just the action's target.
    std::function<bool()> landed = [number] { return !number || number->Holder() != nullptr; };
    platform::Routine tapNumber = PointAt(WorldOf(cell), landed);
    co_await tapNumber;
    co_await platform::WaitSeconds(AFTER_PLACEMENT_DELAY);
}

platform::Routine TutorialPanel::DragAction(const IAction& action) {
    Grid* grid = _controller ? _controller->GetGrid() : nullptr;
    CellHolder* holder = grid ? (*grid)[action.Target()] : nullptr;
    if (!holder) {
        platform::Log::Error(StepName() + ": there is no board holder at " + Describe(action.Target()) +
                             " to drag onto; the action is skipped");
        co_return;
    }
    // The script promises the number; without it the player could never
    // finish the step, so the step goes on instead of waiting for ever.
    Cell* cell = FindPoolCell(action.Value());
    if (!cell) {
        platform::Log::Error(StepName() + ": there is no number \"" + action.Value() +
                             "\" left in the pool to drag; the action is skipped");
        co_return;
    }
    platform::Ref<CellHolder> target(holder);
    // Any cell arriving in the holder counts, by drag or by tap-then-tap.
    std::function<bool()> filled = [target] { return !target || target->Item() != nullptr; };
    if (auto* highlight = HighlightPanel()) {
        // Both end points are read once, so the hand keeps its path even if the cell is moved. If
        // the holder is already filled, the hint ends before its first pass.
        platform::Routine drag = highlight->HighlightDrag(WorldOf(cell), WorldOf(holder), filled);
        co_await drag;
    } else {
        platform::WaitUntil wait(filled);
        co_await wait;
    }
    // Together with the step's own pause after each action, this leaves about 0.3 s before the
    // next hint.
    co_await platform::WaitSeconds(AFTER_PLACEMENT_DELAY);
}

} // namespace Game::Tutorial
