#include "board/CrossGridEquationController.h"

#include <algorithm>
#include <unordered_set>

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
std::string Describe(const Equation& e) {
    return "(" + std::to_string(e.coordinate.x) + ", " + std::to_string(e.coordinate.y) + ") " +
           (e.direction == Direction::Down ? "down" : "across");
}

bool AnyIs(const std::vector<EquationState>& states, EquationState state) {
    return std::find(states.begin(), states.end(), state) != states.end();
}
} // namespace

CrossGridEquationController::CrossGridEquationController()
    : _equationCellSuccessTween("EQUATION_CELL_SUCCESS"), _equationCellSuccessMidScale("EQUATION_CELL_SUCCESS_MID_SCALE", 1.1f),
      _equationSuccessTween("EQUATION_SUCCESS"), _equationSuccessClip("EQUATION_SUCCESS") {}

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

void CrossGridEquationController::OnDestroy() {
    if (auto* controller = _controller.Get()) {
        controller->AddedCell.Unsubscribe(_addedSubscription);
        controller->RemovedCell.Unsubscribe(_removedSubscription);
    }
}

Grid* CrossGridEquationController::GetGrid() {
    auto* controller = _controller.Get();
    if (!controller) controller = GetComponent<CrossGridController>();
    return controller ? controller->GetGrid() : nullptr;
}

void CrossGridEquationController::SetUp(const std::vector<EquationPtr>& equations) {
    for (const auto& e : equations)
        if (e) _equations.push_back(e);
    for (const auto& e : _equations) _equationsStates[e.get()] = GetState(*e);
}

void CrossGridEquationController::ResetObject() {
    _equations.clear();
    _equationsStates.clear();
}

EquationState CrossGridEquationController::GetState(const Equation& equation) {
    Grid* grid = GetGrid();
    if (!grid) return EquationState::NotFill;
    std::vector<std::string> members;
    const auto coordinates = equation.Coordinates();
    members.reserve(coordinates.size());
    for (const auto& c : coordinates) {
        CellHolder* holder = (*grid)[c];
        auto* cell = holder ? dynamic_cast<MemberCell*>(holder->Item()) : nullptr;
        if (!cell) return EquationState::NotFill;
        members.push_back(cell->Value());
    }
    return Evaluate(equation, members);
}

EquationState CrossGridEquationController::Evaluate(const Equation& equation, const std::vector<std::string>& members) {
    try {
        return SimpleEquationCalculator::IsRight(members) ? EquationState::Right : EquationState::Wrong;
    } catch (const platform::DivideByZeroError&) {
        // A 0 dropped as a divisor is an ordinary wrong move, not a fault.
        return EquationState::Wrong;
    } catch (const std::exception& error) {
        platform::Log::Error("Equation at " + Describe(equation) + " cannot be evaluated (" + error.what() +
                             "); it counts as wrong");
        return EquationState::Wrong;
    }
}

EquationState CrossGridEquationController::StoredState(const Equation& equation) const {
    auto it = _equationsStates.find(&equation);
    return it == _equationsStates.end() ? EquationState::NotFill : it->second;
}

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

void CrossGridEquationController::ProcessEquations(std::vector<EquationPtr> equations) {
    Grid* grid = GetGrid();
    if (!grid) return;
    equations.erase(std::remove(equations.begin(), equations.end(), nullptr), equations.end());

    // 1. New states, in the argument's order.
    StateMap newStates;
    newStates.reserve(equations.size());
    std::unordered_map<const Equation*, EquationState> stateOf;
    for (const auto& e : equations) {
        const EquationState state = GetState(*e);
        newStates.emplace_back(e, state);
        stateOf[e.get()] = state;
    }

    // 2. Every position once, at its first occurrence; only holders with a cell.
    std::vector<CellHolder*> holders;
    std::unordered_set<platform::Vector2Int> seen;
    for (const auto& e : equations)
        for (const auto& c : e->Coordinates()) {
            if (!seen.insert(c).second) continue;
            CellHolder* holder = (*grid)[c];
            if (holder && holder->Item()) holders.push_back(holder);
        }

    auto statesAt = [&](platform::Vector2Int c) {
        std::vector<EquationState> states;
        for (const auto& e : GetInvolveEquations(equations, c)) states.push_back(stateOf[e.get()]);
        return states;
    };

    // 3 and 4. Looks: given cells first, then movable ones.
    std::vector<std::pair<platform::Ref<MemberCell>, const char*>> looks;
    for (CellHolder* holder : holders) {
        if (!holder->FixedItem()) continue;
        const auto states = statesAt(holder->Coordinate());
        const bool allNotFill = std::all_of(states.begin(), states.end(),
                                            [](EquationState s) { return s == EquationState::NotFill; });
        const char* look = AnyIs(states, EquationState::Wrong) || allNotFill ? MemberCell::AestheticsInfo::DEFAULT_FIXED
                                                                             : MemberCell::AestheticsInfo::SATISFY_FIXED;
        looks.emplace_back(dynamic_cast<MemberCell*>(holder->Item()), look);
    }
    for (CellHolder* holder : holders) {
        if (holder->FixedItem()) continue;
        const auto states = statesAt(holder->Coordinate());
        const char* look = AnyIs(states, EquationState::Wrong)   ? MemberCell::AestheticsInfo::WRONG_FREE
                           : AnyIs(states, EquationState::Right) ? MemberCell::AestheticsInfo::RIGHT_FREE
                                                                 : MemberCell::AestheticsInfo::DEFAULT_FREE;
        looks.emplace_back(dynamic_cast<MemberCell*>(holder->Item()), look);
    }

    // 5. Events against the stored states; 6. store.
    HandleEquationStateEvents(newStates);
    for (const auto& [e, state] : newStates) _equationsStates[e.get()] = state;

    // 7. Apply the looks, even unchanged ones.
    for (auto& [cell, look] : looks)
        if (auto* member = cell.Get()) member->SetAesthetics(look, true);

    // 8. Completion on every all-right re-check.
    const bool allRight = std::all_of(newStates.begin(), newStates.end(),
                                      [](const auto& pair) { return pair.second == EquationState::Right; });
    if (allRight) Completed.Raise();
}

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
    if (!grid || !equation) return;
    std::vector<platform::Ref<MemberCell>> cells;
    for (const auto& c : equation->Coordinates()) {
        CellHolder* holder = (*grid)[c];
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
    SimpleCoroutine::FrameCallback onValue = [this, &cells, &last, lastIndex](float n) {
        // A curve overshooting 1 must not address a cell past the last one.
        const int index = std::min(static_cast<int>(static_cast<float>(lastIndex) * n), lastIndex);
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
        const float scale = v < 0.5f ? 1 + (mid - 1) * std::clamp(2 * v, 0.0f, 1.0f)
                                     : mid + (1 - mid) * std::clamp(2 * (v - 0.5f), 0.0f, 1.0f);
        target->Transform()->SetLocalScale(scale);
    };
    SimpleCoroutine::Callback done;
    co_await SimpleCoroutine::MoveTowardsEnumerator(std::move(curve), std::move(onValue), std::move(done), tween.time);
    if (auto* target = cell.Get()) target->Transform()->SetLocalScale(1);
}

} // namespace Game
