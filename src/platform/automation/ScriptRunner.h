#pragma once
// Runs a parsed automation script on the live game, one command after the
// other, each taking real frames: taps press in one frame and release in the
// next, drags move every frame. It lives on an object kept across scene loads.
//
// A runner can also be kept open (the page's automation): commands queued
// while the game runs are carried out in order, each reporting its outcome,
// and one that fails does not end the runner.
#include <cstdint>
#include <deque>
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

    // What became of one queued command: `error` is empty when it succeeded;
    // `output` is the dump's JSON text for a dump command.
    struct Outcome {
        std::uint64_t tag = 0;
        std::string error;
        std::string output;
    };
    using OutcomeHandler = std::function<void(const Outcome&)>;

    // Creates the runner's object and starts the script.
    static ScriptRunner* Launch(ParsedScript script, ScreenshotHandler screenshot);
    // A runner with no script that waits for queued commands.
    static ScriptRunner* LaunchOpen(ScreenshotHandler screenshot, OutcomeHandler outcomes);

    // Adds a command to an open runner; `tag` comes back in its outcome.
    void Queue(ScriptCommand command, std::uint64_t tag);
    // A command is being carried out or waits its turn.
    bool Busy() const { return _running || !_queue.empty(); }

    bool Finished() const { return _finished; }
    int ExitCode() const { return _exitCode; }

protected:
    void Start() override;

private:
    struct Queued {
        ScriptCommand command;
        std::uint64_t tag = 0;
    };
    Routine Run();
    // Carries out one command; `stop` is set where a script ends early.
    Routine RunCommand(const ScriptCommand& command, bool& stop);
    bool Resolve(const ScriptCommand& command, const ScriptPoint& point, Vector2& out, bool& skip);
    void Fail(const ScriptCommand& command, const std::string& message, int code);

    std::deque<Queued> _queue;
    bool _open = false;
    bool _running = false;
    ScreenshotHandler _screenshot;
    OutcomeHandler _outcomes;
    std::string _error;  // of the command being carried out
    std::string _output;
    bool _finished = false;
    int _exitCode = OK;
};

} // namespace platform::automation
