#pragma once
// An animator controller: named states, each a pose sampled over its own
// normalised time (0 at entry, 1 at the end of its duration), and transitions
// between them fired by triggers. A non-looping state that ends either holds
// its last pose or exits to a named next state. The first state added is the
// default one, entered whenever an animator starts or is re-enabled.
//
// States are built in code with a sampler callback, or read as a data asset
// whose states drive named object properties with curves over normalised time:
//   {"defaultState": "Idle",
//    "states": [{"name": "Show", "duration": 0.25, "loop": false, "speed": 1, "next": "",
//                "tracks": {"alpha": {"keys": [...]}, "scale": {"keys": [...]}}}],
//    "transitions": [{"from": "Any", "trigger": "Show", "to": "Show"},
//                    {"from": "Show", "trigger": "Hide", "to": "Hide"}]}
// Property names are those of AnimatedProperties; "from": "Any" (or left out)
// is a transition from every state.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class GameObject;

// Sets the pose of a state on the animated object at a normalised time in [0, 1].
using AnimationSampler = std::function<void(GameObject&, float normalizedTime)>;

struct AnimatorState {
    std::string name;
    float duration = 1;  // seconds at speed 1; 0 or less ends at once
    bool loop = false;
    float speed = 1;     // this state's own speed multiplier
    std::string next;    // entered when a non-looping state ends; empty holds the last pose
    AnimationSampler sampler;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string trigger;
    std::string to;
    // Whether a from-any transition restarts the state the animator is already in.
    bool canTransitionToSelf = true;
};

// The stable hash of a state or trigger name, as animators take them.
int AnimatorNameHash(std::string_view name);

// The show/hide look of a panel: it fades in while it grows from hiddenScale
// to 1, and back out. "Idle" (the default state) is the shown pose.
struct ShowHideOptions {
    float showSeconds = 0.25f;
    float hideSeconds = 0.2f;
    float hiddenScale = 0.8f;
    bool fade = true;
    bool scale = true;
    // How the fade reaches the object; left empty it is the "alpha" property.
    std::function<void(GameObject&, float alpha)> setAlpha;
};

class AnimatorController {
public:
    // Adds a state; the first becomes the default. A second state of the same
    // name, or an empty name, is an ArgumentError.
    AnimatorController& AddState(AnimatorState state);
    AnimatorController& AddState(std::string name, float duration, bool loop, AnimationSampler sampler = {},
                                 std::string next = {});
    AnimatorController& AddTransition(std::string from, std::string trigger, std::string to);
    AnimatorController& AddAnyStateTransition(std::string trigger, std::string to, bool canTransitionToSelf = true);
    AnimatorController& SetDefaultState(std::string name);

    // The default state's name ("" with no states).
    const std::string& DefaultState() const;
    const std::vector<AnimatorState>& States() const { return _states; }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
    // Index of the state, or -1.
    int IndexOf(std::string_view name) const;
    int IndexOfHash(int nameHash) const;
    int HashOf(int index) const { return _hashes[static_cast<std::size_t>(index)]; }
    int TriggerHashOf(int transitionIndex) const { return _triggerHashes[static_cast<std::size_t>(transitionIndex)]; }
    const AnimatorState* FindState(std::string_view name) const;

    // What is wrong with the controller (transitions or next states naming no
    // state, a default state that does not exist); empty when it is sound.
    std::vector<std::string> Problems() const;

    static std::shared_ptr<AnimatorController> ShowHide(const ShowHideOptions& options = {});
    // The controller data asset of that name (cached), or null after logging why.
    static std::shared_ptr<AnimatorController> Load(const std::string& assetName);

private:
    std::vector<AnimatorState> _states;
    std::vector<int> _hashes;
    std::vector<AnimatorTransition> _transitions;
    std::vector<int> _triggerHashes;
    std::string _defaultState;
};

// Reads the data form above; a malformed controller is an error naming the JSON path.
void from_json(const nlohmann::json& j, AnimatorController& controller);

} // namespace platform
