#pragma once
// Runs a parsed automation script on the live game, one command after the
// other, each taking real frames: taps press in one frame and release in the
// next, drags move every frame. It lives on an object kept across scene loads.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/automation/Script.h"

namespace platform::automation {

class ScriptRunner : public Component {
public:
    // Exit statuses of a run.
    static constexpr int OK = 0;
    static constexpr int RUNTIME_FAILURE = 1;
    static constexpr int BAD_SCRIPT = 2;

    using ScreenshotHandler = std::function<bool(const std::string& file, std::string& error)>;

    // Creates the runner's object and starts the script.
    static ScriptRunner* Launch(ParsedScript script, ScreenshotHandler screenshot);

    bool Finished() const { return _finished; }
    int ExitCode() const { return _exitCode; }

protected:
    void Start() override;

private:
    Routine Run();
    bool Resolve(const ScriptCommand& command, const ScriptPoint& point, Vector2& out, bool& skip);
    void Fail(const ScriptCommand& command, const std::string& message, int code);

    ParsedScript _script;
    ScreenshotHandler _screenshot;
    bool _finished = false;
    int _exitCode = OK;
};

} // namespace platform::automation
