#pragma once
// A behaviour attached to a GameObject. The engine calls the hooks in this
// order: Awake (once, when the object is first active), OnEnable, Start (once,
// at the start of the first frame after it was enabled, before its first
// Update), Update and LateUpdate each frame while enabled and active,
// OnDisable, and OnDestroy. The hooks are empty by default; the engine's own
// dispatch (the Dispatch* functions) is kept apart from them.
#include <string>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace platform {

class GameObject;
class RectTransform;
class Engine;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject* GetGameObject() const { return _gameObject; }
    RectTransform* Transform() const;
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // Starts a routine hosted by this component; its first step runs now.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    void DispatchAwake();
    void DispatchEnable();
    void DispatchDisable();
    void DispatchStart();
    void DispatchDestroy();

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyed = false;
};

} // namespace platform

// Component and GameObject need each other; either header gives both.
#include "platform/GameObject.h"
