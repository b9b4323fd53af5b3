/*
 * Takes a component through its life with flags. Awake, OnEnable, OnDisable and Start each have
 * their flag changed before the hook runs, so a hook that calls back in does not run twice.
 * Enabling queues Start with the engine, which also keeps the routines. An exception in a hook is
 * logged and the dispatch carries on.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"

namespace platform {

namespace {
// Like Engine::Guard, but the object's path is only built when a hook fails:
// hooks run for every component of every object, and paths cost allocations.
template <typename Fn>
void GuardHook(const char* hook, const GameObject* object, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + hook + " of '" + object->Path() + "': " + e.what());
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + hook + " of '" + object->Path() + "'");
    }
}
} // namespace

RectTransform* Component::Transform() const { return _gameObject ? _gameObject->Transform() : nullptr; }

const std::string& Component::Name() const { return _gameObject->Name(); }

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && _enabled && _gameObject && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled || _destroyed) return;
    _enabled = enabled;
    // Before Awake only the flag is stored; Engine::CloseConstruction reads it when choosing who
    // gets OnEnable.
    if (!_awoken || !_gameObject->ActiveInHierarchy()) return;
    if (enabled) DispatchEnable();
    else if (_enabledCalled) DispatchDisable();
}

void Component::DispatchAwake() {
    if (_awoken || _destroyed) return;
    _awoken = true;
    GuardHook("Awake", _gameObject, [this] { Awake(); });
}

void Component::DispatchEnable() {
    if (_enabledCalled || _destroyed) return;
    _enabledCalled = true;
    GuardHook("OnEnable", _gameObject, [this] { OnEnable(); });
    // OnEnable may have destroyed the component, hence the second look.
    if (!_started && IsAlive()) _gameObject->_engine.QueueStart(this);
}

void Component::DispatchDisable() {
    if (!_enabledCalled) return;
    _enabledCalled = false;
    GuardHook("OnDisable", _gameObject, [this] { OnDisable(); });
}

void Component::DispatchStart() {
    if (_started) return;
    _started = true;
    GuardHook("Start", _gameObject, [this] { Start(); });
}

void Component::DispatchDestroy() {
    if (_destroyed) return;
    if (_enabledCalled) DispatchDisable();
    // Set before OnDestroy, so that hook cannot start new routines; those started in OnDisable are
    // stopped just below.
    _destroyed = true;
    StopAllRoutines();
    // A component that was not awoken gets no OnDestroy.
    if (_awoken) GuardHook("OnDestroy", _gameObject, [this] { OnDestroy(); });
    MarkDead();
    // FreeGraveyard does nothing until this is set.
    _gameObject->_engine._destroyedSinceFree = true;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (_destroyed) {
        Log::Error("Cannot start a routine on the destroyed object '" + _gameObject->Path() + "'");
        return {};
    }
    return _gameObject->_engine.Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { _gameObject->_engine.Routines().Stop(handle); }

void Component::StopAllRoutines() { _gameObject->_engine.Routines().StopAll(this); }

} // namespace platform
