#pragma once
// The object properties an animation track written as data can drive, by
// name: "scale" (uniform), "scaleX", "scaleY", "x" and "y" (anchored
// position), "rotation" (degrees) and "alpha" (the object's canvas group, or
// else the colour alpha of its graphics). Anything else may register more.
// Code-built states set properties in their own sampler and need none of this.
#include <functional>
#include <string>
#include <vector>

namespace platform {

class GameObject;

class AnimatedProperties {
public:
    using Setter = std::function<void(GameObject&, float value)>;

    // Replaces any earlier setter of that name.
    static void Register(const std::string& name, Setter setter);
    // The setter of that name, or null when nothing drives it.
    static const Setter* Find(const std::string& name);
    // Sets the property; false when no setter of that name is registered.
    static bool Set(GameObject& object, const std::string& name, float value);
    static std::vector<std::string> Names();
};

} // namespace platform
