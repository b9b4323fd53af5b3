/*
 * Drives one object through the states of a shared controller. Update passes the frame's time to
 * Advance, which fires at most one triggered transition, moves the state's time on, follows
 * finished states to their next ones and ends in Sample, which poses the object. Play and
 * SetTrigger can change the state between frames and then sample at once. States are held as
 * indices into the current controller, so replacing the controller has to reset them.
 */
#include "platform/media/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Errors.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace platform {

// Strips one leading layer prefix, so "Base Layer.Show" and "Show" both match the state "Show". An
// info without a state has an empty short name and matches nothing, not even "".
bool AnimatorStateInfo::IsName(std::string_view name) const {
    constexpr std::string_view layer = "Base Layer.";
    if (name.substr(0, layer.size()) == layer) name.remove_prefix(layer.size());
    return !shortName.empty() && name == shortName;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (controller) {
        auto problems = controller->Problems();
        if (!problems.empty()) {
            std::string text;
            for (auto& p : problems) text += (text.empty() ? "" : "; ") + p;
            Log::Error("The animator controller given to '" + GetGameObject()->Path() + "' is refused: " + text + ".");
            controller = nullptr;
        }
    }
    _controller = std::move(controller);
    // Both indices point into the previous controller's state list and would name the wrong state,
    // or none, in the new one. Set triggers are kept, as they are plain name hashes.
    _state = -1;
    _pendingPlay = -1;
    if (_live) Restart();
}

void Animator::OnEnable() {
    // The constructor stores its controller unchecked, so it is checked here, before _live is set
    // and any state is entered.
    if (_controller && !_controller->Problems().empty()) SetController(_controller);  // logs and drops it
    _live = true;
    Restart();
}

void Animator::OnDisable() { _live = false; }

void Animator::Update() {
    Advance(Time::DeltaTime());
    // A state on its way to its last pose needs every frame; a looping one
    // that shows the same picture frame after frame (a panel's "Idle") does not.
    if (Live() && _state >= 0) {
        const AnimatorState& s = State();
        if (!s.loop && s.duration > 0 && s.speed * _speed != 0 && _normalized < 1) Engine::Current().WakeWithin(0);
    }
}

// A state asked for by Play while disabled wins over the default state, once. A controller without
// states gives index -1, which leaves the animator not Live().
void Animator::Restart() {
    if (!_controller) return;
    if (_pendingPlay >= 0) {
        int state = _pendingPlay;
        _pendingPlay = -1;
        Enter(state, _pendingPlayTime);
    } else {
        Enter(_controller->IndexOf(_controller->DefaultState()), 0);
    }
    // Triggers set while disabled can fire here, before sampling, so the first pose shown is
    // already that of the state they lead to.
    FireTransition();
    Sample();
}

// Only records the state and time; callers sample afterwards. Times above 1 are kept, since a
// looping state reads 2.25 as a quarter of the way through its third loop.
void Animator::Enter(int state, double normalizedTime) {
    _state = state;
    _normalized = std::max(0.0, normalizedTime);
}

void Animator::SetTrigger(int id) {
    // Triggers form a set: setting one twice before it is used still fires a single transition.
    if (std::find(_triggers.begin(), _triggers.end(), id) == _triggers.end()) _triggers.push_back(id);
    if (Live() && FireTransition()) Sample();
}

void Animator::ResetTrigger(int id) { _triggers.erase(std::remove(_triggers.begin(), _triggers.end(), id), _triggers.end()); }

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(_triggers.begin(), _triggers.end(), StringToHash(name)) != _triggers.end();
}

// Returns whether a state was entered, so the caller knows to sample. A trigger that no usable
// transition wants stays set for a later call.
bool Animator::FireTransition() {
    if (!_controller || _state < 0 || _triggers.empty()) return false;
    auto& transitions = _controller->Transitions();
    auto isSet = [this](int hash) { return std::find(_triggers.begin(), _triggers.end(), hash) != _triggers.end(); };
    // Transitions from any state come first, then those of the current state; one per call.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            auto& t = transitions[i];
            int hash = _controller->TriggerHashOf(static_cast<int>(i));
            if (!isSet(hash)) continue;
            int to = _controller->IndexOf(t.to);
            if (pass == 0) {
                if (!t.from.empty() || (to == _state && !t.canTransitionToSelf)) continue;
            } else if (t.from != State().name) {
                continue;
            }
            // Consumed before returning, otherwise the same trigger would fire again on the next
            // call.
            ResetTrigger(hash);
            Enter(to, 0);
            return true;
        }
    }
    return false;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    int state = _controller ? _controller->IndexOf(stateName) : -1;
    if (state < 0) {
        Log::Warning("The animator of '" + GetGameObject()->Path() + "' has no state '" + std::string(stateName) + "'.");
        return;
    }
    if (!_live) {
        // Played when the object next wakes, instead of the default state.
        _pendingPlay = state;
        _pendingPlayTime = normalizedTime;
        return;
    }
    Enter(state, normalizedTime);
    Sample();
}

void Animator::Advance(float seconds) {
    if (!Live()) return;
    // Fires before time moves, so the whole step is spent in the new state.
    FireTransition();
    double step = static_cast<double>(seconds) * _speed;
    // A chain of instant states ends after one visit of each.
    for (std::size_t hops = 0; hops <= _controller->States().size(); ++hops) {
        const AnimatorState& s = State();
        double rate = static_cast<double>(s.speed);
        // A negative rate runs the state backwards and stops at its start.
        if (s.duration > 0) _normalized = std::max(0.0, _normalized + step * rate / s.duration);
        else if (step * rate > 0) _normalized = std::max(_normalized, 1.0);
        if (s.loop || _normalized < 1 || s.next.empty()) break;
        // Seconds of this step beyond the end of the state go to the next one.
        double over = s.duration <= 0 ? step : (rate != 0 ? (_normalized - 1) * s.duration / rate : 0.0);
        Sample();  // the final pose, in case the next state leaves properties alone
        Enter(_controller->IndexOf(s.next), 0);
        step = over;
    }
    Sample();
}

void Animator::Sample() {
    if (!Live()) return;
    const AnimatorState& s = State();
    if (!s.sampler) return;
    // A looping state at exactly 1 samples 0, its first pose again, while a non-looping one stays
    // at 1.
    float n = s.loop ? static_cast<float>(_normalized - std::floor(_normalized))
                     : static_cast<float>(std::min(_normalized, 1.0));
    Engine::Guard("animation state '" + s.name + "' of '" + GetGameObject()->Path() + "'",
                  [&] { s.sampler(*GetGameObject(), n); });
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    if (layerIndex != 0) throw ArgumentOutOfRangeError("layerIndex", std::to_string(layerIndex));
    AnimatorStateInfo info;
    // Set before the early return, so the animator's speed is reported even when there is no
    // state.
    info.speedMultiplier = _speed;
    if (!_controller || _state < 0) return info;
    const AnimatorState& s = State();
    info.shortName = s.name;
    info.shortNameHash = _controller->HashOf(_state);
    info.normalizedTime = static_cast<float>(_normalized);
    info.length = s.duration;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

const std::string& Animator::CurrentStateName() const {
    // The return type is a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return _controller && _state >= 0 ? State().name : none;
}

} // namespace platform
