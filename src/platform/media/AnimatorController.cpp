/*
 * Builds the graph of states and transitions that animators run, and checks it. States and
 * transitions are appended in lists, each with a matching list of name hashes at the same indices,
 * so an index found once serves both. Links between states are kept as names and may point to
 * states added later, which is why Problems checks them only once building is done. ShowHide
 * assembles a ready-made panel controller in code, while from_json builds one from data and
 * refuses it if Problems reports anything.
 */
#include "platform/media/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/AnimationCurve.h"
#include "platform/Assets.h"
#include "platform/Errors.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/media/AnimatedProperties.h"

namespace platform {

int AnimatorNameHash(std::string_view name) {
    // FNV-1a: stable across runs and platforms, so hashes may be kept in data.
    std::uint32_t h = 2166136261u;
    // Unsigned bytes keep characters above 127 from being sign-extended, which would change the
    // hash between platforms.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // Hashes in the upper half of the range come out negative: "a" hashes to 0xE40C292C, which is
    // -468965076 here.
    return static_cast<int>(h);
}

AnimatorController& AnimatorController::AddState(AnimatorState state) {
    // Both checks come before either list is touched, so a refused state leaves the controller
    // unchanged.
    if (state.name.empty()) throw ArgumentError("An animator state needs a name.", "name");
    if (IndexOf(state.name) >= 0)
        throw ArgumentError("The animator state '" + state.name + "' is defined twice.", "name");
    // The hash is taken first because the move below empties the name.
    _hashes.push_back(AnimatorNameHash(state.name));
    _states.push_back(std::move(state));
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, float duration, bool loop, AnimationSampler sampler,
                                                 std::string next) {
    AnimatorState state;
    state.name = std::move(name);
    state.duration = duration;
    state.loop = loop;
    state.sampler = std::move(sampler);
    state.next = std::move(next);
    // Going through the other overload applies the same name checks; the state's speed stays at 1.
    return AddState(std::move(state));
}

AnimatorController& AnimatorController::AddTransition(std::string from, std::string trigger, std::string to) {
    _triggerHashes.push_back(AnimatorNameHash(trigger));
    // An empty from would make this a from-any transition. The self flag is read only for those,
    // so a named transition back to its own state always restarts it.
    _transitions.push_back({std::move(from), std::move(trigger), std::move(to), true});
    return *this;
}

AnimatorController& AnimatorController::AddAnyStateTransition(std::string trigger, std::string to,
                                                              bool canTransitionToSelf) {
    _triggerHashes.push_back(AnimatorNameHash(trigger));
    _transitions.push_back({std::string(), std::move(trigger), std::move(to), canTransitionToSelf});
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string name) {
    // The name is not checked here, so the default may be set before its state is added.
    _defaultState = std::move(name);
    return *this;
}

const std::string& AnimatorController::DefaultState() const {
    static const std::string none;
    if (!_defaultState.empty()) return _defaultState;
    // The reference points into the state list, so adding another state can invalidate it.
    return _states.empty() ? none : _states.front().name;
}

int AnimatorController::IndexOf(std::string_view name) const {
    // States are never removed or reordered, so an index stays valid while the controller grows.
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::IndexOfHash(int nameHash) const {
    // If two names share a hash, the state added first is found.
    for (std::size_t i = 0; i < _hashes.size(); ++i)
        if (_hashes[i] == nameHash) return static_cast<int>(i);
    return -1;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    int i = IndexOf(name);
    // The pointer leads into a vector, so it must not be kept across AddState.
    return i < 0 ? nullptr : &_states[static_cast<std::size_t>(i)];
}

std::vector<std::string> AnimatorController::Problems() const {
    std::vector<std::string> problems;
    if (_states.empty()) problems.push_back("it has no states");
    else if (IndexOf(DefaultState()) < 0) problems.push_back("its default state '" + DefaultState() + "' does not exist");
    for (auto& s : _states) {
        if (!s.next.empty() && IndexOf(s.next) < 0)
            problems.push_back("the next state '" + s.next + "' of state '" + s.name + "' does not exist");
        // With an infinite duration the division in Animator::Advance would add 0 each frame, and
        // the state would never move on.
        if (!std::isfinite(s.duration)) problems.push_back("state '" + s.name + "' has no finite duration");
    }
    for (std::size_t i = 0; i < _transitions.size(); ++i) {
        auto& t = _transitions[i];
        auto where = "transition " + std::to_string(i) + " (trigger '" + t.trigger + "')";
        if (!t.from.empty() && IndexOf(t.from) < 0) problems.push_back(where + " starts from the unknown state '" + t.from + "'");
        if (IndexOf(t.to) < 0) problems.push_back(where + " leads to the unknown state '" + t.to + "'");
    }
    return problems;
}

namespace {

float EaseOut(float t) {
    // The curve turns back down beyond 1 (1.5 would give 0.75), so the input is limited first.
    // Inside the range, 0.5 gives 0.75.
    t = std::clamp(t, 0.0f, 1.0f);
    return 1 - (1 - t) * (1 - t);
}

} // namespace

std::shared_ptr<AnimatorController> AnimatorController::ShowHide(const ShowHideOptions& options) {
    auto setAlpha = options.setAlpha;
    if (!setAlpha) setAlpha = [](GameObject& go, float a) { AnimatedProperties::Set(go, "alpha", a); };
    // One pose function for all three states: v = 1 is shown, v = 0 hidden.
    auto pose = [options, setAlpha](GameObject& go, float v) {
        if (options.fade) setAlpha(go, v);
        if (options.scale) {
            // With a hiddenScale of 0.8, v = 0.5 gives 0.8 + 0.2 x 0.5 = 0.9.
            float s = options.hiddenScale + (1 - options.hiddenScale) * v;
            auto z = go.Transform()->LocalScale().z;
            go.Transform()->SetLocalScale(Vector3{s, s, z});
        }
    };
    auto controller = std::make_shared<AnimatorController>();
    // Looping with no duration, Idle never exits and sets the shown pose again on each sample.
    controller->AddState("Idle", 0, true, [pose](GameObject& go, float) { pose(go, 1); });
    controller->AddState("Show", options.showSeconds, false, [pose](GameObject& go, float n) { pose(go, EaseOut(n)); });
    // Show and Hide name no next state, so each holds its last pose until a trigger moves it on.
    controller->AddState("Hide", options.hideSeconds, false,
                         [pose](GameObject& go, float n) { pose(go, 1 - EaseOut(n)); });
    // Transition to self is left on, so triggering Show during Show starts it again from the
    // hidden pose.
    controller->AddAnyStateTransition("Show", "Show");
    controller->AddAnyStateTransition("Hide", "Hide");
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& assetName) {
    return Assets::Load<AnimatorController>(assetName);
}

namespace {

[[noreturn]] void Fail(const std::string& message, const nlohmann::json& at) {
    // Passing the node lets the JSON library add its path to the message when its diagnostics are
    // enabled.
    throw nlohmann::json::other_error::create(501, message, &at);
}

AnimationSampler SamplerFromTracks(const std::string& stateName, std::map<std::string, AnimationCurve> tracks) {
    // Warned once per controller and property, not once a frame.
    auto warned = std::make_shared<std::set<std::string>>();
    // The warned set sits behind a shared pointer so that this non-mutable lambda can insert into
    // it and copies of the sampler share it.
    return [stateName, tracks = std::move(tracks), warned](GameObject& go, float n) {
        // The set is touched only when a property could not be set, and insert reports true only
        // the first time. Other tracks still apply.
        for (auto& [property, curve] : tracks)
            if (!AnimatedProperties::Set(go, property, curve.Evaluate(n)) && warned->insert(property).second)
                Log::Warning("The animation track '" + property + "' of state '" + stateName + "' on '" + go.Path() +
                             "' drives no known property.");
    };
}

} // namespace

void from_json(const nlohmann::json& j, AnimatorController& controller) {
    if (!j.is_object()) Fail("an animator controller must be an object with \"states\"", j);
    // Everything is read into a local controller and moved out at the end, so a failed read leaves
    // the caller's object as it was.
    AnimatorController result;
    const auto& states = j.at("states");
    if (!states.is_array()) Fail("\"states\" must be a list", states);
    for (const auto& s : states) {
        AnimatorState state;
        s.at("name").get_to(state.name);
        if (state.name.empty()) Fail("a state needs a name", s);
        // AddState would refuse a duplicate too, but this check reports it as a JSON error at the
        // state concerned.
        if (result.IndexOf(state.name) >= 0) Fail("the state '" + state.name + "' is defined twice", s);
        state.duration = s.value("duration", 1.0f);
        state.loop = s.value("loop", false);
        state.speed = s.value("speed", 1.0f);
        state.next = s.value("next", std::string());
        // Problems looks only at the duration, so a bad speed has to be caught here.
        if (!std::isfinite(state.duration) || !std::isfinite(state.speed))
            Fail("duration and speed must be finite numbers", s);
        if (auto it = s.find("tracks"); it != s.end()) {
            auto tracks = it->get<std::map<std::string, AnimationCurve>>();
            // Without tracks the sampler stays empty, and Animator::Sample then leaves the pose
            // alone.
            if (!tracks.empty()) state.sampler = SamplerFromTracks(state.name, std::move(tracks));
        }
        result.AddState(std::move(state));
    }
    if (auto it = j.find("transitions"); it != j.end()) {
        if (!it->is_array()) Fail("\"transitions\" must be a list", *it);
        for (const auto& t : *it) {
            auto from = t.value("from", std::string());
            auto trigger = t.at("trigger").get<std::string>();
            auto to = t.at("to").get<std::string>();
            // "Any" is reserved here: a state of that name cannot be the source of a named
            // transition in data.
            if (from.empty() || from == "Any")
                result.AddAnyStateTransition(trigger, to, t.value("canTransitionToSelf", true));
            else
                result.AddTransition(from, trigger, to);
        }
    }
    if (auto it = j.find("defaultState"); it != j.end()) result.SetDefaultState(it->get<std::string>());
    // Checked after the whole document is read, so a next state or transition may name a state
    // listed later. Only the first problem is reported.
    auto problems = result.Problems();
    if (!problems.empty()) Fail(problems.front(), j);
    controller = std::move(result);
}

} // namespace platform
