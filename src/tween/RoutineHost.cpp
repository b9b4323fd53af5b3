/*
 * Ends a host's life in a fixed order: the caller's callback first, then removal. Finisher packs
 * that ending into a callback which routines call as their last step.
 */
#include "tween/RoutineHost.h"

#include <memory>

#include "platform/Engine.h"
#include "tween/SimpleCoroutine.h"

namespace Game {

void RoutineHost::FinishAndDestroy(const Callback& onFinished) {
    // A weak handle to this host, taken before the callback runs, because afterwards even reading
    // a member could touch a destroyed object.
    platform::Ref<RoutineHost> self(this);
    if (onFinished) onFinished();
    // The callback may have removed the host itself.
    if (!self || !_autoDestruct) return;
    if (_isMineObject) platform::DestroyImmediate(GetGameObject());
    else platform::DestroyImmediate(this);
}

void RoutineHost::StopCoroutineManually() {
    StopAllRoutines();
    ++_stopGeneration;
    FinishAndDestroy();
}

RoutineHost::Callback RoutineHost::Finisher(Callback onFinished) {
    platform::Ref<RoutineHost> self(this);
    // Shared because copying a std::function copies its captures, and all copies must count as one
    // completion.
    auto done = std::make_shared<bool>(false);
    const std::uint64_t generation = _stopGeneration;
    return [self, done, generation, onFinished = std::move(onFinished)] {
        RoutineHost* host = self.Get();
        if (*done || !host || host->_stopGeneration != generation) return;
        *done = true;
        // Marked done beforehand, so a callback that calls back into this one does not finish the
        // host twice.
        host->FinishAndDestroy(onFinished);
    };
}

platform::RoutineHandle RoutineHost::Coroutine(platform::Routine routine, Callback completed) {
    return StartRoutine(SimpleCoroutine::CoroutineEnumerator(std::move(routine), Finisher(std::move(completed))));
}

} // namespace Game
