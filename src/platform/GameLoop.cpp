#include "platform/GameLoop.h"

#include <fstream>
#include <sstream>

#include "platform/App.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/automation/ScriptRunner.h"

namespace platform {

using automation::ScriptRunner;

int GameLoop::Run(const RunOptions& options, Backend& backend, const SceneSetup& registerScenes) {
    automation::ParsedScript script;
    if (!options.scriptFile.empty()) {
        std::ifstream in(options.scriptFile);
        if (!in) {
            Log::Error("Cannot read the script " + options.scriptFile);
            return ScriptRunner::BAD_SCRIPT;
        }
        std::stringstream text;
        text << in.rdbuf();
        script = automation::ParseScript(text.str());
        if (!script.Ok()) {
            Log::Error(script.error);
            return ScriptRunner::BAD_SCRIPT;
        }
    }

    App::SetDevelopment(options.development);
    if (!options.dataDir.empty()) Assets::SetDataDir(options.dataDir);
    if (!options.levelsFile.empty()) Assets::SetOverride("Levels", options.levelsFile);
    if (options.seed) Random::Seed(*options.seed);
    else Random::SeedFromEntropy();

    std::filesystem::path saveDir = options.saveDir.empty() ? DefaultSaveDir() : std::filesystem::path(options.saveDir);
    std::error_code ec;
    std::filesystem::create_directories(saveDir, ec);
    if (ec) {
        Log::Error("Cannot create the save folder " + saveDir.string() + ": " + ec.message());
        return ScriptRunner::RUNTIME_FAILURE;
    }
    Prefs::Install(std::make_unique<FilePreferenceStore>(saveDir / "preferences.json"));

    std::string error;
    if (!backend.Open(error)) {
        Log::Error("Cannot start the " + std::string(backend.Name()) + " backend: " + error);
        return ScriptRunner::RUNTIME_FAILURE;
    }

    int exitCode = ScriptRunner::OK;
    {
        Engine engine;
        backend.Attach(engine);
        engine.SetRenderHook([&] { backend.Present(engine); });
        std::string first = registerScenes();
        if (!SceneManager::LoadSceneNow(first)) return ScriptRunner::RUNTIME_FAILURE;

        ScriptRunner* runner = nullptr;
        if (!options.scriptFile.empty())
            runner = ScriptRunner::Launch(std::move(script), [&](const std::string& file, std::string& err) {
                return backend.Screenshot(engine, file, err);
            });
        Ref<ScriptRunner> runnerRef(runner);

        // Headless runs need an end: the script's, the frame budget, or one second of frames.
        long budget = options.frames ? *options.frames : (options.headless && !runner ? 60 : -1);
        for (long frame = 0; budget < 0 || frame < budget; ++frame) {
            if (!backend.PollEvents(engine) || engine.QuitRequested()) break;
            engine.Step(backend.NextFrameDelta());
            if (runnerRef && runnerRef->Finished()) {
                exitCode = runnerRef->ExitCode();
                if (options.headless || !options.frames) break;
            }
        }
        if (runnerRef && !runnerRef->Finished()) exitCode = std::max(exitCode, runnerRef->ExitCode());
        if (!options.screenshotFile.empty()) {
            if (!backend.Screenshot(engine, options.screenshotFile, error)) {
                Log::Error("screenshot " + options.screenshotFile + " failed: " + error);
                exitCode = std::max(exitCode, ScriptRunner::RUNTIME_FAILURE);
            }
        }
    }
    return exitCode;
}

} // namespace platform
