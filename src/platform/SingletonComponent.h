#pragma once
// Base of the scene components of which exactly one may live. The first
// instance created becomes `Instance()`, is kept across scene loads and runs
// `OnInit()`; a later one destroys its own object at once, so the copy in the
// first scene loaded wins and copies placed in later scenes remove
// themselves. The instance belongs to the running engine, so every run (and
// every test) starts without one.
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/EngineInstance.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace platform {

template <typename T>
class SingletonComponent : public Component {
public:
    static T* Instance() { return EngineInstance<T>::Get(); }

protected:
    void Awake() override {
        T* registered = EngineInstance<T>::Get();
        if (!registered) {
            EngineInstance<T>::Set(static_cast<T*>(this));
            GetGameObject()->KeepAcrossSceneLoads();
            OnInit();
        } else if (registered != this) {
            DestroyImmediate(GetGameObject());
        }
    }
    virtual void OnInit() {}
};

} // namespace platform
