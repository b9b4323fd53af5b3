#pragma once
// Where script targets are on screen. "@button(NAME)" is built in: the centre
// of the active object with that name. Game modules register the other kinds
// ("holder", "pool") when their objects exist.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace platform {
class GameObject;
}

namespace platform::automation {

using TargetResolver = std::function<std::optional<Vector2>(const std::vector<std::string>& args)>;

class Targets {
public:
    static void Register(const std::string& kind, TargetResolver resolver);
    // The canvas pixel of the target, or nullopt when it does not exist now.
    static std::optional<Vector2> Resolve(const std::string& kind, const std::vector<std::string>& args);
};

// The centre of an object's rectangle in canvas pixels (origin top-left, y down),
// measured in its root's space, which for a canvas is the 1080 x 1920 reference.
Vector2 CanvasPixelOf(const GameObject& object);
// The object's rectangle in canvas pixels: x, y of the top-left corner, width, height.
Rect CanvasRectOf(const GameObject& object);
// An active object with that name whose press would reach a handler, else any active one.
GameObject* FindNamedObject(const std::string& name);

} // namespace platform::automation
