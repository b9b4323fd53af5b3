/*
 * Supplies timed routines that report progress through callbacks, and host methods that launch
 * them. The enumerators can be awaited inside another routine or started on a component, as they
 * know nothing of the host. The host methods wrap the caller's finish callback in Finisher before
 * starting an enumerator, and that is what removes the host at the end. Curve, vector and rotation
 * moves map the value of the scalar MoveTowardsEnumerator, so they share its stepping and its
 * arrival test.
 */
#include "tween/SimpleCoroutine.h"

#include <cmath>
#include <limits>
#include <memory>

#include "platform/Engine.h"
#include "platform/Errors.h"

namespace Game {

using platform::Routine;

// g++ 12 destroys a lambda made inside a co_await expression twice, so every
// callback handed to a nested routine is built as a named local first.

namespace {

float Clamp01(float value) { return value < 0 ? 0 : (value > 1 ? 1 : value); }

// Zero counts as positive, as the engine's sign does.
float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }

// For a maxDelta of zero or more this never overshoots: from 9 towards 10, a step of 3 gives
// exactly 10 and a step of 0.25 gives 9.25.
float StepTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Holds only for a difference of exactly zero, because no positive float is smaller than
// denorm_min. It is not a tolerance.
bool SameValue(float a, float b) { return std::fabs(a - b) < std::numeric_limits<float>::denorm_min(); }

// (end - current) wrapped into [0, 360), then into (-180, 180].
float DeltaAngle(float current, float end) {
    float t = end - current;
    // From 350 to 10 the difference is -340, which wraps to 20; from 10 to 350 it is 340, which
    // becomes -20 below. Either way the shorter turn is chosen.
    float wrapped = t - std::floor(t / 360.0f) * 360.0f;
    wrapped = wrapped < 0 ? 0 : (wrapped > 360.0f ? 360.0f : wrapped);
    if (wrapped > 180.0f) wrapped -= 360.0f;
    return wrapped;
}

// The direction comes from start and end, so with equal ends this is never true. Callers must deal
// with that case before they loop.
bool ReachedOrPassed(float start, float end, float current) {
    return (start < end && current >= end) || (start > end && current <= end);
}

float DeltaTime() { return platform::Time::DeltaTime(); }

} // namespace

// --- Factories

Routine SimpleCoroutine::MoveTowardsEnumerator(float start, float end, FrameCallback onCallOnFrame, Callback onFinished,
                                               float speed) {
    // Declaring the local as a SpeedFunction selects the overload below; passing the float on
    // would call this one again.
    SpeedFunction constant = [speed](float) { return speed; };
    co_await MoveTowardsEnumerator(start, end, std::move(onCallOnFrame), std::move(onFinished), std::move(constant));
}

Routine SimpleCoroutine::MoveTowardsEnumerator(float start, float end, FrameCallback onCallOnFrame, Callback onFinished,
                                               SpeedFunction speed) {
    // Without a speed function the value moves one unit a second.
    if (!speed) speed = [](float) { return 1.0f; };
    // Equal ends finish without a frame callback. The loop could not end for them, as its arrival
    // test needs a direction.
    if (SameValue(start, end)) {
        if (onFinished) onFinished();
        co_return;
    }
    float current = start;
    while (true) {
        // The speed is asked for again each frame at the current value, so it can vary along the
        // way. The first step is taken before any wait: from 0 to 1 at speed 2 with frames of 0.2
        // seconds, the reports are 0.4, 0.8 and 1.
        const float step = speed(current) * DeltaTime();
        current = StepTowards(current, end, step);
        if (ReachedOrPassed(start, end, current)) {
            if (onCallOnFrame) onCallOnFrame(end);
            if (onFinished) onFinished();
            co_return;
        }
        if (onCallOnFrame) onCallOnFrame(current);
        co_await platform::NextFrame();
    }
}

Routine SimpleCoroutine::MoveTowardsEnumerator(platform::AnimationCurve curve, FrameCallback onCallOnFrame,
                                               Callback onFinished, float time, bool reverse) {
    if (curve.Empty()) throw platform::ArgumentError("The curve to sweep has no keys.", "curve");
    const float t0 = curve.FirstKeyTime();
    const float t1 = curve.LastKeyTime();
    // Reversing only swaps the ends. The speed stays positive, because StepTowards works out the
    // direction itself.
    const float from = reverse ? t1 : t0;
    const float to = reverse ? t0 : t1;
    // A sweep of no duration (an unset tween time) lands on its far end at once
    // instead of running backwards for ever at a negative speed.
    if (!(time > 0)) {
        if (!SameValue(from, to) && onCallOnFrame) onCallOnFrame(curve.Evaluate(to));
        if (onFinished) onFinished();
        co_return;
    }
    // The sweep runs over key times, not curve values: keys from 0 to 2 swept in 4 seconds give a
    // speed of 0.5.
    const float speed = (t1 - t0) / time;
    // Capturing by reference works because curve and onCallOnFrame live in this coroutine's frame,
    // which stays in place while it awaits the inner move.
    FrameCallback report = [&curve, &onCallOnFrame](float t) {
        if (onCallOnFrame) onCallOnFrame(curve.Evaluate(t));
    };
    co_await MoveTowardsEnumerator(from, to, std::move(report), std::move(onFinished), speed);
}

Routine SimpleCoroutine::MoveTowardsAngleEnumerator(float start, float end, FrameCallback onCallOnFrame,
                                                    Callback onFinished, float speed) {
    if (SameValue(start, end)) {
        if (onFinished) onFinished();
        co_return;
    }
    // The running angle is not wrapped, so reports can leave the range 0 to 360. From 350 to 10
    // with steps of 15, the first report is 365; then only 5 degrees remain and the final report
    // is 10.
    float current = start;
    while (true) {
        const float maxStep = speed * DeltaTime();
        const float d = DeltaAngle(current, end);
        // Within one step the angle is set to end itself rather than advanced by d. The sum could
        // differ from end by a whole turn, and the arrival test below compares plain numbers.
        if (-maxStep < d && d < maxStep) current = end;
        else current = StepTowards(current, current + d, maxStep);
        if (ReachedOrPassed(start, end, current)) {
            if (onCallOnFrame) onCallOnFrame(end);
            if (onFinished) onFinished();
            co_return;
        }
        if (onCallOnFrame) onCallOnFrame(current);
        co_await platform::NextFrame();
    }
}

Routine SimpleCoroutine::LerpNormalizedEnumerator(FrameCallback onCallOnFrame, Callback onFinished, float lerpSpeed,
                                                  float startNormalized, float targetNormalized) {
    float current = startNormalized;
    while (true) {
        // The share of the remaining distance covered this frame, capped at 1 so that a long frame
        // lands on the target instead of beyond it.
        const float f = Clamp01(lerpSpeed * DeltaTime());
        current += (targetNormalized - current) * f;
        // The finish is tested against 1, not against the target, and 1 is the last value
        // reported. From 0 to a target of 2 with a share of 0.25, the value goes 0.5, 0.875, then
        // about 1.16, which ends the routine.
        if (current >= 1) {
            if (onCallOnFrame) onCallOnFrame(1);
            if (onFinished) onFinished();
            co_return;
        }
        if (onCallOnFrame) onCallOnFrame(current);
        co_await platform::NextFrame();
    }
}

Routine SimpleCoroutine::DelayEnumerator(float delay, Callback onFinished) {
    co_await platform::WaitSeconds(delay);
    if (onFinished) onFinished();
}

Routine SimpleCoroutine::WaitUntilEnumerator(Condition condition, Callback completed) {
    co_await platform::WaitUntil(std::move(condition));
    if (completed) completed();
}

Routine SimpleCoroutine::CallCoroutineForEveryFrameEnumerator(Condition terminateFunc, Callback frameFunction,
                                                              Callback onFinished) {
    // The condition is required because it is the loop's only way to finish.
    if (!terminateFunc) throw platform::ArgumentError("Terminate Action important to Call this Coroutine", "terminateFunc");
    while (true) {
        // Tested before the frame function, so a condition that already holds finishes without
        // calling it once.
        if (terminateFunc()) {
            if (onFinished) onFinished();
            co_return;
        }
        if (frameFunction) frameFunction();
        co_await platform::NextFrame();
    }
}

// Gives a finished routine a callback it does not have itself. RoutineHost::Coroutine uses this to
// end the host, and MergeParallel to count its routines down.
Routine SimpleCoroutine::CoroutineEnumerator(Routine routine, Callback completed) {
    co_await routine;
    if (completed) completed();
}

Routine SimpleCoroutine::MergeParallel(std::vector<Routine> routines, platform::Component* behaviour,
                                       Callback completed, RoutineCompleted onRoutineCompleted) {
    if (!behaviour || !behaviour->IsAlive())
        throw platform::ArgumentError("Parallel routines need a live host to run on.", "behaviour");
    // Shared with the wrappers, which run on another host and may outlive this routine.
    auto remaining = std::make_shared<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(routines.size()));
    for (std::size_t i = 0; i < routines.size(); ++i) {
        // The index is copied into each callback, so onRoutineCompleted receives the position in
        // the list even when routines finish in another order. It runs before the count drops, and
        // so before completed.
        behaviour->StartRoutine(CoroutineEnumerator(std::move(routines[i]), [remaining, i, onRoutineCompleted] {
            if (onRoutineCompleted) onRoutineCompleted(i);
            --*remaining;
        }));
    }
    // An empty list starts the count at zero, so the condition holds from the first check.
    Condition allCompleted = [remaining] { return *remaining <= 0; };
    co_await platform::WaitUntil(std::move(allCompleted));
    if (completed) completed();
}

Routine SimpleCoroutine::MergeSequence(std::vector<Routine> routines, Callback completed, float delayBetween) {
    for (auto& routine : routines) {
        co_await routine;
        // The pause follows every routine, the last one included: three routines with a delay of
        // 0.5 add 1.5 seconds before completed runs.
        if (delayBetween > 0) co_await platform::WaitSeconds(delayBetween);
    }
    if (completed) completed();
}

Routine SimpleCoroutine::SimpleHarmonicEnumerator(float start, float end, float speed, float k, float drag,
                                                  int peakCount, FrameCallback onFrame, Callback onCompleted) {
    // The first leg is a plain move to end. It gets an empty finish callback because onCompleted
    // belongs to the end of the swing, and a copy of onFrame because the loop below still needs
    // it.
    co_await MoveTowardsEnumerator(start, end, onFrame, Callback{}, speed);
    // From here x is the offset from end, and v carries on in the direction and at the speed of
    // the approach, so the value swings past end without a halt.
    float x = 0;
    float v = end - start >= 0 ? speed : -speed;
    float lastSign = Sign(v);
    int turningPoints = 0;
    while (true) {
        const float dt = DeltaTime();
        const float newX = x + v * dt;
        // A damped spring step: k pulls back towards end and drag slows the motion, both worked
        // out from the old x and v. With x 0, v 2, k 10, drag 1 and a frame of 0.1, the new offset
        // is 0.2 and the new velocity 1.8.
        const float newV = v + (-drag * v - k * x) * dt;
        // The velocity changes sign where the swing turns round, so each change counts as one
        // peak.
        if (Sign(newV) != lastSign) {
            ++turningPoints;
            lastSign = Sign(newV);
        }
        x = newX;
        v = newV;
        // Once there are enough peaks, the swing continues until offset and velocity share a sign,
        // meaning it has crossed end again. With one peak on an upward move, it overshoots, turns
        // and stops on falling back through end, so the final report of end makes no large jump.
        if (turningPoints >= peakCount && (Sign(newX) == lastSign || newX == 0)) {
            if (onFrame) onFrame(end);
            if (onCompleted) onCompleted();
            co_return;
        }
        if (onFrame) onFrame(end + newX);
        co_await platform::NextFrame();
    }
}

Routine SimpleCoroutine::BounceEnumerator(float start, float end, float gravity, float lossRate, int bounceCount,
                                          FrameCallback onFrame, Callback onComplete) {
    // The side from which end is approached. A different sign later means that the position has
    // gone past it.
    const float approach = Sign(end - start);
    float position = 0;
    float velocity = 0;
    int reboundsLeft = bounceCount;
    while (true) {
        const float dt = DeltaTime();
        position += velocity * dt;
        // Equality needs its own test: Sign treats zero as positive, so an upward approach
        // standing exactly on end would look as if it had not arrived.
        if (position == end || Sign(end - position) != approach) {
            position = end;
            // Checked at each contact before a rebound is used up, so a bounceCount of 0 ends at
            // the first contact and 2 ends at the third.
            if (reboundsLeft <= 0) {
                if (onFrame) onFrame(end);
                if (onComplete) onComplete();
                co_return;
            }
            --reboundsLeft;
            // Reverses the motion and keeps the rest of the speed: arriving at 8 with a lossRate
            // of 0.25, it leaves at -6.
            velocity = -velocity * (1 - lossRate);
        } else if (onFrame) {
            onFrame(position);
        }
        // Added after the move, so the new velocity first shows in the next frame's position.
        velocity += gravity * dt;
        co_await platform::NextFrame();
    }
}

Routine SimpleCoroutine::VectorMove(platform::Vector3 start, platform::Vector3 end, VectorCallback onFrame,
                                    Callback onFinished, float speed) {
    const float distance = platform::Vector3::Distance(start, end);
    // Nothing to travel: the move arrives in its first step (speed / 0 would
    // give a NaN step before the first frame).
    if (!(distance > 0)) {
        if (onFrame) onFrame(end);
        if (onFinished) onFinished();
        co_return;
    }
    // The inner move runs from 0 to 1, and this turns that share of the way into a point between
    // the two ends.
    FrameCallback report = [start, end, &onFrame](float n) {
        if (onFrame) onFrame(start + (end - start) * Clamp01(n));
    };
    // Dividing by the distance turns units a second into shares a second: 10 units at speed 5 give
    // 0.5, a move of two seconds.
    co_await MoveTowardsEnumerator(0, 1, std::move(report), std::move(onFinished), speed / distance);
}

Routine SimpleCoroutine::RotationMove(platform::Quaternion start, platform::Quaternion end, RotationCallback onFrame,
                                      Callback onFinished, float normalizedSpeed) {
    FrameCallback report = [start, end, &onFrame](float n) {
        if (onFrame) onFrame(platform::Quaternion::Lerp(start, end, Clamp01(n)));
    };
    // The speed is a share of the whole rotation, so 0.5 takes two seconds however far apart the
    // ends are.
    co_await MoveTowardsEnumerator(0, 1, std::move(report), std::move(onFinished), normalizedSpeed);
}

// --- Host

SimpleCoroutine* SimpleCoroutine::Create(const platform::Ref<platform::GameObject>& go, bool autoDestruct) {
    // The name is used only when go is empty and the host gets an object of its own.
    return CreateHost<SimpleCoroutine>(go, autoDestruct, "SimpleCoroutine");
}

// With AutoDestruct on, the first routine to finish removes the host, so a host shared by several
// routines needs it turned off.
platform::RoutineHandle SimpleCoroutine::Delay(float delay, Callback onFinished) {
    // Finisher returns a callable even for an empty onFinished, so the host is still finished when
    // the caller passes none.
    return StartRoutine(DelayEnumerator(delay, Finisher(std::move(onFinished))));
}

platform::RoutineHandle SimpleCoroutine::WaitUntil(Condition condition, Callback action) {
    return StartRoutine(WaitUntilEnumerator(std::move(condition), Finisher(std::move(action))));
}

platform::RoutineHandle SimpleCoroutine::CallCoroutineForEveryFrame(Condition terminateFunc, Callback frameFunction,
                                                                    Callback onFinished) {
    // Only the finish callback is wrapped. The frame function runs repeatedly, and wrapping it
    // would finish the host on its first call.
    return StartRoutine(CallCoroutineForEveryFrameEnumerator(std::move(terminateFunc), std::move(frameFunction),
                                                             Finisher(std::move(onFinished))));
}

platform::RoutineHandle SimpleCoroutine::LerpNormalized(FrameCallback onCallOnFrame, Callback onFinished,
                                                        float lerpSpeed, float startNormalized,
                                                        float targetNormalized) {
    // Finisher is called while the arguments are built, so the routine is tied to the host's stop
    // generation at this moment.
    return StartRoutine(LerpNormalizedEnumerator(std::move(onCallOnFrame), Finisher(std::move(onFinished)), lerpSpeed,
                                                 startNormalized, targetNormalized));
}

platform::RoutineHandle SimpleCoroutine::MoveTowards(float start, float end, FrameCallback onCallOnFrame,
                                                     Callback onFinished, float speed) {
    return StartRoutine(
        MoveTowardsEnumerator(start, end, std::move(onCallOnFrame), Finisher(std::move(onFinished)), speed));
}

platform::RoutineHandle SimpleCoroutine::MoveTowards(float start, float end, FrameCallback onCallOnFrame,
                                                     Callback onFinished, SpeedFunction speed) {
    // An empty speed function may be passed on, as the enumerator puts its own default in place.
    return StartRoutine(MoveTowardsEnumerator(start, end, std::move(onCallOnFrame), Finisher(std::move(onFinished)),
                                              std::move(speed)));
}

platform::RoutineHandle SimpleCoroutine::MoveTowards(platform::Vector3 start, platform::Vector3 end,
                                                     VectorCallback onFrame, Callback onFinished, float speed) {
    // Speed is in units a second here, unlike the quaternion overload below, which takes a share
    // of the rotation a second.
    return StartRoutine(VectorMove(start, end, std::move(onFrame), Finisher(std::move(onFinished)), speed));
}

platform::RoutineHandle SimpleCoroutine::MoveTowards(platform::Quaternion start, platform::Quaternion end,
                                                     RotationCallback onFrame, Callback onFinished,
                                                     float normalizedSpeed) {
    return StartRoutine(
        RotationMove(start, end, std::move(onFrame), Finisher(std::move(onFinished)), normalizedSpeed));
}

platform::RoutineHandle SimpleCoroutine::MoveTowardsAngle(float start, float end, FrameCallback onCallOnFrame,
                                                          Callback onFinished, float speed) {
    // Start and end are passed unwrapped, and the enumerator picks the shorter way round at each
    // step.
    return StartRoutine(
        MoveTowardsAngleEnumerator(start, end, std::move(onCallOnFrame), Finisher(std::move(onFinished)), speed));
}

} // namespace Game
