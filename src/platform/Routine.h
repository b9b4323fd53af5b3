#pragma once
// Routines: steps of game code spread over frames, written as C++20
// coroutines returning `platform::Routine`. Inside one:
//   co_await NextFrame();          resume in the next frame's routine phase
//   co_await WaitSeconds(s);       resume once s seconds of game time passed
//   co_await WaitUntil(pred);      go on at once if pred holds, else test once a frame
//   co_await EndOfFrame();         resume after LateUpdate of this frame
//   co_await OtherRoutine(...);    run a nested routine to its end (its first step runs at once)
// A routine is started on a host component (Component::StartRoutine); its first
// step runs inside that call. It stops when it ends, when its host is destroyed
// or when the host's routines are stopped; a stopped routine just vanishes, so
// nothing after its current suspension point (finish callbacks included) runs.
// An exception that escapes a routine ends it and is logged; a nested routine's
// exception reaches the routine awaiting it first, which may catch it.
//
// Beware: g++ 12 destroys a lambda (or a braced aggregate) created inside a
// co_await expression twice, so `co_await WaitUntil([ref] {...})` or
// `co_await Tween(..., [this, name] {...})` frees its captures twice. Capture
// only by reference or `this` there, or build the callback as a named local
// first and pass that.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Object.h"

namespace platform {

class Component;
class RoutineRunner;
struct RoutineState;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(_handle); }
    Handle Release() {
        Handle h = _handle;
        _handle = nullptr;
        return h;
    }

    // Awaiting a routine runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume();

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

// A routine that does nothing: handy as "no routine" where one is expected.
Routine EmptyRoutine();

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    explicit WaitSeconds(double seconds) : seconds(seconds) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    // Tested once a frame too, but only something from outside the game (a
    // call from the page, an event) makes it true, so it does not keep an
    // idle game stepping: whatever makes it true wakes the loop itself.
    static WaitUntil Outside(std::function<bool()> predicate) {
        WaitUntil wait(std::move(predicate));
        wait.outside = true;
        return wait;
    }
    std::function<bool()> predicate;
    bool outside = false;
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Identifies a started routine, for StopRoutine.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Runs every started routine; owned by the Engine.
class RoutineRunner {
public:
    RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Starts `routine` on `host` (may be null: runs until it ends). The first
    // step runs before this returns; an empty handle means it already ended.
    RoutineHandle Start(Component* host, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* host);
    void StopEverything();

    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;
    std::size_t CountFor(const Component* host) const;
    // The frame and game time seen by waits that start outside a frame phase.
    void SetClock(std::int64_t frame, double time);

    // The game time at which the next waiting routine goes on: the current time
    // when one waits for a frame, the end of a frame or a condition (those are
    // tested every frame); infinity when none waits.
    double NextWakeTime() const;

    // Frame phases, called by the engine's loop.
    void ResumeWaiting(std::int64_t frame, double time);
    void ResumeEndOfFrame(std::int64_t frame);

private:
    friend struct NextFrame;
    friend struct EndOfFrame;
    friend struct WaitSeconds;
    friend struct WaitUntil;
    friend class Routine;
    void Resume(RoutineState& state);
    void Cancel(RoutineState& state);
    void Compact();

    std::vector<std::unique_ptr<RoutineState>> _states;
    std::uint64_t _nextId = 0;
    int _depth = 0;
    bool _anyFinished = false;
};

} // namespace platform
