/*
 * Takes one run of the game from its options to an exit code. Run calls Start once, Frame until it
 * returns false, then Finish; a failed Start skips the other two. Start settles the process-wide
 * state (data folder, random seed, language, preferences) before it creates the engine and loads
 * the first scene. Frame then polls the backend, steps the engine and decides whether to go on, to
 * end or to sleep. _over and _exitCode carry the outcome between these stages.
 */
#include "platform/GameLoop.h"

#include "platform/Clock.h"

#include "platform/App.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/InputFile.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/WorkSlice.h"
#include "platform/automation/ScriptRunner.h"

namespace platform {

using automation::ScriptRunner;

int GameLoop::Run(const RunOptions& options, Backend& backend, const SceneSetup& registerScenes) {
    GameLoop loop(options, backend);
    if (!loop.Start(registerScenes)) return loop.ExitCode();
    while (loop.Frame()) {
    }
    return loop.Finish();
}

// The || binds tighter than the ?:, so either option alone is enough for Info.
LogLevel ConsoleLogLevel(const RunOptions& options) {
    return options.verbose || options.development ? LogLevel::Info : LogLevel::Warning;
}

GameLoop::GameLoop(RunOptions options, Backend& backend) : _options(std::move(options)), _backend(backend) {}

// The quiet about missing data was this run's.
GameLoop::~GameLoop() { Assets::SetQuietAboutMissing(false); }

ScriptRunner* GameLoop::Runner() const { return _runner.Get(); }

bool GameLoop::Start(const SceneSetup& registerScenes) {
    // Stays true until the last lines of Start, so after any early return Frame refuses to run.
    _over = true;
    automation::ParsedScript script;
    if (!_options.scriptFile.empty()) {
        std::string text, why;
        if (!ReadRegularFile(_options.scriptFile, text, why)) {
            Log::Error("Cannot read the script " + _options.scriptFile + ": it " + why);
            _exitCode = ScriptRunner::BAD_SCRIPT;
            return false;
        }
        // The script is parsed before the data, the saves or the backend are touched, so a bad one
        // ends the run with nothing set up.
        script = automation::ParseScript(text);
        if (!script.Ok()) {
            Log::Error(script.error);
            _exitCode = ScriptRunner::BAD_SCRIPT;
            return false;
        }
    }

    App::SetDevelopment(_options.development);
    Assets::SetDataDir(Assets::LocateDataDir(_options.dataDir));
    // The filesystem calls that take an error code report through it instead of throwing, so an
    // unreadable path counts as absent data and does not end the start.
    std::error_code ec;
    const auto& data = Assets::DataDir();
    const bool noFolder = !std::filesystem::is_directory(data, ec);
    // Either Levels.json or Presets is enough to count as data; only a folder with neither is
    // reported.
    const bool noData =
        noFolder || (!std::filesystem::exists(data / "Levels.json", ec) && !std::filesystem::exists(data / "Presets", ec));
    if (noFolder)
        Log::Error("The data folder " + data.string() + " does not exist" +
                   (_options.dataDir.empty() ? " (no --data given, and none found beside the game)" : "") +
                   "; the game runs without its data");
    else if (noData)
        Log::Error("The data folder " + data.string() +
                   " holds none of the game's data (no Levels.json, no Presets/); the game runs without its data");
    // Said once here, rather than once for every file and every component that misses it.
    Assets::SetQuietAboutMissing(noData);
    if (!_options.levelsFile.empty()) Assets::SetOverride("Levels", _options.levelsFile);
    // The test asks whether a seed was given, not what it is, so 0 is a usable seed.
    if (_options.seed) Random::Seed(*_options.seed);
    else Random::SeedFromEntropy();
    if (_options.today) Clock::SetToday(_options.today);
    App::SetRequestedLanguage(_options.language);
    App::SetSystemLanguages(_options.systemLanguages.empty() ? App::EnvironmentLanguages() : _options.systemLanguages);

    // A backend with its own store takes precedence, and then saveDir is neither used nor created.
    if (auto store = _backend.OpenPreferenceStore()) {
        Prefs::Install(std::move(store));
    } else {
        std::filesystem::path saveDir =
            _options.saveDir.empty() ? DefaultSaveDir() : std::filesystem::path(_options.saveDir);
        std::error_code ec;
        std::filesystem::create_directories(saveDir, ec);
        // Creating a folder that already exists is no error, so the second test is there for a
        // path that is something other than a folder.
        if (ec || !std::filesystem::is_directory(saveDir, ec)) {
            // As with a folder that cannot be written: play on, only nothing is kept.
            Log::Error("Cannot create the save folder " + saveDir.string() + ": " +
                       (ec ? ec.message() : std::string("a file is in its place")) + "; playing on without saving");
            auto memory = std::make_unique<MemoryPreferenceStore>();
            memory->Tell(PreferenceStore::Notice::Kind::NoSaveFolder,
                         ec ? ec.message() : std::string("a file is in its place"));
            Prefs::Install(std::move(memory));
        } else {
            const auto file = saveDir / "preferences.json";
            // A FIFO there would hold the start forever; a folder could never be replaced. The
            // store never opens such a file (it reads the backup, if any, and saves nothing).
            if (const std::string problem = SpecialFileProblem(file); !problem.empty())
                Log::Error("The save file " + file.string() + " " + problem + "; playing on without saving");
            // Locked: a second copy of the game on this folder plays without saving.
            Prefs::Install(std::make_unique<FilePreferenceStore>(file, true));
        }
    }

    std::string error;
    if (!_backend.Open(error)) {
        Log::Error("Cannot start the " + std::string(_backend.Name()) + " backend: " + error);
        _exitCode = ScriptRunner::RUNTIME_FAILURE;
        return false;
    }

    _engine = std::make_unique<Engine>();
    Engine& engine = *_engine;
    // A headless run repeats exactly, so long jobs there are sliced by steps, not by the clock.
    if (_options.headless) engine.Service<WorkSlicePolicy>().steps = HEADLESS_WORK_STEPS;
    _backend.Attach(engine);
    // The hook captures this loop and reads _engine at each call. Both hold while frames run,
    // since the engine is a member and Finish releases it after the last frame.
    engine.SetRenderHook([this] { _backend.Present(*_engine); });
    std::string first = registerScenes();
    // Loaded at once rather than queued, so a scene that cannot be loaded ends the run here,
    // before any frame.
    if (!SceneManager::LoadSceneNow(first)) {
        _exitCode = ScriptRunner::RUNTIME_FAILURE;
        _engine.reset();
        return false;
    }

    _hasScript = !_options.scriptFile.empty();
    if (_hasScript)
        _runner = ScriptRunner::Launch(std::move(script), [this](const std::string& file, std::string& err) {
            return _backend.Screenshot(*_engine, file, err);
        });

    // Headless runs need an end: the script's, the frame budget, or one second of frames.
    _budget = _options.frames ? *_options.frames : (_options.headless && !_hasScript ? 60 : -1);
    _frame = 0;
    _over = false;
    return true;
}

bool GameLoop::Frame() {
    if (_over || !_engine) return false;
    // The assignment yields true, so the return both marks the run as over and answers false. A
    // negative budget means no limit. With a budget of 3, frames run at _frame 0, 1 and 2, and the
    // fourth call ends the run before it polls.
    if (_budget >= 0 && _frame >= _budget) return !(_over = true);
    ++_frame;
    // A quit requested during a Step is seen here on the next call, before another Step begins.
    if (!_backend.PollEvents(*_engine) || _engine->QuitRequested()) return !(_over = true);
    _engine->Step(_backend.NextFrameDelta());
    // Checked before the script's result, so a failed game reports RUNTIME_FAILURE even if the
    // script finished in the same frame.
    if (_engine->Failed()) {
        _exitCode = ScriptRunner::RUNTIME_FAILURE;
        return !(_over = true);
    }
    if (_runner && _runner->Finished()) {
        _exitCode = _runner->ExitCode();
        // A finished script ends a headless run, or one without a frame budget. A windowed run
        // with a budget keeps its code and goes on until the budget is spent.
        if (_options.headless || !_options.frames) return !(_over = true);
    }
    // A headless run keeps its fixed step, so it repeats exactly.
    double idle = _options.headless || _backend.PictureChanged() ? 0 : _engine->IdleSeconds();
    // One busy frame sets the count back to 0, so the loop sleeps only after QUIET_FRAMES idle
    // frames in a row. Until then it keeps stepping even though IdleSeconds allows a wait.
    _quietFrames = idle > 0 ? _quietFrames + 1 : 0;
    _idleSeconds = _quietFrames >= QUIET_FRAMES ? idle : 0;
    if (_idleSeconds > 0) _backend.WaitForEvents(_idleSeconds);
    return true;
}

int GameLoop::Finish() {
    _over = true;
    if (!_engine) return _exitCode;
    // A run cut short by the budget or a quit still takes the script's code. The max keeps the
    // higher of the two, so a later success cannot hide an earlier failure.
    if (_runner && !_runner->Finished()) _exitCode = std::max(_exitCode, _runner->ExitCode());
    // Catches a failure raised outside Step, such as during the first scene load, which ends the
    // run through the quit flag without passing the check in Frame.
    if (_engine->Failed()) _exitCode = std::max(_exitCode, ScriptRunner::RUNTIME_FAILURE);
    // Taken while the engine still exists, since the backend draws from it.
    if (!_options.screenshotFile.empty()) {
        std::string error;
        if (!_backend.Screenshot(*_engine, _options.screenshotFile, error)) {
            Log::Error("screenshot " + _options.screenshotFile + " failed: " + error);
            _exitCode = std::max(_exitCode, ScriptRunner::RUNTIME_FAILURE);
        }
    }
    // The reference to the runner is dropped before the engine goes.
    _runner.Reset();
    _engine.reset();
    return _exitCode;
}

} // namespace platform
