/*
 * Holds the run's flags in file-local variables that last for the process; the platform starts
 * from the build target, so IsAndroid answers true only after SetPlatform chose Android.
 */
#include "platform/App.h"

namespace platform {

namespace {
bool development = false;
#if defined(__EMSCRIPTEN__)
RuntimePlatform platform = RuntimePlatform::Web;
#else
RuntimePlatform platform = RuntimePlatform::Desktop;
#endif
} // namespace

bool App::IsDevelopment() { return development; }
void App::SetDevelopment(bool value) { development = value; }
RuntimePlatform App::Platform() { return platform; }
void App::SetPlatform(RuntimePlatform value) { platform = value; }

const std::string& App::Version() {
    static const std::string version = "0.1.0";
    return version;
}

} // namespace platform
