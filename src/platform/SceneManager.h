#pragma once
// Scenes are registered by name with a build index and a builder that makes
// their objects. Loading is single-scene: at the start of the next frame every
// object not kept across loads is destroyed, the builder runs inside a
// construction scope, and SceneLoaded is raised with the scene's name and
// build index.
#include <functional>
#include <string>
#include <vector>

#include "platform/Event.h"

namespace platform {

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    std::function<void()> build;
};

class SceneManager {
public:
    static void Register(const std::string& name, int buildIndex, std::function<void()> build);
    static void ClearRegistry();
    static const SceneInfo* Find(const std::string& name);
    static const SceneInfo* Find(int buildIndex);
    static std::vector<std::string> Names();

    // Queues the load; false (with an error line) when no scene has that name.
    static bool LoadScene(const std::string& name);
    static bool LoadScene(int buildIndex);
    // Loads now, outside the frame (start-up and tests).
    static bool LoadSceneNow(const std::string& name);

    // The loaded scene of the current engine ("" before the first load).
    static std::string ActiveSceneName();
    static int ActiveSceneIndex();

    // Raised after a load with the scene's name and build index.
    static Event<const std::string&, int>& SceneLoaded();
};

} // namespace platform
