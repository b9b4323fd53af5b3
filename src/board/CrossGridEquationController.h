#pragma once
// Keeps the state of every equation of the puzzle on the board. Each time the
// board controller places or takes out a cell, all equations are evaluated
// again, every cell on the board is recoloured from the states of the
// equations it belongs to, an equation that has just become right is
// celebrated with a wave of pulsing cells and a sound, and Completed is raised
// whenever all equations are right. Lives on the board controller's object.
//
// An equation that cannot be evaluated (a 0 placed as a divisor) counts as
// wrong, so a re-check always finishes.
//
// The player may keep right and wrong to themselves until they ask
// (SetShowsStates(false)): the states are still kept and completion still
// comes, but cells keep their neutral looks and no wave or sound gives away
// a right equation.
#include <string>
#include <unordered_map>
#include <vector>

#include "board/CrossGridController.h"
#include "platform/AssetRef.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Types.h"
#include "presets/PresetValue.h"
#include "presets/TweenInfo.h"
#include "puzzle/Equation.h"

namespace Game {

class Grid;
class MemberCell;

class CrossGridEquationController : public platform::Component {
public:
    enum class EquationState : int { NotFill = 0, Right = 1, Wrong = 2 };
    using StateMap = std::vector<std::pair<EquationPtr, EquationState>>;

    CrossGridEquationController();

    // Raised on every re-check that finds all equations right.
    platform::Event<> Completed;

    Grid* GetGrid();
    CrossGridController* Controller() const { return _controller.Get(); }

    // Appends the equations and records their present states; no looks, no events.
    void SetUp(const std::vector<EquationPtr>& equations);
    void ResetObject();
    // The re-check of the given equations (the board's handlers pass all of them).
    void ProcessEquations(std::vector<EquationPtr> equations);
    EquationState GetState(const Equation& equation);
    // The last recorded state; NotFill for an equation not set up.
    EquationState StoredState(const Equation& equation) const;
    const std::vector<EquationPtr>& Equations() const { return _equations; }

    // Whether cells show right and wrong (the default). Switching re-applies
    // every cell's look from the recorded states at once, with no events.
    bool ShowsStates() const { return _showsStates; }
    void SetShowsStates(bool shows);

    // The equations, in order, whose positions include the coordinate.
    static std::vector<EquationPtr> GetInvolveEquations(const std::vector<EquationPtr>& equations,
                                                        platform::Vector2Int coordinate);

    // Steps of the re-check, in the order they run.
    void HandleEquationStateEvents(const StateMap& newStates);
    void OnEquationSuccess(const EquationPtr& equation, EquationState lastState);
    void OnEquationFailed(const EquationPtr& equation, EquationState lastState);
    void OnEquationNotFilled(const EquationPtr& equation, EquationState lastState);
    // The wave over an equation's cells: each cell after the first pulses as the curve passes it.
    platform::Routine EquationSuccessAnim(std::vector<platform::Ref<MemberCell>> cells);
    void PlayClipIfCan(const platform::AudioClipRef& clip);

    // "EQUATION_CELL_SUCCESS", "EQUATION_CELL_SUCCESS_MID_SCALE" (1.1), "EQUATION_SUCCESS" (tween and clip).
    Tovak::Presets::PresetValue<Tovak::Presets::TweenInfo>& EquationCellSuccessTween() { return _equationCellSuccessTween; }
    Tovak::Presets::PresetValue<float>& EquationCellSuccessMidScale() { return _equationCellSuccessMidScale; }
    Tovak::Presets::PresetValue<Tovak::Presets::TweenInfo>& EquationSuccessTween() { return _equationSuccessTween; }
    Tovak::Presets::PresetValue<platform::AudioClipRef>& EquationSuccessClip() { return _equationSuccessClip; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Routine Pulse(platform::Ref<MemberCell> cell);
    EquationState StateAt(const Equation& equation, const std::vector<platform::Vector2Int>& coordinates,
                          std::vector<std::string>& members);
    static bool ShowsInFull(const MemberCell& cell, const char* look);
    const char* LookFor(bool fixed, bool anyWrong, bool anyRight, bool allNotFill) const;
    EquationState Evaluate(const Equation& equation, const std::vector<std::string>& members);

    Tovak::Presets::PresetValue<Tovak::Presets::TweenInfo> _equationCellSuccessTween;
    Tovak::Presets::PresetValue<float> _equationCellSuccessMidScale;
    Tovak::Presets::PresetValue<Tovak::Presets::TweenInfo> _equationSuccessTween;
    Tovak::Presets::PresetValue<platform::AudioClipRef> _equationSuccessClip;
    std::vector<EquationPtr> _equations;
    bool _showsStates = true;
    // Keyed by the equation object: equations are compared by identity.
    std::unordered_map<const Equation*, EquationState> _equationsStates;
    platform::Ref<CrossGridController> _controller;
    platform::Subscription _addedSubscription;
    platform::Subscription _removedSubscription;
};

} // namespace Game
