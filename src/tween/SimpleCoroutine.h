#pragma once
// The game's frame-driven tweens. The static factories only build a routine
// (the caller starts it on its own object or awaits it inside its own routine):
// moves of a number at a constant or a variable speed, curve sweeps, angle
// turns, an eased approach, waits, per-frame calls, parallel and sequential
// groups, a damped oscillation and a bounce. Each reports its value once per
// frame through a callback and calls its finish callback once, right after
// the last report, in the same step. A routine that is stopped just ends:
// its finish callback never runs.
//
// The host part (Create and the operations below it) starts one of these on a
// disposable host that removes itself when the routine finishes.
//
// Every value is a 32-bit float and every step uses the frame's game delta
// time, so a run at a fixed frame time gives the same numbers every time.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/AnimationCurve.h"
#include "platform/Quaternion.h"
#include "platform/Routine.h"
#include "platform/Types.h"
#include "tween/RoutineHost.h"

namespace Game {

class SimpleCoroutine : public RoutineHost {
public:
    using FrameCallback = std::function<void(float)>;
    using VectorCallback = std::function<void(platform::Vector3)>;
    using RotationCallback = std::function<void(platform::Quaternion)>;
    using SpeedFunction = std::function<float(float)>;
    using Condition = std::function<bool()>;
    using RoutineCompleted = std::function<void(std::size_t)>;

    // The 32-bit float closest to 1.1: the eased approach's usual target.
    static constexpr float DEFAULT_TARGET_NORMALIZED = 1.1f;

    // --- Routine factories

    // From start towards end at `speed` units a second; the last report is
    // exactly end. A move whose start equals its end only finishes.
    static platform::Routine MoveTowardsEnumerator(float start = 0, float end = 1, FrameCallback onCallOnFrame = {},
                                                   Callback onFinished = {}, float speed = 1);
    // The same with the speed a function of the current value (none: 1).
    static platform::Routine MoveTowardsEnumerator(float start, float end, FrameCallback onCallOnFrame,
                                                   Callback onFinished, SpeedFunction speed);
    // Reports the curve's value while its time runs from the first key to the
    // last (back when `reverse`) in `time` seconds. A curve without keys fails
    // when started; a time of 0 or less jumps to the far end at once.
    static platform::Routine MoveTowardsEnumerator(platform::AnimationCurve curve, FrameCallback onCallOnFrame = {},
                                                   Callback onFinished = {}, float time = 1, bool reverse = false);
    // An angle in degrees turning the shortest way at `speed` degrees a second.
    // Reports are not wrapped: 10 towards 350 goes down through 0 to -10 and
    // ends by reporting 350.
    static platform::Routine MoveTowardsAngleEnumerator(float start = 0, float end = 1, FrameCallback onCallOnFrame = {},
                                                        Callback onFinished = {}, float speed = 1);
    // Approaches targetNormalized by a fixed fraction a second and ends when the
    // value reaches 1 (reporting 1). A target of 1 or less may never end.
    static platform::Routine LerpNormalizedEnumerator(FrameCallback onCallOnFrame, Callback onFinished = {},
                                                      float lerpSpeed = 1, float startNormalized = 0,
                                                      float targetNormalized = DEFAULT_TARGET_NORMALIZED);
    static platform::Routine DelayEnumerator(float delay, Callback onFinished = {});
    // Tests the condition at once and then once a frame (none counts as true).
    static platform::Routine WaitUntilEnumerator(Condition condition, Callback completed = {});
    // Each frame: ends if terminateFunc() holds, else calls frameFunction.
    // Fails on its first step without a termination function.
    static platform::Routine CallCoroutineForEveryFrameEnumerator(Condition terminateFunc, Callback frameFunction,
                                                                  Callback onFinished = {});
    static platform::Routine CoroutineEnumerator(platform::Routine routine, Callback completed = {});
    // Starts every routine on `behaviour` and ends once all have completed;
    // onRoutineCompleted gets the index in `routines` of each one that ends.
    static platform::Routine MergeParallel(std::vector<platform::Routine> routines, platform::Component* behaviour,
                                           Callback completed = {}, RoutineCompleted onRoutineCompleted = {});
    // Runs the routines one after another, waiting delayBetween seconds after
    // each one (the last included) when it is above 0.
    static platform::Routine MergeSequence(std::vector<platform::Routine> routines, Callback completed = {},
                                           float delayBetween = 0);
    // A move to end at `speed`, then a damped swing about end that stops at a
    // crossing of end after peakCount turning points.
    static platform::Routine SimpleHarmonicEnumerator(float start, float end, float speed, float k, float drag = 0.1f,
                                                      int peakCount = 2, FrameCallback onFrame = {},
                                                      Callback onCompleted = {});
    // A fall from 0 (start only gives the side it comes from) accelerating by
    // `gravity` onto end, rebounding bounceCount times with lossRate of its
    // speed lost each time; no report in a frame it rebounds.
    static platform::Routine BounceEnumerator(float start, float end, float gravity, float lossRate, int bounceCount,
                                              FrameCallback onFrame, Callback onComplete = {});

    // --- The disposable host

    // On `go` when it is a live object; otherwise on a new object named
    // "SimpleCoroutine" that the host removes with itself.
    static SimpleCoroutine* Create(const platform::Ref<platform::GameObject>& go = {}, bool autoDestruct = true);

    platform::RoutineHandle Delay(float delay, Callback onFinished = {});
    platform::RoutineHandle WaitUntil(Condition condition, Callback action = {});
    platform::RoutineHandle CallCoroutineForEveryFrame(Condition terminateFunc, Callback frameFunction,
                                                       Callback onFinished = {});
    platform::RoutineHandle LerpNormalized(FrameCallback onCallOnFrame, Callback onFinished = {}, float lerpSpeed = 1,
                                           float startNormalized = 0,
                                           float targetNormalized = DEFAULT_TARGET_NORMALIZED);
    platform::RoutineHandle MoveTowards(float start = 0, float end = 1, FrameCallback onCallOnFrame = {},
                                        Callback onFinished = {}, float speed = 1);
    platform::RoutineHandle MoveTowards(float start, float end, FrameCallback onCallOnFrame, Callback onFinished,
                                        SpeedFunction speed);
    // Along the straight line at `speed` units a second.
    platform::RoutineHandle MoveTowards(platform::Vector3 start, platform::Vector3 end, VectorCallback onFrame,
                                        Callback onFinished = {}, float speed = 1);
    // Between two rotations in 1 / normalizedSpeed seconds.
    platform::RoutineHandle MoveTowards(platform::Quaternion start, platform::Quaternion end, RotationCallback onFrame,
                                        Callback onFinished = {}, float normalizedSpeed = 1);
    platform::RoutineHandle MoveTowardsAngle(float start = 0, float end = 1, FrameCallback onCallOnFrame = {},
                                             Callback onFinished = {}, float speed = 1);

private:
    static platform::Routine VectorMove(platform::Vector3 start, platform::Vector3 end, VectorCallback onFrame,
                                        Callback onFinished, float speed);
    static platform::Routine RotationMove(platform::Quaternion start, platform::Quaternion end, RotationCallback onFrame,
                                          Callback onFinished, float normalizedSpeed);
};

} // namespace Game
