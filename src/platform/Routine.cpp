/*
 * Drives started coroutines frame by frame. A wait awaited inside a routine records in that
 * routine's RoutineState which coroutine to resume and when; ResumeWaiting and ResumeEndOfFrame
 * scan the states and resume those that are due. Waits read the frame, time and end-of-frame count
 * from thread-local variables, so the clock has to be set before a step runs. Steps may start or
 * stop routines while the runner is walking its list, so finished states stay in place and Compact
 * erases them later.
 */
#include "platform/Routine.h"

#include <algorithm>
#include <limits>

#include "platform/Log.h"

namespace platform {

// UntilOutside is resumed exactly like Until; the two differ in NextWakeTime, where UntilOutside
// does not ask for another frame.
enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Until, UntilOutside };

// Everything the runner knows about one started routine. The root coroutine
// frame is owned here; nested routines are owned by the frames awaiting them.
struct RoutineState {
    RoutineRunner* runner = nullptr;
    std::uint64_t id = 0;
    const Component* host = nullptr;
    Routine::Handle root;
    Routine::Handle current; // innermost suspended coroutine, resumed next
    WaitKind wait = WaitKind::None;
    // A wait begun in frame 7 is passed over by ResumeWaiting(7) and goes on in frame 8 at the
    // earliest, even for zero seconds.
    std::int64_t suspendedFrame = 0;
    // Tells an EndOfFrame begun before the phase from one begun within it: with phase 5 running, a
    // stored 4 is resumed now and a stored 5 waits for phase 6.
    std::uint64_t suspendedPhase = 0;
    double wakeTime = 0;
    std::function<bool()> predicate;
    // Set while a step is on the call stack. Its coroutine frame must not be destroyed then.
    bool running = false;
    bool finished = false;
    bool cancelled = false;
};

namespace {
thread_local std::int64_t currentFrame = 0;
thread_local double currentTime = 0;
thread_local std::uint64_t currentEndPhase = 0;

void Suspend(Routine::Handle h, WaitKind kind) {
    RoutineState* state = h.promise().state;
    // A nested routine gets its state from the routine awaiting it, so null here means the
    // outermost one was resumed without Start.
    if (!state) throw InvalidOperationError("A routine awaited a wait without being started on a runner.");
    state->current = h;
    state->wait = kind;
    state->suspendedFrame = currentFrame;
    state->suspendedPhase = currentEndPhase;
}
} // namespace

// Returning the continuation hands control straight to the awaiting routine without deepening the
// stack. A root has none, so the no-op handle lets resume() return to the runner. The frame stays
// suspended here, which keeps done() and the stored exception readable until it is destroyed.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation) return promise.continuation;
    if (promise.state) promise.state->finished = true;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

// Returning the nested handle runs its first step at once. The Routine object being awaited still
// owns that frame, so destroying the root frame takes the nested ones down with it.
std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    auto& promise = _handle.promise();
    promise.state = parent.promise().state;
    promise.continuation = parent;
    return _handle;
}

void Routine::await_resume() {
    if (_handle && _handle.promise().exception) {
        auto exception = _handle.promise().exception;
        _handle.promise().exception = nullptr;
        std::rethrow_exception(exception);
    }
}

Routine EmptyRoutine() { co_return; }

void NextFrame::await_suspend(Routine::Handle h) const { Suspend(h, WaitKind::NextFrame); }

void EndOfFrame::await_suspend(Routine::Handle h) const { Suspend(h, WaitKind::EndOfFrame); }

void WaitSeconds::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::Seconds);
    // Counts from the clock of the current phase: 0.5 s begun at 2.0 gives 2.5, and the first
    // ResumeWaiting with a time of 2.5 or more resumes it. Suspend goes first because it checks
    // that a state exists.
    h.promise().state->wakeTime = currentTime + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
    Suspend(h, outside ? WaitKind::UntilOutside : WaitKind::Until);
    h.promise().state->predicate = std::move(predicate);
}

RoutineRunner::RoutineRunner() = default;
RoutineRunner::~RoutineRunner() { StopEverything(); }

RoutineHandle RoutineRunner::Start(Component* host, Routine routine) {
    if (!routine.Valid()) return {};
    auto state = std::make_unique<RoutineState>();
    state->runner = this;
    // Ids begin at 1, so 0 remains the empty handle.
    state->id = ++_nextId;
    state->host = host;
    state->root = routine.Release();
    state->root.promise().state = state.get();
    state->current = state->root;
    // The state is on the heap, so this reference survives the list growing when the first step
    // starts further routines.
    RoutineState& ref = *state;
    _states.push_back(std::move(state));
    ++_depth; // keeps the state alive until its outcome is read
    Resume(ref);
    --_depth;
    const bool ended = ref.finished || ref.cancelled;
    const std::uint64_t id = ref.id;
    if (_depth == 0) Compact();
    return ended ? RoutineHandle{} : RoutineHandle{id};
}

void RoutineRunner::Resume(RoutineState& state) {
    // Wait and predicate are cleared before the step, because the step stores its next wait in the
    // same fields.
    state.wait = WaitKind::None;
    state.predicate = nullptr;
    state.running = true;
    ++_depth;
    state.current.resume();
    --_depth;
    state.running = false;
    if (state.root.done()) {
        state.finished = true;
        // Exceptions of nested routines have already passed through await_resume, so only one that
        // no routine caught is found here.
        if (auto exception = state.root.promise().exception) {
            try {
                std::rethrow_exception(exception);
            } catch (const std::exception& e) {
                Log::Error(std::string("Routine ended by an exception: ") + e.what());
            } catch (...) {
                Log::Error("Routine ended by an unknown exception");
            }
        }
    }
    // Also completes a Cancel made during the step: the coroutine is suspended again by now, so
    // its frame may be destroyed.
    if (state.finished || state.cancelled) {
        if (state.root) state.root.destroy();
        state.root = nullptr;
        state.current = nullptr;
        state.finished = true;
    }
    if (state.finished) _anyFinished = true;
    if (_depth == 0) Compact();
}

void RoutineRunner::Cancel(RoutineState& state) {
    if (state.finished) return;
    state.cancelled = true;
    if (state.running) return; // destroyed by Resume once its current step returns
    if (state.root) state.root.destroy();
    state.root = nullptr;
    state.current = nullptr;
    state.finished = true;
    _anyFinished = true;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& state : _states)
        if (state->id == handle.id) Cancel(*state);
    if (_depth == 0) Compact();
}

void RoutineRunner::StopAll(const Component* host) {
    // Routines started without a host store null, and would all match a null argument.
    if (!host) return;
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i]->host == host) Cancel(*_states[i]);
    if (_depth == 0) Compact();
}

void RoutineRunner::StopEverything() {
    // The size is read on each pass, so a routine added while frames are being destroyed is
    // stopped too.
    for (std::size_t i = 0; i < _states.size(); ++i) Cancel(*_states[i]);
    if (_depth == 0) Compact();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    // A routine cancelled from within its own step still counts as running until that step
    // returns.
    for (auto& state : _states)
        if (state->id == handle.id) return !state->finished;
    return false;
}

std::size_t RoutineRunner::Count() const {
    return std::count_if(_states.begin(), _states.end(), [](auto& s) { return !s->finished; });
}

std::size_t RoutineRunner::CountFor(const Component* host) const {
    return std::count_if(_states.begin(), _states.end(), [host](auto& s) { return !s->finished && s->host == host; });
}

void RoutineRunner::ResumeWaiting(std::int64_t frame, double time) {
    currentFrame = frame;
    currentTime = time;
    // Holds off the compaction in Start and the Stop functions, which would shift the indices of
    // this loop.
    ++_depth;
    // Routines started during this phase are appended and wait for a later frame.
    const std::size_t count = _states.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *_states[i];
        if (state.finished || state.running || state.suspendedFrame >= frame) continue;
        bool ready = false;
        switch (state.wait) {
        case WaitKind::NextFrame: ready = true; break;
        case WaitKind::Seconds: ready = time >= state.wakeTime; break;
        case WaitKind::Until:
        case WaitKind::UntilOutside:
            try {
                ready = !state.predicate || state.predicate();
            } catch (const std::exception& e) {
                Log::Error(std::string("Routine ended by an exception: ") + e.what());
                Cancel(state);
            }
            break;
        default: break;
        }
        // The predicate may have stopped its own routine, or thrown and had it cancelled above;
        // its frame is then gone.
        if (ready && !state.finished) Resume(state);
    }
    --_depth;
    Compact();
}

void RoutineRunner::ResumeEndOfFrame(std::int64_t frame) {
    // The time is not passed in, so a WaitSeconds begun in this phase counts from the last time
    // set.
    currentFrame = frame;
    const std::uint64_t phase = ++currentEndPhase;
    ++_depth;
    const std::size_t count = _states.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *_states[i];
        if (state.finished || state.running || state.wait != WaitKind::EndOfFrame || state.suspendedPhase >= phase) continue;
        Resume(state);
    }
    --_depth;
    Compact();
}

// Takes the earliest wake time: waits ending at 3.5 and 2.0 give 2.0, but one NextFrame among them
// gives the current time.
double RoutineRunner::NextWakeTime() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& state : _states) {
        if (state->finished) continue;
        if (state->wait == WaitKind::Seconds) next = std::min(next, state->wakeTime);
        else if (state->wait != WaitKind::None && state->wait != WaitKind::UntilOutside) return currentTime;
    }
    return next;
}

void RoutineRunner::SetClock(std::int64_t frame, double time) {
    currentFrame = frame;
    currentTime = time;
}

void RoutineRunner::Compact() {
    if (!_anyFinished) return;
    _anyFinished = false;
    // A state can be marked finished at its final suspension while Resume still has to read it, so
    // running ones are kept.
    _states.erase(std::remove_if(_states.begin(), _states.end(), [](auto& s) { return s->finished && !s->running; }),
                  _states.end());
}

} // namespace platform
