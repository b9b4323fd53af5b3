#pragma once
// Runs the game on a backend: sets up the engine services from the command
// line's options, loads the first scene, runs an automation script when given
// one, and steps frames until the player quits, the frame budget is spent or
// the script ends (headless).
#include <functional>
#include <optional>
#include <string>

#include "platform/Backend.h"

namespace platform {

struct RunOptions {
    bool development = false;
    bool headless = false;
    std::string dataDir;       // empty: the shipped data folder
    std::string saveDir;       // empty: the default save folder
    std::string levelsFile;    // another level catalogue
    std::optional<unsigned> seed;
    std::optional<long> frames;
    std::string scriptFile;
    std::string screenshotFile; // taken after the last frame
    int windowWidth = 540;
    int windowHeight = 960;
};

class GameLoop {
public:
    // `registerScenes` registers the game's scenes and names the first one to load.
    using SceneSetup = std::function<std::string()>;
    static int Run(const RunOptions& options, Backend& backend, const SceneSetup& registerScenes);
};

} // namespace platform
