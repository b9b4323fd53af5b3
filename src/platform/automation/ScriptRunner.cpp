/*
 * Plays parsed commands on the live game from a coroutine, so that one command can spread over
 * several frames. Run takes commands from the front of the queue and awaits RunCommand, which
 * turns each into queued input, a wait, a file or a change of day. Fail notes the error of the
 * current command and raises the exit code, and Run then reports the outcome if a handler is set.
 * A runner made by Launch finishes when its queue is empty or a command sets `stop`; one made by
 * LaunchOpen waits for more.
 */
#include "platform/automation/ScriptRunner.h"

#include "platform/Clock.h"

#include <map>

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/automation/Dump.h"
#include "platform/automation/Targets.h"

namespace platform::automation {

namespace {
// Names must match exactly, including case, and several may mean one key, such as "Enter" and
// "Return". `key` is left unset for an unknown name, so it may be read only after true.
bool KeyFromName(const std::string& name, Key& key) {
    static const std::map<std::string, Key> keys{
        {"LeftControl", Key::LeftControl}, {"Control", Key::LeftControl}, {"Backspace", Key::Backspace},
        {"Delete", Key::Delete},           {"Enter", Key::Enter},         {"Return", Key::Enter},
        {"Escape", Key::Escape},           {"Tab", Key::Tab},             {"Left", Key::Left},
        {"Right", Key::Right},             {"Up", Key::Up},               {"Down", Key::Down},
        {"Home", Key::Home},               {"End", Key::End},             {"SelectAll", Key::SelectAll},
        {"Space", Key::Space},             {"Undo", Key::Undo},           {"BackTab", Key::BackTab},
        {"ShiftTab", Key::BackTab},        {"Help", Key::Help},           {"F1", Key::Help}};
    auto it = keys.find(name);
    if (it == keys.end()) return false;
    key = it->second;
    return true;
}
} // namespace

ScriptRunner* ScriptRunner::Launch(ParsedScript script, ScreenshotHandler screenshot) {
    auto* go = GameObject::Create("Automation");
    go->KeepAcrossSceneLoads();
    auto* runner = go->AddComponent<ScriptRunner>();
    // The queue must be filled before Run first looks at it, since a closed runner with an empty
    // queue finishes at once. Script commands share tag 0, as Launch sets no outcome handler.
    for (auto& command : script.commands) runner->_queue.push_back({std::move(command), 0});
    runner->_screenshot = std::move(screenshot);
    return runner;
}

ScriptRunner* ScriptRunner::LaunchOpen(ScreenshotHandler screenshot, OutcomeHandler outcomes) {
    ScriptRunner* runner = Launch(ParsedScript{}, std::move(screenshot));
    // Has to be set before Run starts, for the same reason: the queue is still empty here.
    runner->_open = true;
    runner->_outcomes = std::move(outcomes);
    return runner;
}

// Only appends; Run picks the command up in its turn. Once a closed runner has finished nothing
// empties the queue, and Busy would stay true.
void ScriptRunner::Queue(ScriptCommand command, std::uint64_t tag) { _queue.push_back({std::move(command), tag}); }

void ScriptRunner::Start() { StartRoutine(Run()); }

// Keeps the first message of a command, while the exit code only rises over the whole run: after
// BAD_SCRIPT (2) a RUNTIME_FAILURE (1) leaves it at 2.
void ScriptRunner::Fail(const ScriptCommand& command, const std::string& message, int code) {
    Log::Error("line " + std::to_string(command.line) + ": " + message);
    if (_error.empty()) _error = message;
    if (code > _exitCode) _exitCode = code;
}

// On false, `skip` tells the two cases apart: true for an optional target that is absent, false
// when Fail has recorded an error. Callers therefore set `stop` to `!skip`.
bool ScriptRunner::Resolve(const ScriptCommand& command, const ScriptPoint& point, Vector2& out, bool& skip) {
    skip = false;
    if (point.pixel) {
        out = *point.pixel;
        return true;
    }
    // Looked up when the command runs, so a target may be created by the effects of earlier
    // commands.
    if (auto p = Targets::Resolve(point.targetKind, point.targetArgs)) {
        out = *p;
        return true;
    }
    if (command.optional) {
        skip = true;
        return false;
    }
    Fail(command, "no such target " + point.Describe(), BAD_SCRIPT);
    return false;
}

Routine ScriptRunner::Run() {
    for (;;) {
        if (_queue.empty()) {
            if (!_open) break;
            // The page's call that queues a line wakes the page too.
            co_await WaitUntil::Outside([this] { return !_queue.empty(); });
        }
        // Moved into this coroutine before the pop, because RunCommand keeps a reference to the
        // command across frames.
        Queued next = std::move(_queue.front());
        _queue.pop_front();
        // The command has left the queue by now, so this flag is what keeps Busy true while it
        // runs.
        _running = true;
        _error.clear();
        _output.clear();
        bool stop = false;
        try {
            co_await RunCommand(next.command, stop);
        } catch (const std::exception& e) {
            // An exception counts as a runtime failure of this command; an open runner still goes
            // on to the next one.
            Fail(next.command, e.what(), RUNTIME_FAILURE);
            stop = true;
        }
        _running = false;
        // Called after `_running` is cleared, so a handler that asks Busy learns only whether more
        // commands wait.
        if (_outcomes) _outcomes(Outcome{next.tag, _error, _output});
        // A script ends at its first failure or quit; an open runner takes the next command.
        if (stop && !_open) break;
    }
    // An open runner never gets here, as both ways out of the loop require `_open` to be false.
    _finished = true;
}

Routine ScriptRunner::RunCommand(const ScriptCommand& cmd, bool& stop) {
    Input& input = Engine::Current().GetInput();
    const std::string& verb = cmd.verb;
    if (verb == "frames") {
        for (int i = 0; i < cmd.count; ++i) co_await NextFrame();
    } else if (verb == "wait") {
        co_await WaitSeconds(cmd.seconds);
    } else if (verb == "tap" || verb == "press" || verb == "move") {
        Vector2 p;
        bool skip;
        if (!Resolve(cmd, cmd.points[0], p, skip)) {
            // A skipped optional command leaves `stop` false, records no error and uses no frame.
            stop = !skip;
            co_return;
        }
        if (verb == "move") {
            input.QueuePointerMove(p);
        } else {
            input.QueuePointerDown(p);
            if (verb == "tap") {
                co_await NextFrame();
                input.QueuePointerUp(p);
            }
        }
        // Gives the game a frame to act on the input before the next command. A tap thus takes two
        // frames, a press or a move one.
        co_await NextFrame();
    } else if (verb == "wheel") {
        // The wheel over the point: the pointer moves there first, as a mouse would.
        Vector2 p;
        bool skip;
        if (!Resolve(cmd, cmd.points[0], p, skip)) {
            stop = !skip;
            co_return;
        }
        input.QueuePointerMove(p);
        input.QueueWheel(static_cast<float>(cmd.amount));
        co_await NextFrame();
    } else if (verb == "release") {
        // Lets go where the pointer is now, so press, move and release on separate lines make up a
        // drag.
        input.QueuePointerUp(input.PointerPosition());
        co_await NextFrame();
    } else if (verb == "drag") {
        Vector2 from, to;
        bool skip;
        // Both ends are found before the press, so a missing end cannot leave the pointer held
        // down. They are fixed from then on, even if a target moves during the drag.
        if (!Resolve(cmd, cmd.points[0], from, skip) || !Resolve(cmd, cmd.points[1], to, skip)) {
            stop = !skip;
            co_return;
        }
        input.QueuePointerDown(from);
        co_await NextFrame();
        double elapsed = 0;
        while (elapsed < cmd.seconds) {
            elapsed += Engine::Current().UnscaledDeltaTime();
            // Progress follows unscaled time and is capped at 1. With 0.1 seconds and frames of
            // 0.04, t goes 0.4, 0.8, then 1 instead of 1.2.
            float t = cmd.seconds > 0 ? static_cast<float>(std::min(1.0, elapsed / cmd.seconds)) : 1.0f;
            input.QueuePointerMove(Vector2::Lerp(from, to, t));
            co_await NextFrame();
        }
        // Puts the pointer exactly on the end a frame before the release. For a duration of 0 the
        // loop is skipped and this is the only move.
        input.QueuePointerMove(to);
        co_await NextFrame();
        input.QueuePointerUp(to);
        co_await NextFrame();
    } else if (verb == "key") {
        Key key;
        if (!KeyFromName(cmd.text, key)) {
            Fail(cmd, "unknown key '" + cmd.text + "'", BAD_SCRIPT);
            stop = true;
            co_return;
        }
        input.QueueKeyDown(key);
        co_await NextFrame();
        input.QueueKeyUp(key);
        co_await NextFrame();
    } else if (verb == "text") {
        // Selecting everything ahead of the text lets the typed words replace what a field holds
        // instead of adding to it.
        input.QueueKeyDown(Key::SelectAll);
        input.QueueKeyUp(Key::SelectAll);
        input.QueueText(cmd.text);
        co_await NextFrame();
    } else if (verb == "screenshot") {
        // Drawn after this frame's updates, so the picture shows the current state.
        co_await EndOfFrame();
        std::string error;
        // An empty handler must not be called, as std::function would throw. `error` is then still
        // empty, which selects the message about the backend.
        if (!_screenshot || !_screenshot(cmd.text, error))
            Fail(cmd, "screenshot " + cmd.text + " failed: " + (error.empty() ? "screenshots need the desktop backend" : error),
                 RUNTIME_FAILURE);
    } else if (verb == "dump") {
        std::string error;
        // Stored before the file is written, so the outcome carries the JSON even when the write
        // fails.
        _output = Dump::Build().dump(2) + "\n";
        if (!WriteFileAtomically(cmd.text, _output, &error, Durable::No)) Fail(cmd, "dump " + cmd.text + " failed: " + error, RUNTIME_FAILURE);
    } else if (verb == "date") {
        // The game's day from now on, as if the clock had moved there.
        Clock::SetToday(Clock::Parse(cmd.text));
        co_await NextFrame();
    } else if (verb == "quit") {
        // Ends a script with its exit code unchanged; an open runner ignores `stop` and carries
        // on.
        stop = true;
    }
}

} // namespace platform::automation
