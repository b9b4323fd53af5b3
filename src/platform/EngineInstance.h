#pragma once
// The one registered instance of T in the running engine: a panel or tracker
// that scripts, dumps and other objects look up by type. Each engine (so each
// run and each test) starts without one; an object that goes away clears the
// slot only if it is still the one registered.
#include "platform/Engine.h"
#include "platform/Object.h"

namespace platform {

template <typename T>
class EngineInstance {
public:
    static T* Get() {
        auto* engine = Engine::TryCurrent();
        return engine ? engine->Service<Slot>().instance.Get() : nullptr;
    }
    static void Set(T* instance) { Engine::Current().Service<Slot>().instance = Ref<T>(instance); }
    static void Clear(const T* instance) {
        auto& slot = Engine::Current().Service<Slot>();
        if (slot.instance.Get() == instance) slot.instance.Reset();
    }

private:
    struct Slot {
        Ref<T> instance;
    };
};

} // namespace platform
