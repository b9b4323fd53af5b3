/*
 * Keeps factory functions under their names in one process-wide map and runs them to build object
 * trees. The overload taking a name only looks the factory up and hands it on, so both ways of
 * building share the null check and the construction scope.
 */
#include "platform/Prefab.h"

#include <map>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {

namespace {
// Built on first use, so a registration made during static initialisation already finds the map
// ready.
std::map<std::string, Prefab>& Registry() {
    static std::map<std::string, Prefab> prefabs;
    return prefabs;
}
} // namespace

void Prefabs::Register(const std::string& name, Prefab prefab) { Registry()[name] = std::move(prefab); }

const Prefab* Prefabs::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

std::vector<std::string> Prefabs::Names() {
    std::vector<std::string> out;
    for (auto& [name, _] : Registry()) out.push_back(name);
    return out;
}

GameObject* Instantiate(const Prefab& prefab, GameObject* parent) {
    if (!prefab) {
        Log::Error("The object you want to instantiate is null.");
        return nullptr;
    }
    // Has to stay alive until the factory has returned, since it holds Awake back while the tree
    // is incomplete.
    Engine::ConstructionScope scope(Engine::Current());
    return prefab(parent);
}

GameObject* Instantiate(const std::string& prefabName, GameObject* parent) {
    const Prefab* prefab = Prefabs::Find(prefabName);
    if (!prefab) {
        Log::Error("No prefab named '" + prefabName + "'");
        return nullptr;
    }
    return Instantiate(*prefab, parent);
}

} // namespace platform
