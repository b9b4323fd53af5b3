#pragma once
// Spins its object at a steady speed drawn once from a range (degrees a
// second), about a set axis or a random one. Our transforms turn only about
// the view axis, so what shows is the part of the spin about that axis: all
// of it for the usual axis (0, 0, 1), a share for a tilted one.
#include <optional>

#include "platform/Component.h"
#include "platform/Types.h"

namespace Game {

class RotationAnim : public platform::Component {
public:
    platform::Vector2 RotationRange() const { return _rotationRange; }
    void SetRotationRange(platform::Vector2 range) { _rotationRange = range; }
    bool RandomAxis() const { return _randomAxis; }
    void SetRandomAxis(bool random) { _randomAxis = random; }
    platform::Vector3 Axis() const { return _axis; }
    void SetAxis(platform::Vector3 axis) { _axis = axis; }

    // Drawn between the smaller and the larger bound (both included) on first
    // read, then kept.
    float Speed();
    void SetSpeed(float degreesPerSecond) { _rotationMag = degreesPerSecond; }

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Vector2 _rotationRange{};
    bool _randomAxis = false;
    platform::Vector3 _axis{0, 0, 1};
    std::optional<float> _rotationMag;
};

} // namespace Game
