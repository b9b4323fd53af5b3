/*
 * Drives the game frame by frame and carries its objects from creation to freeing. The frame works
 * through lists and queues of plain pointers, while _objects and each object's own component list
 * hold the ownership. Destroying has two stages: DestroyImmediate runs the hooks and marks an
 * object dead, and FreeGraveyard releases the memory as the last act of Step. A pointer queued
 * earlier in the frame therefore stays readable until then, and the queues rely on it.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <limits>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"

namespace platform {

Engine* Engine::_current = nullptr;

// _previous takes the old _current in the initializer list, before the body overwrites it, so an
// inner engine can hand back to the outer one when it ends.
Engine::Engine() : _previous(_current) {
    _current = this;
    _routines.SetClock(0, 0);
}

Engine::~Engine() {
    // Routines stop first, while the objects they may refer to still exist. Services are cleared
    // after the objects, so an object's destructor can still reach them.
    _routines.StopEverything();
    // Tear down without running game hooks: the run is over.
    _graveyard.clear();
    _componentGraveyard.clear();
    _objects.clear();
    _services.clear();
    // Engines nest like scopes; one destroyed out of order leaves the current one alone.
    if (_current == this) _current = _previous;
}

Engine& Engine::Current() {
    if (!_current) throw InvalidOperationError("No engine is running.");
    return *_current;
}

Engine* Engine::TryCurrent() { return _current; }

bool Engine::Guard(const std::string& what, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Error("Exception in " + what + ": " + e.what());
    } catch (...) {
        Log::Error("Unknown exception in " + what);
    }
    return false;
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames && !_quit; ++i) Step(_fixedDelta);
}

void Engine::Step(float deltaSeconds) {
    ApplyPendingSceneLoad();
    ++_frame;
    // Wake requests last one frame: this reset drops the earlier ones, so an Update that needs
    // more frames must ask again each time.
    _wakeWithin = MAX_IDLE_SECONDS;
    _unscaledDelta = deltaSeconds;
    // At a time scale of 0.5, a step of 0.02 moves _time by 0.01 and _unscaledTime by 0.02. At 0
    // game time stands still, but frames are still counted and Update still runs.
    _delta = deltaSeconds * _timeScale;
    _time += _delta;
    _unscaledTime += deltaSeconds;
    _routines.SetClock(_frame, _time);

    _input.ProcessFrame(*this);
    RunStarts();
    RunUpdates(false);
    _routines.ResumeWaiting(_frame, _time);
    RunUpdates(true);
    _routines.ResumeEndOfFrame(_frame);
    if (_render) Guard("render", _render);
    RunDeferredDestroys();
    FreeGraveyard();
}

// The present value is the upper bound, so a request can only shorten the wait: after 0.5, asking
// for 0.8 leaves 0.5 and asking for 0.2 gives 0.2. A negative request counts as 0.
void Engine::WakeWithin(double seconds) { _wakeWithin = std::clamp(seconds, 0.0, _wakeWithin); }

double Engine::IdleSeconds() const {
    if (_pendingSceneLoad || !_startQueue.empty() || !_destroyQueue.empty() || !_awakeQueue.empty() ||
        !_input.Quiet() || _wakeWithin <= 0)
        return 0;
    // Game time runs at the time scale; stopped, its timers never come.
    auto realUntil = [this](double gameTime) {
        if (gameTime <= _time) return 0.0;
        // With _time at 9, a timer at 10 and a scale of 2, the real wait is 0.5 seconds. The
        // infinity of a stopped clock loses to _wakeWithin in the min below.
        return _timeScale > 0 ? (gameTime - _time) / _timeScale : std::numeric_limits<double>::infinity();
    };
    double wait = std::min(_wakeWithin, realUntil(_routines.NextWakeTime()));
    for (const auto& timed : _timedDestroys)
        if (timed.object) wait = std::min(wait, realUntil(timed.time));
    return std::max(wait, 0.0);
}

void Engine::ApplyPendingSceneLoad() {
    if (!_pendingSceneLoad) return;
    // The slot is emptied before the load runs, so a load that queues another one keeps it for the
    // next frame. A moved-from std::function has no guaranteed state, hence the explicit null.
    auto load = std::move(_pendingSceneLoad);
    _pendingSceneLoad = nullptr;
    Guard("scene load", load);
}

GameObject* Engine::NewObject(const std::string& name) {
    // Growth of _objects moves the owning pointers, not the objects, so the returned address holds
    // until the object is freed.
    _objects.push_back(std::unique_ptr<GameObject>(new GameObject(*this, name)));
    return _objects.back().get();
}

std::vector<GameObject*> Engine::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_objects.size());
    for (auto& o : _objects)
        if (o->IsAlive()) out.push_back(o.get());
    return out;
}

GameObject* Engine::Find(const std::string& name) const {
    // Destroyed objects stay in _objects until the frame ends, hence the IsAlive test. Among equal
    // names the one created first wins.
    for (auto& o : _objects)
        if (o->IsAlive() && o->ActiveInHierarchy() && o->Name() == name) return o.get();
    return nullptr;
}

void Engine::AddRoot(GameObject* object) {
    if (std::find(_roots.begin(), _roots.end(), object) == _roots.end()) _roots.push_back(object);
}

void Engine::RemoveRoot(GameObject* object) {
    _roots.erase(std::remove(_roots.begin(), _roots.end(), object), _roots.end());
}

void Engine::Register(Component* component) { _components.push_back(component); }

void Engine::QueueStart(Component* component) {
    // The flag keeps a component that is disabled and enabled again before its Start from being
    // queued twice.
    if (component->_started || component->_startQueued) return;
    component->_startQueued = true;
    _startQueue.push_back(component);
}

void Engine::QueueAwake(Component* component) { _awakeQueue.push_back(component); }

Engine::ConstructionScope::ConstructionScope(Engine& engine) : _engine(engine) { ++_engine._construction; }
// Scopes nest by counting: with one inside another the count goes 1, 2, 1, 0, and only the
// outermost close wakes the components.
Engine::ConstructionScope::~ConstructionScope() {
    if (--_engine._construction == 0) _engine.CloseConstruction();
}

void Engine::CloseConstruction() {
    // Awake for everything built in the scope, then OnEnable, in creation order.
    // A component destroyed by an earlier Awake is still in memory until the
    // frame ends (see FreeGraveyard), so the plain pointers are safe to test.
    // The queue's buffer is handed back for the next scope unless a nested
    // scope has started a new one.
    std::vector<Component*> queue;
    // The count is already 0 here, so an Awake that opens its own scope closes it and comes back
    // into this method. Taking the queue out first keeps such a call from changing the vector
    // being walked.
    queue.swap(_awakeQueue);
    for (Component* c : queue)
        if (c->IsAlive() && c->GetGameObject()->ActiveInHierarchy()) c->DispatchAwake();
    // _awoken leaves out a component that the first loop passed over because its object was
    // inactive.
    for (Component* c : queue)
        if (c->IsAlive() && c->_awoken && c->IsActiveAndEnabled()) c->DispatchEnable();
    queue.clear();
    if (_awakeQueue.empty()) _awakeQueue.swap(queue);
}

void Engine::RunStarts() {
    // Components enabled by a Start get theirs in the same pass.
    while (!_startQueue.empty()) {
        auto queue = std::move(_startQueue);
        _startQueue.clear();
        std::vector<Ref<Component>> refs(queue.begin(), queue.end());
        for (auto& ref : refs) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared even when Start does not run now: a component found inactive leaves the
            // queue, and QueueStart must be able to take it again later.
            c->_startQueued = false;
            if (!c->_started && c->IsActiveAndEnabled()) c->DispatchStart();
        }
    }
}

void Engine::RunUpdates(bool late) {
    // Components added during this pass wait for the next frame.
    const std::size_t count = _components.size();
    // Walks by index because a hook may add components, and the growing vector could move its
    // buffer under an iterator. Nothing is erased from it before FreeGraveyard, so the indexes
    // keep their meaning.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        // _started holds back a component enabled during this frame's updates until RunStarts has
        // reached it.
        if (!c->_started || c->_destroyed || !c->_enabled || !c->_gameObject->ActiveInHierarchy()) continue;
        try {
            if (late) c->LateUpdate();
            else c->Update();
        } catch (const std::exception& e) {
            Log::Error("Exception in " + std::string(late ? "LateUpdate" : "Update") + " of '" + c->_gameObject->Path() +
                       "': " + e.what());
        } catch (...) {
            Log::Error("Unknown exception in Update of '" + c->_gameObject->Path() + "'");
        }
    }
}

void Engine::Destroy(GameObject* object) {
    if (object && object->IsAlive()) _destroyQueue.push_back(object);
}

void Engine::Destroy(Component* component) {
    if (component && component->IsAlive()) _destroyQueue.push_back(component);
}

void Engine::DestroyAfter(GameObject* object, float seconds) {
    if (object && object->IsAlive()) _timedDestroys.push_back({Ref<GameObject>(object), _time + seconds});
}

void Engine::RunDeferredDestroys() {
    // Due entries move to the ordinary queue. Resetting the reference marks them for the erase
    // below, together with entries whose object has already gone.
    for (auto& timed : _timedDestroys)
        if (timed.object && _time >= timed.time) {
            _destroyQueue.push_back(timed.object.Get());
            timed.object.Reset();
        }
    _timedDestroys.erase(std::remove_if(_timedDestroys.begin(), _timedDestroys.end(), [](auto& t) { return !t.object; }),
                         _timedDestroys.end());
    while (!_destroyQueue.empty()) {
        // The queue is copied and cleared before any hook runs, so destroys requested by those
        // hooks collect in _destroyQueue and the outer loop handles them in the same frame. An
        // object queued twice is destroyed once.
        std::vector<Ref<Object>> queue;
        for (auto* o : _destroyQueue) queue.emplace_back(o);
        _destroyQueue.clear();
        for (auto& ref : queue) {
            Object* o = ref.Get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyImmediate(go);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyImmediate(c);
        }
    }
}

void Engine::DestroyImmediate(Component* component) {
    if (!component || !component->IsAlive()) return;
    if (dynamic_cast<RectTransform*>(component)) {
        Log::Error("A RectTransform cannot be removed from its object; destroy the object instead.");
        return;
    }
    component->DispatchDestroy();
}

void Engine::DestroyImmediate(GameObject* object) {
    // The object counts as alive until MarkDead, so _destroying is what stops a hook that destroys
    // its own object from starting over.
    if (!object || !object->IsAlive() || object->_destroying) return;
    object->_destroying = true;
    // Children first, from the last one; each leaves the list as it goes, so
    // the walk reads the list itself rather than a copy of it.
    const auto& children = object->_transform->Children();
    // With three children, i is 3 and children[2] goes; the list shrinks to 2 and i becomes 2. If
    // a hook removed further children, the min with the current size keeps the index inside the
    // list.
    for (std::size_t i = children.size(); i > 0; i = std::min(i - 1, children.size()))
        DestroyImmediate(children[i - 1]->GetGameObject());
    for (auto& c : object->_components)
        if (c->IsAlive() && c.get() != object->_transform) c->DispatchDestroy();
    // The transform goes last, so the hooks of the other components still find it in place.
    object->_transform->DispatchDestroy();
    object->_transform->Detach();
    RemoveRoot(object);
    object->MarkDead();
    _destroyedSinceFree = true;
}

void Engine::DestroySceneObjects() {
    // A copy, because destroying a root erases it from _roots. A root already destroyed by
    // another's hook is still in memory, and DestroyImmediate returns at once for it.
    auto roots = _roots;
    for (auto* root : roots)
        if (!root->SurvivesSceneLoad()) DestroyImmediate(root);
}

void Engine::FreeGraveyard() {
    if (!_destroyedSinceFree) return;
    _destroyedSinceFree = false;
    for (auto& o : _objects)
        if (!o->IsAlive()) _graveyard.push_back(std::move(o));
    _objects.erase(std::remove(_objects.begin(), _objects.end(), nullptr), _objects.end());
    // These sweeps read _destroyed through the plain pointers, so they must come before the
    // graveyards are cleared.
    _components.erase(std::remove_if(_components.begin(), _components.end(), [](Component* c) { return c->_destroyed; }),
                      _components.end());
    _startQueue.erase(std::remove_if(_startQueue.begin(), _startQueue.end(), [](Component* c) { return c->_destroyed; }),
                      _startQueue.end());
    _awakeQueue.erase(std::remove_if(_awakeQueue.begin(), _awakeQueue.end(), [](Component* c) { return c->_destroyed; }),
                      _awakeQueue.end());
    // Components destroyed on their own, from objects that live on.
    for (auto& o : _objects) {
        auto& list = o->_components;
        for (auto& c : list)
            if (c->_destroyed) _componentGraveyard.push_back(std::move(c));
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    }
    _componentGraveyard.clear();
    _graveyard.clear();
}

void Destroy(GameObject* object) { Engine::Current().Destroy(object); }
void Destroy(Component* component) { Engine::Current().Destroy(component); }
void DestroyImmediate(GameObject* object) { Engine::Current().DestroyImmediate(object); }
void DestroyImmediate(Component* component) { Engine::Current().DestroyImmediate(component); }

} // namespace platform
