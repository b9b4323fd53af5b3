#pragma once
// Base of the scene components of which exactly one may live. The first
// instance created becomes `Instance()`, is kept across scene loads and runs
// `OnInit()`; a later one destroys its own object at once, so the copy in the
// first scene loaded wins and copies placed in later scenes remove
// themselves. The instance belongs to the running engine.
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace Game {

template <typename T>
class Singleton : public platform::Component {
public:
    static T* Instance() {
        auto* engine = platform::Engine::TryCurrent();
        return engine ? engine->Service<Slot>().instance.Get() : nullptr;
    }

protected:
    void Awake() override {
        auto& slot = platform::Engine::Current().Service<Slot>();
        if (!slot.instance) {
            slot.instance = platform::Ref<T>(static_cast<T*>(this));
            GetGameObject()->DontDestroyOnLoad();
            OnInit();
        } else if (slot.instance.Get() != this) {
            platform::DestroyImmediate(GetGameObject());
        }
    }
    virtual void OnInit() {}

private:
    struct Slot {
        platform::Ref<T> instance;
    };
};

} // namespace Game
