// The game's entry point: parses the command line, picks a backend and runs.
#include <iostream>

#include "app/Options.h"
#include "platform/App.h"
#include "platform/GameLoop.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "presets/PresetServer.h"
#include "scenes/GameScenes.h"

#if SUMWEAVE_HAS_SDL
#include "platform/sdl/SdlBackend.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParsedOptions options = app::ParseOptions(args);
    if (!options.error.empty()) {
        std::cerr << "sumweave: " << options.error << "\n" << app::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << app::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << "sumweave " << platform::App::Version() << "\n";
        return 0;
    }
    // The terminal shows warnings and errors; the plain diagnostic lines only when asked for.
    platform::Log::SetEchoLevel(platform::ConsoleLogLevel(options.run));
    // While authoring, preset handles read through so edited tables show at once.
    Tovak::Presets::PresetServer::SetCacheByDefault(!options.run.development);
#if SUMWEAVE_HAS_SDL
    if (!options.run.headless) {
        using Renderer = platform::SdlBackend::Renderer;
        Renderer renderer = options.renderer == "hardware" ? Renderer::Hardware
                            : options.renderer == "software" ? Renderer::Software
                                                             : Renderer::Auto;
        platform::SdlBackend backend(options.run.windowWidth, options.run.windowHeight, renderer);
        return platform::GameLoop::Run(options.run, backend, scenes::RegisterGameScenes);
    }
    platform::HeadlessBackend backend;
    platform::SdlBackend::LendOffscreenScreenshots(backend);
#else
    if (!options.run.headless) std::cerr << "sumweave: built without the desktop backend; running headless\n";
    options.run.headless = true;
    platform::HeadlessBackend backend;
#endif
    return platform::GameLoop::Run(options.run, backend, scenes::RegisterGameScenes);
}
