/*
 * Decides frame by frame whether equation results are visible, from the player's setting, a
 * countdown and the level's state. A click on the check button starts the countdown; Update runs
 * it down, and a board change or a moving cell sets it to zero. LateUpdate then turns this into
 * one yes or no, hands it to the equation controller and redraws the "=" cells to match. A move
 * seen in Update therefore hides the results in the same frame.
 */
#include "help/AnswerCheck.h"

#include "board/CellHolder.h"
#include "board/CellTransporter.h"
#include "board/CrossGridController.h"
#include "board/CrossGridEquationController.h"
#include "board/Grid.h"
#include "board/MemberCell.h"
#include "flow/GameController.h"
#include "flow/LevelManager.h"
#include "flow/PlaySettings.h"
#include "platform/Engine.h"
#include "platform/EngineInstance.h"
#include "platform/GameObject.h"
#include "platform/automation/Dump.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presets/PresetValue.h"

namespace Game::Help {

namespace {
using EquationState = CrossGridEquationController::EquationState;

// The flag lets a second AnswerCheck wake without registering "check" again. The callback captures
// nothing and asks for the instance on each call, so it can outlive the component and answers null
// when there is none.
void RegisterDump() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    platform::automation::Dump::Register("check", []() -> nlohmann::json {
        auto* check = AnswerCheck::Instance();
        if (!check) return nullptr;
        nlohmann::json marked = nlohmann::json::array();
        for (const auto& [x, y] : check->MarkedCells()) marked.push_back({{"x", x}, {"y", y}});
        return {{"whenAsked", PlaySettings::CheckWhenAsked()},
                {"showing", check->Showing()},
                {"secondsLeft", check->SecondsLeft()},
                {"wrongMarks", marked}};
    });
}

// The "=" of an equation, which carries the mark of a wrong sum.
MemberCell* EqualsCell(Grid& grid, const Equation& equation) {
    for (const auto& c : equation.Coordinates()) {
        CellHolder* holder = grid[c];
        auto* cell = holder ? dynamic_cast<MemberCell*>(holder->Item()) : nullptr;
        // Value() is compared, not the drawn text, so a cell that now reads "≠" is still found as
        // "=" on the next frame.
        if (cell && cell->Value() == "=") return cell;
    }
    return nullptr;
}
} // namespace

AnswerCheck* AnswerCheck::Instance() { return platform::EngineInstance<AnswerCheck>::Get(); }

void AnswerCheck::Awake() {
    platform::EngineInstance<AnswerCheck>::Set(this);
    RegisterDump();
    // Before the first level starts, so a board put back from a stored game keeps its secrets too.
    if (auto* controller = _controller.Get())
        if (auto* equations = controller->EquationController()) equations->SetShowsStates(!PlaySettings::CheckWhenAsked());
    if (auto* button = _checkButton.Get()) _checkClick = button->OnClick().Subscribe([this] { Check(); });
}

// The handlers capture a bare `this`, so they have to be removed before the component goes away.
void AnswerCheck::OnDestroy() {
    if (auto* button = _checkButton.Get()) button->OnClick().Unsubscribe(_checkClick);
    if (auto* controller = _controller.Get())
        if (auto* board = controller->GridController()) {
            board->AddedCell.Unsubscribe(_added);
            board->RemovedCell.Unsubscribe(_removed);
        }
    platform::EngineInstance<AnswerCheck>::Clear(this);
}

void AnswerCheck::Subscribe() {
    if (_subscribed) return;
    auto* controller = _controller.Get();
    auto* board = controller ? controller->GridController() : nullptr;
    // With no board yet the flag stays false and the next Update tries again; once it is set,
    // later calls return at the top, so the handlers are added once.
    if (!board) return;
    // Any change of the board is the next move, which ends a check.
    _added = board->AddedCell.Subscribe([this](Cell*) { EndCheck(); });
    _removed = board->RemovedCell.Subscribe([this](Cell*, CellHolder*) { EndCheck(); });
    _subscribed = true;
}

bool AnswerCheck::Playing() const {
    auto* levels = LevelManager::Instance();
    return levels && levels->CurrentState() == LevelManager::State::Playing;
}

void AnswerCheck::Check() {
    if (!PlaySettings::CheckWhenAsked() || !Playing()) return;
    // Assigned, not added: a second press with 1.2 seconds left starts again from the full time.
    _secondsLeft = Tovak::Presets::PresetValue<float>(SHOW_SECONDS_KEY, SHOW_SECONDS).Value();
}

void AnswerCheck::Update() {
    Subscribe();
    const bool whenAsked = PlaySettings::CheckWhenAsked();
    if (auto* button = _checkButton.Get()) {
        if (button->GetGameObject()->ActiveSelf() != whenAsked) button->GetGameObject()->SetActive(whenAsked);
        if (button->Interactable() != Playing()) button->SetInteractable(Playing());
    }
    if (_secondsLeft > 0) {
        _secondsLeft -= platform::Time::DeltaTime();
        // A cell setting off is the next move: its result is not shown on the way.
        auto* controller = _controller.Get();
        auto* grid = controller ? controller->GetGrid() : nullptr;
        auto* transporter = grid ? grid->GetComponent<CellTransporter>() : nullptr;
        if (transporter && transporter->MovingCount() > 0) EndCheck();
        // The last frame can overshoot: 0.01 left less a frame of 0.016 gives -0.006, which
        // becomes 0 so that SecondsLeft() does not report a negative time.
        if (_secondsLeft < 0) _secondsLeft = 0;
    }
}

void AnswerCheck::LateUpdate() {
    auto* controller = _controller.Get();
    auto* equations = controller ? controller->EquationController() : nullptr;
    if (!equations) return;
    // A finished board shows how it was finished.
    const bool show = !PlaySettings::CheckWhenAsked() || _secondsLeft > 0 || !Playing();
    _showing = show;
    equations->SetShowsStates(show);
    // Called with false as well, since that pass is what turns earlier "≠" marks back into "=".
    UpdateMarks(show && PlaySettings::MarkWrongSums());
}

void AnswerCheck::UpdateMarks(bool show) {
    auto* controller = _controller.Get();
    auto* equations = controller ? controller->EquationController() : nullptr;
    Grid* grid = controller ? controller->GetGrid() : nullptr;
    if (!equations || !grid) return;
    // Marks are gathered in full before a text is written. A single pass could let a right
    // equation put "=" back on a cell that a wrong one had just marked, if both led to the same
    // cell.
    std::set<std::pair<int, int>> marked;
    for (const auto& e : equations->Equations()) {
        if (!e) continue;
        const bool wrong = show && equations->StoredState(*e) == EquationState::Wrong;
        if (MemberCell* cell = EqualsCell(*grid, *e); cell && wrong) {
            const auto at = cell->Holder() ? cell->Holder()->Coordinate() : platform::Vector2Int{};
            marked.insert({at.x, at.y});
        }
    }
    // Every "=" on the board reads as its value unless its sum is marked.
    for (const auto& e : equations->Equations()) {
        if (!e) continue;
        MemberCell* cell = EqualsCell(*grid, *e);
        auto* text = cell ? cell->TextElement() : nullptr;
        if (!text || !cell->Holder()) continue;
        const auto at = cell->Holder()->Coordinate();
        const std::string want = marked.count({at.x, at.y}) ? WRONG_MARK : cell->Value();
        // Written only on a difference, so an unchanged board costs comparisons each frame but no
        // text update.
        if (text->GetText() != want) text->SetText(want);
    }
    _marked = std::move(marked);
}

std::vector<std::pair<int, int>> AnswerCheck::MarkedCells() const { return {_marked.begin(), _marked.end()}; }

} // namespace Game::Help
