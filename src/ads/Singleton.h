#pragma once
// The ads library's own single-instance component base: the first instance
// created becomes `Instance()`, survives scene loads and runs `OnInit()`; any
// later one destroys its object at once. The instance belongs to the running
// engine, so every run (and every test) starts without one.
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace Tovak::Ads {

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

} // namespace Tovak::Ads
