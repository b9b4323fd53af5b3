#pragma once
// The engine context: owns every game object, the routine runner, the game
// clock, the input device state and the per-run services (process-wide
// instances and caches). One Engine is current at a time; tests create a
// fresh one per test, the game one per run.
//
// A frame (Step) runs, in order: a queued scene load; input (events routed to
// the UI); Start of components enabled since the last frame; Update; routines
// waiting for the next frame, seconds or a condition; LateUpdate; end-of-frame
// routines; render; deferred destroys; freeing of destroyed objects. An
// exception escaping any hook, routine or handler is logged as an error line
// and the frame goes on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/Event.h"
#include "platform/Input.h"
#include "platform/Routine.h"

namespace platform {

class GameObject;
class Component;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // --- Frame loop
    void Step(float deltaSeconds);
    // Runs `frames` frames of the fixed time step.
    void RunFrames(int frames);
    float FixedDeltaTime() const { return _fixedDelta; }
    void SetFixedDeltaTime(float seconds) { _fixedDelta = seconds; }
    void SetRenderHook(std::function<void()> render) { _render = std::move(render); }
    void RequestQuit() { _quit = true; }
    bool QuitRequested() const { return _quit; }
    // Ends the run as a failure: the game cannot go on (its data says why).
    void Fail(const std::string& why) {
        if (_failure.empty()) _failure = why;
        _quit = true;
    }
    bool Failed() const { return !_failure.empty(); }
    const std::string& Failure() const { return _failure; }

    // --- Idle. A frame in which nothing came in and nothing is due lets the
    // backend wait for an event, or for the next timer, instead of stepping.
    // Work that runs in Update rather than in a routine (a countdown, an
    // animation between poses) asks for its next frame here, each frame it
    // needs one: within `seconds` of real time (0: the very next frame).
    void WakeWithin(double seconds);
    // After a frame: the real seconds until the game next has something to do
    // if no event comes (a routine's or a timed destroy's time, or a wake asked
    // for), at most MAX_IDLE_SECONDS; 0 when the next frame has work anyway.
    double IdleSeconds() const;
    // Even a game with nothing to do steps this often, for what changes with
    // the calendar or the clock outside the game.
    static constexpr double MAX_IDLE_SECONDS = 1.0;

    // --- Clock
    std::int64_t FrameCount() const { return _frame; }
    float DeltaTime() const { return _delta; }
    float UnscaledDeltaTime() const { return _unscaledDelta; }
    double TimeSinceStart() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // --- Objects
    const std::vector<GameObject*>& Roots() const { return _roots; }
    // Every live object, in creation order.
    std::vector<GameObject*> AllObjects() const;
    // The first active object with this name, searching the whole scene.
    GameObject* Find(const std::string& name) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Removed at the end of this frame (hooks run then).
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DestroyAfter(GameObject* object, float seconds);
    // Disabled and destroyed now; its memory is freed at the end of the frame.
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);
    // Destroys every object that does not survive scene loads.
    void DestroySceneObjects();

    // While a construction scope is open (scene builds, prefab instantiation),
    // Awake and OnEnable of new components wait until it closes, so a builder
    // can wire a component's fields before its Awake sees them.
    class ConstructionScope {
    public:
        explicit ConstructionScope(Engine& engine);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;
    private:
        Engine& _engine;
    };

    RoutineRunner& Routines() { return _routines; }
    Input& GetInput() { return _input; }

    // --- Services: one instance of T for the life of this engine (process-wide
    // instances and caches that tests must see fresh).
    template <typename T>
    T& Service() {
        auto& slot = _services[std::type_index(typeid(T))];
        if (!slot) slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        return *static_cast<T*>(slot.get());
    }
    template <typename T>
    bool HasService() const { return _services.count(std::type_index(typeid(T))) != 0; }
    template <typename T>
    void ResetService() { _services.erase(std::type_index(typeid(T))); }

    // Calls fn, logging an escaping exception as an error line naming `what`.
    static bool Guard(const std::string& what, const std::function<void()>& fn);

    // --- Scene loading (see SceneManager)
    void QueueSceneLoad(std::function<void()> load) { _pendingSceneLoad = std::move(load); }
    bool SceneLoadPending() const { return static_cast<bool>(_pendingSceneLoad); }
    void ApplyPendingSceneLoad();

private:
    friend class GameObject;
    friend class Component;
    friend class RectTransform;
    GameObject* NewObject(const std::string& name);
    void Register(Component* component);
    void QueueStart(Component* component);
    void QueueAwake(Component* component);
    void RunStarts();
    void RunUpdates(bool late);
    void RunDeferredDestroys();
    void FreeGraveyard();
    void RemoveRoot(GameObject* object);
    void AddRoot(GameObject* object);
    void CloseConstruction();

    static Engine* _current;
    Engine* _previous = nullptr;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
    std::vector<Component*> _components;
    std::vector<Component*> _startQueue;
    std::vector<Component*> _awakeQueue;
    std::vector<Object*> _destroyQueue;
    struct TimedDestroy {
        Ref<GameObject> object;
        double time;
    };
    std::vector<TimedDestroy> _timedDestroys;
    std::vector<std::unique_ptr<GameObject>> _graveyard;
    std::vector<std::unique_ptr<Component>> _componentGraveyard;
    int _construction = 0;
    bool _destroyedSinceFree = false;

    RoutineRunner _routines;
    Input _input;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _services;
    std::function<void()> _render;
    std::function<void()> _pendingSceneLoad;

    std::int64_t _frame = 0;
    float _delta = 0;
    float _unscaledDelta = 0;
    double _time = 0;
    double _unscaledTime = 0;
    float _timeScale = 1;
    float _fixedDelta = 1.0f / 60.0f;
    int _targetFrameRate = 60;
    bool _quit = false;
    std::string _failure;
    double _wakeWithin = MAX_IDLE_SECONDS;
};

// The game clock of the current engine.
class Time {
public:
    static float DeltaTime() { return Engine::Current().DeltaTime(); }
    static float UnscaledDeltaTime() { return Engine::Current().UnscaledDeltaTime(); }
    static double TimeSinceStart() { return Engine::Current().TimeSinceStart(); }
    static std::int64_t FrameCount() { return Engine::Current().FrameCount(); }
    static float TimeScale() { return Engine::Current().TimeScale(); }
    static void SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
};

void Destroy(GameObject* object);
void Destroy(Component* component);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);

} // namespace platform

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace platform {
template <typename T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    for (auto* root : _roots)
        if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <typename T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto* root : _roots)
        for (auto* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}
} // namespace platform
