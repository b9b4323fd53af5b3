#pragma once
// Process-wide state of the stored-state layer (loaded value assets, the
// default registry, the serializable registry) lives with the running engine,
// so every engine, and so every test, starts from a clean slate. Code that
// runs with no engine at all (tools, plain unit tests) shares one fallback.
#include "platform/Engine.h"

namespace Game {

template <typename T>
T& RunScoped() {
    if (auto* engine = platform::Engine::TryCurrent()) return engine->Service<T>();
    static T fallback;
    return fallback;
}

} // namespace Game
