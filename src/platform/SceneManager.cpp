/*
 * Keeps one registry of scenes shared by all engines and loads them through the current engine. A
 * load looks the scene up and queues a closure; when that runs, `Apply` clears the old objects,
 * records the new scene, runs its builder and raises the event. The active name, index and event
 * live in the engine's own `SceneState`.
 */
#include "platform/SceneManager.h"

#include <map>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {

namespace {
std::vector<SceneInfo>& Registry() {
    static std::vector<SceneInfo> scenes;
    return scenes;
}

// Per-engine scene state, fresh for every test.
struct SceneState {
    std::string active;
    int activeIndex = -1;
    Event<const std::string&, int> loaded;
};

// Name and index are stored before the builder runs, so a builder asking for the active scene gets
// the new one. Listeners run last, after the construction scope has closed.
void Apply(const SceneInfo& scene) {
    Engine& engine = Engine::Current();
    engine.DestroySceneObjects();
    auto& state = engine.Service<SceneState>();
    state.active = scene.name;
    state.activeIndex = scene.buildIndex;
    {
        Engine::ConstructionScope scope(engine);
        // A screen half built has nothing to press: the run ends as a failure instead.
        if (scene.build && !Engine::Guard("building scene '" + scene.name + "'", scene.build)) {
            const std::string why = "The screen '" + scene.name + "' could not be built; the game stops";
            Log::Error(why);
            engine.Fail(why);
        }
    }
    state.loaded.Raise(scene.name, scene.buildIndex);
}
} // namespace

// The name is the key: registering it again replaces index and builder in place. Indexes are not
// checked for duplicates, so if "A" and then "B" take 2, `Find(2)` returns "A".
void SceneManager::Register(const std::string& name, int buildIndex, std::function<void()> build) {
    for (auto& s : Registry())
        if (s.name == name) {
            s.buildIndex = buildIndex;
            s.build = std::move(build);
            return;
        }
    Registry().push_back({name, buildIndex, std::move(build)});
}

void SceneManager::ClearRegistry() { Registry().clear(); }

// The pointer aims into the registry's vector, so use it before another name is registered or the
// registry is cleared.
const SceneInfo* SceneManager::Find(const std::string& name) {
    for (auto& s : Registry())
        if (s.name == name) return &s;
    return nullptr;
}

const SceneInfo* SceneManager::Find(int buildIndex) {
    for (auto& s : Registry())
        if (s.buildIndex == buildIndex) return &s;
    return nullptr;
}

std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> out;
    for (auto& s : Registry()) out.push_back(s.name);
    return out;
}

bool SceneManager::LoadScene(const std::string& name) {
    const SceneInfo* scene = Find(name);
    if (!scene) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return false;
    }
    // The closure owns this copy, so registry changes made before the load runs cannot affect it.
    SceneInfo copy = *scene;
    Engine::Current().QueueSceneLoad([copy] { Apply(copy); });
    return true;
}

bool SceneManager::LoadScene(int buildIndex) {
    const SceneInfo* scene = Find(buildIndex);
    if (!scene) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it has not been registered");
        return false;
    }
    return LoadScene(scene->name);
}

// True means the name was registered; a builder failure is reported through `Engine::Fail`
// instead.
bool SceneManager::LoadSceneNow(const std::string& name) {
    if (!LoadScene(name)) return false;
    Engine::Current().ApplyPendingSceneLoad();
    return true;
}

std::string SceneManager::ActiveSceneName() { return Engine::Current().Service<SceneState>().active; }
int SceneManager::ActiveSceneIndex() { return Engine::Current().Service<SceneState>().activeIndex; }

Event<const std::string&, int>& SceneManager::SceneLoaded() { return Engine::Current().Service<SceneState>().loaded; }

} // namespace platform
