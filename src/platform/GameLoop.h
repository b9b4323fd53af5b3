#pragma once
// Runs the game on a backend: sets up the engine services from the command
// line's options, loads the first scene, runs an automation script when given
// one, and steps frames until the player quits, the frame budget is spent or
// the script ends (headless).
//
// `Run` owns the loop. A host that owns the loop itself (the browser, which
// calls back once per animation frame) makes a GameLoop, calls `Start` once,
// `Frame` from each callback until it answers false, then `Finish`.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace platform {

class Engine;
namespace automation {
class ScriptRunner;
}

struct RunOptions {
    bool development = false;
    bool verbose = false;      // every log line on the terminal, not only warnings and errors
    bool headless = false;
    std::string dataDir;       // empty: the shipped data folder
    std::string saveDir;       // empty: the default save folder
    std::string levelsFile;    // another level catalogue
    std::optional<unsigned> seed;
    std::optional<int> today;   // the calendar day (platform::Clock), else the machine's
    std::string language;       // the language to show (`--lang`), else the stored or the system's
    // The system's languages, most preferred first; empty: the POSIX locale's.
    std::vector<std::string> systemLanguages;
    std::optional<long> frames;
    std::string scriptFile;
    std::string screenshotFile; // taken after the last frame
    int windowWidth = 540;
    int windowHeight = 960;
};

// What a player's terminal or browser console shows of the log: warnings
// and errors, and every line with --verbose or in development mode.
LogLevel ConsoleLogLevel(const RunOptions& options);

class GameLoop {
public:
    // Steps of a long job a headless frame takes (see WorkSlice).
    static constexpr int HEADLESS_WORK_STEPS = 1000;

    // `registerScenes` registers the game's scenes and names the first one to load.
    using SceneSetup = std::function<std::string()>;
    static int Run(const RunOptions& options, Backend& backend, const SceneSetup& registerScenes);

    GameLoop(RunOptions options, Backend& backend);
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    // Everything before the first frame; false (with ExitCode set) when the run cannot start.
    bool Start(const SceneSetup& registerScenes);
    // Polls events and steps one frame; false once the run is over.
    bool Frame();
    // Takes the closing screenshot, ends the engine and gives the exit status.
    int Finish();

    int ExitCode() const { return _exitCode; }
    // After a frame: the seconds the game may wait for an event before the
    // next one (0: step on). Only a run with a window idles, and only after
    // QUIET_FRAMES frames in a row that came with no event, changed nothing on
    // the screen and left nothing due.
    double IdleSeconds() const { return _idleSeconds; }
    static constexpr int QUIET_FRAMES = 10;
    // The run's engine (null before Start and after Finish).
    Engine* GetEngine() const { return _engine.get(); }
    // The script runner of a run with a script (null otherwise, or once it is gone).
    automation::ScriptRunner* Runner() const;

private:
    RunOptions _options;
    Backend& _backend;
    std::unique_ptr<Engine> _engine;
    Ref<automation::ScriptRunner> _runner;
    bool _hasScript = false;
    long _budget = -1;
    long _frame = 0;
    bool _over = false;
    int _exitCode = 0;
    int _quietFrames = 0;
    double _idleSeconds = 0;
};

} // namespace platform
