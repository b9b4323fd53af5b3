#pragma once
// Routines that glide an object to a target: its world position, its position
// in its parent, or the anchored position of an interface element. Each takes
// the starting position at its first step and covers the way in 1 / speed
// seconds whatever its length (Lerp eases in instead), reporting the progress
// n in [0, 1] after moving the object. Also a disposable host, as
// SimpleCoroutine's, for callers with no object to run them on.
#include <functional>

#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Routine.h"
#include "platform/Types.h"
#include "tween/RoutineHost.h"

namespace Game {

class TransformCoroutine : public RoutineHost {
public:
    using FrameCallback = std::function<void(float)>;

    static constexpr float DEFAULT_LERP_TARGET = 1.5f;

    static platform::Routine MoveTowards(platform::Ref<platform::RectTransform> transform, platform::Vector3 to,
                                         float speed = 1, FrameCallback onCallOnFrame = {}, Callback onFinished = {});
    static platform::Routine MoveTowardsLocalSpace(platform::Ref<platform::RectTransform> transform,
                                                   platform::Vector3 to, float speed = 1,
                                                   FrameCallback onCallOnFrame = {}, Callback onFinished = {});
    static platform::Routine MoveTowardsAnchorPosition(platform::Ref<platform::RectTransform> transform,
                                                       platform::Vector2 to, float speed = 1,
                                                       FrameCallback onCallOnFrame = {}, Callback onFinished = {});
    // World position, eased: an approach towards `target` that ends when the
    // progress reaches 1.
    static platform::Routine Lerp(platform::Ref<platform::RectTransform> transform, platform::Vector3 to,
                                  float speed = 1, float start = 0, float target = DEFAULT_LERP_TARGET,
                                  FrameCallback onCallOnFrame = {}, Callback onFinished = {});

    // On `go` when it is a live object; otherwise on a new object named
    // "TransformCoroutine" that the host removes with itself.
    static TransformCoroutine* Create(const platform::Ref<platform::GameObject>& go = {}, bool autoDestruct = true);
};

} // namespace Game
