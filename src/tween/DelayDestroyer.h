#pragma once
// Removes its object a while after it starts: after a fixed delay, after its
// particle effect's duration, or after the length of its animator's current
// state. The wait begins at the end of the frame the component starts in;
// removing the object earlier simply ends the wait.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/media/Animator.h"
#include "platform/media/ParticleSystem.h"

namespace Game {

class DelayDestroyer : public platform::Component {
public:
    enum class Type { Custom = 0, Particle = 1, Animator = 2 };

    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    float DelaySeconds() const { return _delay; }
    void SetDelay(float seconds) { _delay = seconds; }
    const platform::Ref<platform::ParticleSystem>& GetParticleSystem() const { return _particleSystem; }
    void SetParticleSystem(platform::Ref<platform::ParticleSystem> effect) { _particleSystem = std::move(effect); }
    const platform::Ref<platform::Animator>& GetAnimator() const { return _anim; }
    void SetAnimator(platform::Ref<platform::Animator> animator) { _anim = std::move(animator); }

    // Seconds to wait. Fails for an effect or animator type that has none, and
    // for a type out of range.
    float GetTime() const;

protected:
    void Awake() override;
    void Start() override;

private:
    platform::Routine DestroyLater();

    Type _type = Type::Custom;
    platform::Ref<platform::ParticleSystem> _particleSystem;
    float _delay = 0;
    platform::Ref<platform::Animator> _anim;
};

} // namespace Game
