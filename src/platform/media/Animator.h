#pragma once
// Plays an AnimatorController on its object. It is in one state at a time; the
// state's normalised time grows from 0 at entry by game time x Speed() x the
// state's speed / its duration, and each frame (in Update) the state's sampler
// sets the pose. A looping state's whole part counts the loops (the sampler
// sees the fraction); a non-looping one grows past 1 while it holds its last
// pose, or exits to its next state at 1 (the time beyond the end carries over).
//
// A trigger stays set until a transition uses it; one whose transition can
// fire now fires at once, so the new state's first pose is set before the
// frame is drawn. Re-enabling the object starts again from the default state
// (pending triggers are kept).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/media/AnimatorController.h"

namespace platform {

struct AnimatorStateInfo {
    std::string shortName;  // "" when there is no state
    int shortNameHash = 0;
    float normalizedTime = 0;
    float length = 0;           // the state's duration in seconds at speed 1
    float speed = 1;            // the state's own speed
    float speedMultiplier = 1;  // the animator's Speed()
    bool loop = false;

    // Also accepts the layer-qualified form "Base Layer.Show".
    bool IsName(std::string_view name) const;
};

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) : _controller(std::move(controller)) {}

    // Starts the new controller from its default state; a controller with
    // problems is refused with an error line naming them.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

    static int StringToHash(std::string_view name) { return AnimatorNameHash(name); }

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    bool IsTriggerSet(std::string_view name) const;

    // Enters the state now at that normalised time; an unknown state is a
    // warning and changes nothing.
    void Play(std::string_view stateName, float normalizedTime = 0);

    // Layer 0 is the only layer; any other is an out-of-range error.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex = 0) const;
    const std::string& CurrentStateName() const;
    bool IsName(std::string_view stateName) const { return GetCurrentAnimatorStateInfo().IsName(stateName); }
    float NormalizedTime() const { return static_cast<float>(_normalized); }

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // Moves the animation on by seconds of game time and sets the pose; the
    // frame loop calls it from Update with the frame's delta time.
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Restart();
    void Enter(int state, double normalizedTime);
    bool FireTransition();
    void Sample();
    bool Live() const { return _live && _controller && _state >= 0; }
    const AnimatorState& State() const { return _controller->States()[static_cast<std::size_t>(_state)]; }

    std::shared_ptr<const AnimatorController> _controller;
    int _state = -1;
    double _normalized = 0;
    float _speed = 1;
    std::vector<int> _triggers;
    int _pendingPlay = -1;
    double _pendingPlayTime = 0;
    bool _live = false;
};

} // namespace platform
