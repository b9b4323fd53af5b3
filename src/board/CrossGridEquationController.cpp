/*
 * Re-evaluates the puzzle's equations whenever a cell enters or leaves the board, then updates
 * cell looks, raises events and plays the success wave. The board controller's two events lead
 * into ProcessEquations, which reads the board afresh and compares the result with the states
 * stored by the previous check. Those stored states are the shared memory: they decide what counts
 * as a change, and they let the looks be redrawn without evaluating again. SetUp records the
 * starting states silently, so it should run once the given cells are on the board and after
 * ResetObject has dropped the previous puzzle.
 */
#include "board/CrossGridEquationController.h"

#include <algorithm>

#include "board/BoardEffects.h"
#include "board/CellHolder.h"
#include "board/Grid.h"
#include "board/MemberCell.h"
#include "platform/Engine.h"
#include "platform/Errors.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "puzzle/SimpleEquationCalculator.h"
#include "tween/SimpleCoroutine.h"

namespace Game {

using EquationState = CrossGridEquationController::EquationState;

namespace {
// Used for log lines: an equation starting at x 2, y 3 reads "(2, 3) down" or "(2, 3) across".
std::string Describe(const Equation& e) {
    return "(" + std::to_string(e.coordinate.x) + ", " + std::to_string(e.coordinate.y) + ") " +
           (e.direction == Direction::Down ? "down" : "across");
}

} // namespace

CrossGridEquationController::CrossGridEquationController()
    : _equationCellSuccessTween("EQUATION_CELL_SUCCESS"), _equationCellSuccessMidScale("EQUATION_CELL_SUCCESS_MID_SCALE", 1.1f),
      _equationSuccessTween("EQUATION_SUCCESS"), _equationSuccessClip("EQUATION_SUCCESS") {}

// Without a board controller nothing is subscribed, so no board change starts a check; the error
// line is the only sign of it.
void CrossGridEquationController::Awake() {
    _controller = GetComponent<CrossGridController>();
    if (!_controller) {
        platform::Log::Error("Equation checking on '" + GetGameObject()->Path() + "' finds no board controller on its object");
        return;
    }
    // Both changes re-check every equation of the puzzle, not only those at the changed position.
    _addedSubscription = _controller->AddedCell.Subscribe([this](Cell*) { ProcessEquations(_equations); });
    _removedSubscription =
        _controller->RemovedCell.Subscribe([this](Cell*, CellHolder*) { ProcessEquations(_equations); });
}

// The subscribed lambdas hold a bare `this`, so they must not outlive this component. The
// controller is tested first because it may already be gone, or may never have been found.
void CrossGridEquationController::OnDestroy() {
    if (auto* controller = _controller.Get()) {
        controller->AddedCell.Unsubscribe(_addedSubscription);
        controller->RemovedCell.Unsubscribe(_removedSubscription);
    }
}

// Falls back to a lookup on the object, so it also works before Awake has stored the controller.
// The result is null when there is no controller, and callers must handle that.
Grid* CrossGridEquationController::GetGrid() {
    auto* controller = _controller.Get();
    if (!controller) controller = GetComponent<CrossGridController>();
    return controller ? controller->GetGrid() : nullptr;
}

// Appends to the equations already held instead of replacing them. States are recorded without
// raising events, so an equation that is already right here causes no success wave at the first
// check.
void CrossGridEquationController::SetUp(const std::vector<EquationPtr>& equations) {
    for (const auto& e : equations)
        if (e) _equations.push_back(e);
    for (const auto& e : _equations) _equationsStates[e.get()] = GetState(*e);
}

// Both go together: the states are keyed by the equation's address, and a leftover entry could be
// taken for the state of a later equation at the same address.
void CrossGridEquationController::ResetObject() {
    _equations.clear();
    _equationsStates.clear();
}

// Reads the board as it is now and leaves the stored state untouched; `members` is only scratch
// space here.
EquationState CrossGridEquationController::GetState(const Equation& equation) {
    std::vector<std::string> members;
    return StateAt(equation, equation.Coordinates(), members);
}

// Collects the cell values in coordinate order, which is the order the calculator receives them
// in, for example "3", "+", "4", "=", "7". The first position without a member cell ends the
// search with NotFill, so an incomplete equation never reaches the calculator. `members` is the
// caller's buffer, reused from one equation to the next; after a NotFill it may hold only part of
// the values.
EquationState CrossGridEquationController::StateAt(const Equation& equation,
                                                   const std::vector<platform::Vector2Int>& coordinates,
                                                   std::vector<std::string>& members) {
    Grid* grid = GetGrid();
    if (!grid) return EquationState::NotFill;
    members.clear();
    for (const auto& c : coordinates) {
        CellHolder* holder = (*grid)[c];
        auto* cell = holder ? dynamic_cast<MemberCell*>(holder->Item()) : nullptr;
        if (!cell) return EquationState::NotFill;
        members.push_back(cell->Value());
    }
    return Evaluate(equation, members);
}

// Turns the calculator's exceptions into a state, so one equation that cannot be evaluated does
// not stop the check of the others. Handlers are tried in order, which is why the division by zero
// stands before the general one that logs.
EquationState CrossGridEquationController::Evaluate(const Equation& equation, const std::vector<std::string>& members) {
    try {
        // A quotient the player would have to round is no answer: 18 / 5 = 3 is wrong.
        return SimpleEquationCalculator::IsRightExactly(members) ? EquationState::Right : EquationState::Wrong;
    } catch (const platform::DivideByZeroError&) {
        // A 0 dropped as a divisor is an ordinary wrong move, not a fault.
        return EquationState::Wrong;
    } catch (const std::exception& error) {
        platform::Log::Error("Equation at " + Describe(equation) + " cannot be evaluated (" + error.what() +
                             "); it counts as wrong");
        return EquationState::Wrong;
    }
}

// An equation not recorded yet counts as NotFill, so its first Right or Wrong result is treated as
// a change. The lookup adds no entry.
EquationState CrossGridEquationController::StoredState(const Equation& equation) const {
    auto it = _equationsStates.find(&equation);
    return it == _equationsStates.end() ? EquationState::NotFill : it->second;
}

// Lists an equation once even if it passes the coordinate twice, and keeps the order of the input.
std::vector<EquationPtr> CrossGridEquationController::GetInvolveEquations(const std::vector<EquationPtr>& equations,
                                                                          platform::Vector2Int coordinate) {
    std::vector<EquationPtr> out;
    for (const auto& e : equations) {
        if (!e) continue;
        const auto coordinates = e->Coordinates();
        if (std::find(coordinates.begin(), coordinates.end(), coordinate) != coordinates.end()) out.push_back(e);
    }
    return out;
}

// Takes its list by value: null entries can be removed without touching the caller's list, and the
// loops stay valid if an event handler resets this component's equations meanwhile.
void CrossGridEquationController::ProcessEquations(std::vector<EquationPtr> equations) {
    Grid* grid = GetGrid();
    if (!grid) return;
    equations.erase(std::remove(equations.begin(), equations.end(), nullptr), equations.end());
    const std::size_t count = equations.size();

    // 1. New states, in the argument's order.
    StateMap newStates;
    newStates.reserve(count);
    std::vector<std::vector<platform::Vector2Int>> coordinates(count);
    std::vector<std::string> members;
    for (std::size_t i = 0; i < count; ++i) {
        coordinates[i] = equations[i]->Coordinates();
        newStates.emplace_back(equations[i], StateAt(*equations[i], coordinates[i], members));
    }

    // 2. Every position on the board once, at its first occurrence, with the
    // equations through it in argument order (what GetInvolveEquations gives,
    // built once instead of once per position).
    const platform::Vector2Int size = grid->Size();
    // One entry per board tile, row by row, holding the tile's index in `positions` or -1 while
    // unseen. On a board 5 wide, (2, 1) is entry 2 + 1 * 5 = 7.
    std::vector<int> positionOfTile(static_cast<std::size_t>(std::max(size.x, 0) * std::max(size.y, 0)), -1);
    std::vector<platform::Vector2Int> positions;
    std::vector<std::pair<int, std::size_t>> links; // (position, equation)
    for (std::size_t i = 0; i < count; ++i)
        for (const auto& c : coordinates[i]) {
            // Must come before the index is computed: on a board 5 wide, x = 5 in row 0 would land
            // on the first tile of row 1.
            if (c.x < 0 || c.y < 0 || c.x >= size.x || c.y >= size.y) continue;
            int& position = positionOfTile[static_cast<std::size_t>(c.x + c.y * size.x)];
            if (position < 0) {
                position = static_cast<int>(positions.size());
                positions.push_back(c);
            }
            // Equations are handled one at a time, so comparing with the last link is enough to
            // drop a coordinate repeated back to back.
            if (links.empty() || links.back() != std::make_pair(position, i)) links.emplace_back(position, i);
        }
    // Groups the links by position; a stable sort keeps the equations of each position in argument
    // order.
    std::stable_sort(links.begin(), links.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The links of position p run from firstLink[p] up to, not including, firstLink[p + 1]; the
    // extra last entry closes the final range. Example: A covers positions 0, 1, 2 and B covers 1,
    // 3. Sorted, the links are 0A, 1A, 1B, 2A, 3B and firstLink is 0, 1, 3, 4, 5, so position 1
    // owns links 1 and 2.
    std::vector<std::size_t> firstLink(positions.size() + 1, links.size());
    // Runs backwards so that the lowest link index of each position is written last and stays.
    for (std::size_t k = links.size(); k-- > 0;) firstLink[static_cast<std::size_t>(links[k].first)] = k;
    for (std::size_t p = positions.size(); p-- > 0;) firstLink[p] = std::min(firstLink[p], firstLink[p + 1]);

    // 3 and 4. Looks of the kept holders (those with a cell): given cells first, then movable ones.
    std::vector<std::pair<platform::Ref<MemberCell>, const char*>> looks;
    looks.reserve(positions.size());
    for (const bool fixedPass : {true, false})
        for (std::size_t p = 0; p < positions.size(); ++p) {
            CellHolder* holder = (*grid)[positions[p]];
            if (!holder || !holder->Item() || holder->FixedItem() != fixedPass) continue;
            bool anyWrong = false, anyRight = false, allNotFill = true;
            for (std::size_t k = firstLink[p]; k < firstLink[p + 1]; ++k) {
                const EquationState state = newStates[links[k].second].second;
                anyWrong = anyWrong || state == EquationState::Wrong;
                anyRight = anyRight || state == EquationState::Right;
                allNotFill = allNotFill && state == EquationState::NotFill;
            }
            const char* look = LookFor(fixedPass, anyWrong, anyRight, allNotFill);
            // Kept as a reference because handlers run before the looks are applied and may remove
            // the cell; a null one is skipped there.
            looks.emplace_back(dynamic_cast<MemberCell*>(holder->Item()), look);
        }

    // 5. Events against the stored states; 6. store.
    HandleEquationStateEvents(newStates);
    // Has to follow the events: they compare against the previous states, and storing first would
    // make every change look like none.
    for (const auto& [e, state] : newStates) _equationsStates[e.get()] = state;

    // 7. Apply the looks. A cell that already shows its look in full would
    // only be animated from its colours to the same colours: it is left as it is.
    for (auto& [cell, look] : looks) {
        auto* member = cell.Get();
        if (!member || ShowsInFull(*member, look)) continue;
        member->SetAesthetics(look, true);
    }

    // 8. Completion on every all-right re-check.
    const bool allRight = std::all_of(newStates.begin(), newStates.end(),
                                      [](const auto& pair) { return pair.second == EquationState::Right; });
    // Raised last, so handlers find the new states stored and the looks already requested. An
    // empty list passes std::all_of and raises it too.
    if (allRight) Completed.Raise();
}

// Wrong outranks right: a movable cell in a right row and a wrong column gets the wrong look. A
// given cell has no wrong look; it shows as satisfied only when at least one of its equations is
// right and none is wrong, while unfilled ones do not matter.
const char* CrossGridEquationController::LookFor(bool fixed, bool anyWrong, bool anyRight, bool allNotFill) const {
    using Info = MemberCell::AestheticsInfo;
    if (!_showsStates) return fixed ? Info::DEFAULT_FIXED : Info::DEFAULT_FREE;
    if (fixed) return anyWrong || allNotFill ? Info::DEFAULT_FIXED : Info::SATISFY_FIXED;
    return anyWrong ? Info::WRONG_FREE : anyRight ? Info::RIGHT_FREE : Info::DEFAULT_FREE;
}

// Only the looks change here: nothing is evaluated and no event is raised. Equations that became
// right while states were hidden are stored as right, so switching on does not replay their waves.
void CrossGridEquationController::SetShowsStates(bool shows) {
    if (_showsStates == shows) return;
    _showsStates = shows;
    Grid* grid = GetGrid();
    if (!grid) return;
    // The looks of the last re-check, from the states it recorded.
    std::vector<platform::Vector2Int> done;
    for (const auto& e : _equations)
        for (const auto& c : e->Coordinates()) {
            // Crossing equations share positions; each is handled once, with all equations through
            // it counted.
            if (std::find(done.begin(), done.end(), c) != done.end()) continue;
            done.push_back(c);
            CellHolder* holder = (*grid)[c];
            auto* cell = holder ? dynamic_cast<MemberCell*>(holder->Item()) : nullptr;
            if (!cell) continue;
            bool anyWrong = false, anyRight = false, allNotFill = true;
            for (const auto& through : GetInvolveEquations(_equations, c)) {
                const EquationState state = StoredState(*through);
                anyWrong = anyWrong || state == EquationState::Wrong;
                anyRight = anyRight || state == EquationState::Right;
                allNotFill = allNotFill && state == EquationState::NotFill;
            }
            const char* look = LookFor(holder->FixedItem(), anyWrong, anyRight, allNotFill);
            if (!ShowsInFull(*cell, look)) cell->SetAesthetics(look, true);
        }
}

// The name alone is not enough, since a cell still fading to a look can already carry its name;
// the current colours must equal the target ones. A look with a colour missing counts as not
// shown, so it is applied again. The border matters only for a cell with an outline.
bool CrossGridEquationController::ShowsInFull(const MemberCell& cell, const char* look) {
    if (cell.AestheticName() != look) return false;
    const MemberCell::AestheticsInfo& info = cell.CurrentAestheticsInfo();
    if (!info.bgColor || !info.textColor || !info.borderColor) return false;
    return cell.BgColor() == info.bgColor->Value() && cell.TextColor() == info.textColor->Value() &&
           (!cell.OutlineEffect() || cell.OutlineColor() == info.borderColor->Value());
}

// Reports changes only: Right after Right is silent, Right after Wrong is a success with Wrong
// passed as the former state. The separate loops put all successes before failures, and failures
// before equations that became unfilled.
void CrossGridEquationController::HandleEquationStateEvents(const StateMap& newStates) {
    for (const auto& [e, state] : newStates)
        if (state == EquationState::Right && StoredState(*e) != EquationState::Right)
            OnEquationSuccess(e, StoredState(*e));
    for (const auto& [e, state] : newStates)
        if (state == EquationState::Wrong && StoredState(*e) != EquationState::Wrong)
            OnEquationFailed(e, StoredState(*e));
    for (const auto& [e, state] : newStates)
        if (state == EquationState::NotFill && StoredState(*e) != EquationState::NotFill)
            OnEquationNotFilled(e, StoredState(*e));
}

void CrossGridEquationController::OnEquationSuccess(const EquationPtr& equation, EquationState) {
    Grid* grid = GetGrid();
    // Kept to itself until the player asks: a wave or a sound would tell.
    if (!grid || !equation || !_showsStates) return;
    std::vector<platform::Ref<MemberCell>> cells;
    for (const auto& c : equation->Coordinates()) {
        CellHolder* holder = (*grid)[c];
        // May add a null reference; it keeps the later cells at their place in the wave, and Pulse
        // ends at once for it.
        cells.emplace_back(holder ? dynamic_cast<MemberCell*>(holder->Item()) : nullptr);
    }
    StartRoutine(EquationSuccessAnim(std::move(cells)));
    PlayClipIfCan(_equationSuccessClip.Value());
}

void CrossGridEquationController::OnEquationFailed(const EquationPtr&, EquationState) {}

void CrossGridEquationController::OnEquationNotFilled(const EquationPtr&, EquationState) {}

void CrossGridEquationController::PlayClipIfCan(const platform::AudioClipRef& clip) { BoardEffects::PlayClipIfCan(clip); }

platform::Routine CrossGridEquationController::EquationSuccessAnim(std::vector<platform::Ref<MemberCell>> cells) {
    if (cells.empty()) co_return;
    const int lastIndex = static_cast<int>(cells.size()) - 1;
    int last = 0;
    const Tovak::Presets::TweenInfo tween = _equationSuccessTween.Value();
    platform::AnimationCurve curve = BoardEffects::CurveOf(tween, _equationSuccessTween.Key());
    // Capturing by reference works because `cells` and `last` live in this coroutine's frame,
    // which stays alive while the co_await below is pending.
    SimpleCoroutine::FrameCallback onValue = [this, &cells, &last, lastIndex](float n) {
        // A curve overshooting 1 must not address a cell past the last one.
        const int index = std::min(static_cast<int>(static_cast<float>(lastIndex) * n), lastIndex);
        // Lets the wave only move forward: a curve that dips back, or goes below 0, starts no
        // pulse again. With 5 cells, a value of 0.6 gives 4 * 0.6 = 2.4, so index 2.
        if (index <= last) return;
        last = index;
        StartRoutine(Pulse(cells[static_cast<std::size_t>(index)]));
    };
    SimpleCoroutine::Callback done;
    co_await SimpleCoroutine::MoveTowardsEnumerator(std::move(curve), std::move(onValue), std::move(done), tween.time);
}

platform::Routine CrossGridEquationController::Pulse(platform::Ref<MemberCell> cell) {
    if (!cell) co_return;
    const float mid = _equationCellSuccessMidScale.Value();
    const Tovak::Presets::TweenInfo tween = _equationCellSuccessTween.Value();
    platform::AnimationCurve curve = BoardEffects::CurveOf(tween, _equationCellSuccessTween.Key());
    SimpleCoroutine::FrameCallback onValue = [&cell, mid](float v) {
        auto* target = cell.Get();
        if (!target) return;
        // Grows to `mid` in the first half and shrinks back in the second. With mid 1.1, v = 0.25
        // gives 1.05, 0.5 gives 1.1 and 0.75 gives 1.05. The clamps keep a curve leaving 0 to 1
        // from pushing the scale outside the range between 1 and mid.
        const float scale = v < 0.5f ? 1 + (mid - 1) * std::clamp(2 * v, 0.0f, 1.0f)
                                     : mid + (1 - mid) * std::clamp(2 * (v - 0.5f), 0.0f, 1.0f);
        target->Transform()->SetLocalScale(scale);
    };
    SimpleCoroutine::Callback done;
    co_await SimpleCoroutine::MoveTowardsEnumerator(std::move(curve), std::move(onValue), std::move(done), tween.time);
    // Restores the exact size even if the curve ends short of 1: ending at 0.9 with mid 1.1 would
    // leave the cell at 1.02. The cell is looked up again because it may have gone during the
    // wait.
    if (auto* target = cell.Get()) target->Transform()->SetLocalScale(1);
}

} // namespace Game
