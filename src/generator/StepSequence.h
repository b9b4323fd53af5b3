#pragma once
// A lazily produced sequence of steps, written as a coroutine that `co_yield`s
// each step. Nothing runs until the first step is asked for, and each later
// step is computed only when asked, so a consumer can act on a step (execute a
// command) before the producer looks at the model again. Errors raised inside
// the producer reach the consumer at the step that raised them.
#include <exception>
#include <utility>

#include "platform/Coroutine.h"

namespace Game::Algorithm {

template <typename T>
class [[nodiscard]] StepSequence {
public:
    struct promise_type {
        T current{};
        std::exception_ptr error;

        StepSequence get_return_object() { return StepSequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(T value) {
            current = std::move(value);
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    StepSequence() = default;
    StepSequence(StepSequence&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    StepSequence& operator=(StepSequence&& other) noexcept {
        if (this != &other) {
            Destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    StepSequence(const StepSequence&) = delete;
    StepSequence& operator=(const StepSequence&) = delete;
    ~StepSequence() { Destroy(); }

    // Advances to the next step; false once the sequence has ended.
    bool MoveNext() {
        if (!_handle || _handle.done()) return false;
        _handle.promise().current = T{};
        _handle.resume();
        if (_handle.promise().error) {
            auto error = std::exchange(_handle.promise().error, nullptr);
            std::rethrow_exception(error);
        }
        return !_handle.done();
    }
    T& Current() { return _handle.promise().current; }
    bool IsDone() const { return !_handle || _handle.done(); }

    class Iterator {
    public:
        Iterator() = default;
        explicit Iterator(StepSequence* owner) : _owner(owner) { Advance(); }
        T& operator*() const { return _owner->Current(); }
        Iterator& operator++() {
            Advance();
            return *this;
        }
        bool operator==(const Iterator& other) const { return _owner == other._owner; }

    private:
        void Advance() {
            if (_owner && !_owner->MoveNext()) _owner = nullptr;
        }
        StepSequence* _owner = nullptr;
    };
    Iterator begin() { return Iterator(this); }
    Iterator end() { return Iterator(); }

private:
    explicit StepSequence(Handle handle) : _handle(handle) {}
    void Destroy() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle{};
};

} // namespace Game::Algorithm
