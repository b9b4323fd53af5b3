#pragma once
// Application flags the game asks the engine about: development mode (the
// authoring environment: `--dev`), the platform it runs on, where the
// game's files live, and the languages asked for.
#include <string>
#include <vector>

namespace platform {

enum class RuntimePlatform { Desktop, Android, Web };

class App {
public:
    static bool IsDevelopment();
    static void SetDevelopment(bool development);
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool IsAndroid() { return Platform() == RuntimePlatform::Android; }
    static const std::string& Version();

    // The language a run was asked for (`--lang`, the page's `?lang=`), empty
    // when none, and the languages the system prefers, most preferred first
    // (the locale on the desktop, the browser's list in the page). The game's
    // language module picks from these; the engine only carries them.
    static const std::string& RequestedLanguage();
    static void SetRequestedLanguage(std::string code);
    static const std::vector<std::string>& SystemLanguages();
    static void SetSystemLanguages(std::vector<std::string> languages);
    // The locale of the POSIX environment as a language list: the first set
    // of LC_ALL, LC_MESSAGES and LANG decides ("de_DE.UTF-8" gives "de_DE";
    // "C" and "POSIX" give none).
    static std::vector<std::string> EnvironmentLanguages();
};

} // namespace platform
