/*
 * Once started, a routine waits for the end of the frame, asks GetTime how long to wait, and then
 * destroys the whole game object. Awake only fills in an effect or animator that was not set
 * beforehand.
 */
#include "tween/DelayDestroyer.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Errors.h"
#include "platform/GameObject.h"
#include "tween/SimpleCoroutine.h"

namespace Game {

void DelayDestroyer::Awake() {
    // Only the source the current type needs is looked up, and one already set is kept.
    if (_type == Type::Particle && !_particleSystem) _particleSystem = GetComponent<platform::ParticleSystem>();
    if (_type == Type::Animator && !_anim) _anim = GetComponent<platform::Animator>();
}

void DelayDestroyer::Start() { StartRoutine(DestroyLater()); }

float DelayDestroyer::GetTime() const {
    switch (_type) {
    case Type::Custom: return _delay;
    case Type::Particle:
        if (!_particleSystem)
            throw platform::InvalidOperationError("DelayDestroyer on '" + GetGameObject()->Path() +
                                                  "' has no particle effect to take its delay from.");
        return _particleSystem->Duration();
    case Type::Animator: {
        if (!_anim)
            throw platform::InvalidOperationError("DelayDestroyer on '" + GetGameObject()->Path() +
                                                  "' has no animator to take its delay from.");
        // The state's length over the animator's speed multiplier; the
        // state's own speed is not counted in.
        const platform::AnimatorStateInfo state = _anim->GetCurrentAnimatorStateInfo(0);
        // A 2 second state at a multiplier of 2 gives a wait of 1 second.
        return state.length / state.speedMultiplier;
    }
    }
    // Reached only when _type holds a number outside the three enumerators.
    throw platform::ArgumentOutOfRangeError("_type", std::to_string(static_cast<int>(_type)));
}

platform::Routine DelayDestroyer::DestroyLater() {
    // Reading the time after the frame's end lets settings made during the starting frame still
    // count.
    co_await platform::EndOfFrame();
    co_await SimpleCoroutine::DelayEnumerator(GetTime());
    platform::Destroy(GetGameObject());
}

} // namespace Game
