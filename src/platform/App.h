#pragma once
// Application flags the game asks the engine about: development mode (the
// authoring environment: `--dev`), the platform it runs on, and where the
// game's files live.
#include <string>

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
};

} // namespace platform
