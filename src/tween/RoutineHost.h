#pragma once
// A disposable component that runs routines for code with no object of its own
// to run them on. Made by Create: on the caller's object, or on an object of
// its own that it removes with itself. Every routine it starts ends through
// FinishAndDestroy, so the caller's finish callback runs first and the host is
// removed right after (when AutoDestruct), within the same step.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace Game {

class RoutineHost : public platform::Component {
public:
    using Callback = std::function<void()>;

    bool IsMineObject() const { return _isMineObject; }
    bool AutoDestruct() const { return _autoDestruct; }
    void SetAutoDestruct(bool autoDestruct) { _autoDestruct = autoDestruct; }

    // Calls onFinished, then (when AutoDestruct) removes at once the whole
    // object if the host made it, else only the host.
    void FinishAndDestroy(const Callback& onFinished = {});
    // Stops every routine of this host (their finish callbacks never run), then
    // FinishAndDestroy().
    void StopCoroutineManually();

    // Runs `routine`, then `completed`, then finishes the host.
    platform::RoutineHandle Coroutine(platform::Routine routine, Callback completed = {});

protected:
    template <typename T>
    static T* CreateHost(const platform::Ref<platform::GameObject>& go, bool autoDestruct, const std::string& name) {
        T* host = nullptr;
        bool mine = false;
        if (auto* target = go.Get()) {
            host = target->AddComponent<T>();
        } else {
            host = platform::GameObject::Create(name)->template AddComponent<T>();
            mine = true;
        }
        host->_isMineObject = mine;
        host->_autoDestruct = autoDestruct;
        return host;
    }

    // The finish callback for a routine this host starts: FinishAndDestroy with
    // the caller's callback, at most once, and never for a routine that was
    // stopped before it got there.
    Callback Finisher(Callback onFinished);

private:
    bool _isMineObject = false;
    bool _autoDestruct = true;
    // Bumped by StopCoroutineManually so that a routine stopped from inside its
    // own step cannot still reach its finish callback on the way out.
    std::uint64_t _stopGeneration = 0;
};

} // namespace Game
