/*
 * Keeps the run's settings as file-local state shared by the static getters and setters; the
 * platform starts from the build target until SetPlatform replaces it. EnvironmentLanguages stores
 * nothing: its caller passes the list on to SetSystemLanguages.
 */
#include "platform/App.h"

#include <cstdlib>

namespace platform {

namespace {
bool development = false;
#if defined(__EMSCRIPTEN__)
RuntimePlatform platform = RuntimePlatform::Web;
#else
RuntimePlatform platform = RuntimePlatform::Desktop;
#endif
std::string requestedLanguage;
std::vector<std::string> systemLanguages;
} // namespace

bool App::IsDevelopment() { return development; }
void App::SetDevelopment(bool value) { development = value; }
RuntimePlatform App::Platform() { return platform; }
void App::SetPlatform(RuntimePlatform value) { platform = value; }

const std::string& App::Version() {
    static const std::string version = "0.1.0";
    return version;
}

const std::string& App::RequestedLanguage() { return requestedLanguage; }
void App::SetRequestedLanguage(std::string code) { requestedLanguage = std::move(code); }
const std::vector<std::string>& App::SystemLanguages() { return systemLanguages; }
void App::SetSystemLanguages(std::vector<std::string> languages) { systemLanguages = std::move(languages); }

std::vector<std::string> App::EnvironmentLanguages() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to "" counts as unset, so the next one is tried.
        if (!value || !*value) continue;
        std::string locale(value);
        // "de_DE.UTF-8@euro": the language and region only.
        locale = locale.substr(0, locale.find_first_of(".@"));
        // Compared after the cut, so "C.UTF-8" matches too. It returns instead of continuing:
        // LC_ALL=C hides a LANG of "de_DE".
        if (locale.empty() || locale == "C" || locale == "POSIX") return {};
        return {locale};
    }
    return {};
}

} // namespace platform
