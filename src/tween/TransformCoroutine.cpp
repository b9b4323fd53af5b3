/*
 * Moves a rectangle's world, local or anchored position by running a progress number and placing
 * the object on the line between two points. Each routine reads the starting point, joins it with
 * a setter in the shared Mover callback and then awaits a number tween from SimpleCoroutine. That
 * inner tween keeps the time, calls the callback with each new progress value and calls
 * onFinished, so these routines don't call it themselves.
 */
#include "tween/TransformCoroutine.h"

#include "tween/SimpleCoroutine.h"

namespace Game {

using platform::Ref;
using platform::RectTransform;
using platform::Routine;
using platform::Vector2;
using platform::Vector3;

namespace {

float Clamp01(float value) { return value < 0 ? 0 : (value > 1 ? 1 : value); }

// Callbacks for nested routines are built as named locals: g++ 12 destroys a
// lambda made inside a co_await expression twice.
//
// Reading through the Ref makes a move whose object is gone fail loudly (the
// routine ends with a logged error) instead of touching freed memory.
template <typename V, typename Set>
SimpleCoroutine::FrameCallback Mover(Ref<RectTransform> transform, V start, V to, Set set,
                                     TransformCoroutine::FrameCallback onCallOnFrame) {
    // Both ends are fixed when the callback is built and each position comes from n alone, so
    // rounding errors don't add up over frames: from 0 to 10, n = 0.25 gives 2.5. The clamp
    // applies to the position only. A Lerp started at -0.5 holds the object at its start until n
    // passes 0.
    return [transform, start, to, set, onCallOnFrame](float n) {
        set(*transform, start + (to - start) * Clamp01(n));
        // Runs after the setter, so the callback can read the new position; it gets n unclamped.
        if (onCallOnFrame) onCallOnFrame(n);
    };
}

} // namespace

Routine TransformCoroutine::MoveTowards(Ref<RectTransform> transform, Vector3 to, float speed,
                                        FrameCallback onCallOnFrame, Callback onFinished) {
    auto set = [](RectTransform& t, Vector3 p) { t.SetPosition(p); };
    // Reading the position in the coroutine body lets moves run in sequence each begin where the
    // one before left the object.
    auto report = Mover(transform, transform->Position(), to, set, std::move(onCallOnFrame));
    // The speed is in fractions of the way a second, not in units: at 2, a distance of 10 or of
    // 1000 takes half a second.
    co_await SimpleCoroutine::MoveTowardsEnumerator(0, 1, std::move(report), std::move(onFinished), speed);
}

Routine TransformCoroutine::MoveTowardsLocalSpace(Ref<RectTransform> transform, Vector3 to, float speed,
                                                  FrameCallback onCallOnFrame, Callback onFinished) {
    auto set = [](RectTransform& t, Vector3 p) { t.SetLocalPosition(p); };
    // Both ends are relative to the parent, so a parent that moves during the glide carries the
    // object along.
    auto report = Mover(transform, transform->LocalPosition(), to, set, std::move(onCallOnFrame));
    co_await SimpleCoroutine::MoveTowardsEnumerator(0, 1, std::move(report), std::move(onFinished), speed);
}

Routine TransformCoroutine::MoveTowardsAnchorPosition(Ref<RectTransform> transform, Vector2 to, float speed,
                                                      FrameCallback onCallOnFrame, Callback onFinished) {
    auto set = [](RectTransform& t, Vector2 p) { t.SetAnchoredPosition(p); };
    auto report = Mover(transform, transform->AnchoredPosition(), to, set, std::move(onCallOnFrame));
    co_await SimpleCoroutine::MoveTowardsEnumerator(0, 1, std::move(report), std::move(onFinished), speed);
}

Routine TransformCoroutine::Lerp(Ref<RectTransform> transform, Vector3 to, float speed, float start, float target,
                                 FrameCallback onCallOnFrame, Callback onFinished) {
    auto set = [](RectTransform& t, Vector3 p) { t.SetPosition(p); };
    auto report = Mover(transform, transform->Position(), to, set, std::move(onCallOnFrame));
    // The target has to lie above 1 for the approach to get there: with the default 1.5 and a
    // start of 0, progress 1 is two thirds of the way to the target.
    co_await SimpleCoroutine::LerpNormalizedEnumerator(std::move(report), std::move(onFinished), speed, start, target);
}

TransformCoroutine* TransformCoroutine::Create(const Ref<platform::GameObject>& go, bool autoDestruct) {
    return CreateHost<TransformCoroutine>(go, autoDestruct, "TransformCoroutine");
}

} // namespace Game
