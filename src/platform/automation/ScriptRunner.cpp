#include "platform/automation/ScriptRunner.h"

#include <map>

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/automation/Dump.h"
#include "platform/automation/Targets.h"

namespace platform::automation {

namespace {
bool KeyFromName(const std::string& name, Key& key) {
    static const std::map<std::string, Key> keys{
        {"LeftControl", Key::LeftControl}, {"Control", Key::LeftControl}, {"Backspace", Key::Backspace},
        {"Delete", Key::Delete},           {"Enter", Key::Enter},         {"Return", Key::Enter},
        {"Escape", Key::Escape},           {"Tab", Key::Tab},             {"Left", Key::Left},
        {"Right", Key::Right},             {"Up", Key::Up},               {"Down", Key::Down},
        {"Home", Key::Home},               {"End", Key::End},             {"SelectAll", Key::SelectAll}};
    auto it = keys.find(name);
    if (it == keys.end()) return false;
    key = it->second;
    return true;
}
} // namespace

ScriptRunner* ScriptRunner::Launch(ParsedScript script, ScreenshotHandler screenshot) {
    auto* go = GameObject::Create("Automation");
    go->DontDestroyOnLoad();
    auto* runner = go->AddComponent<ScriptRunner>();
    runner->_script = std::move(script);
    runner->_screenshot = std::move(screenshot);
    return runner;
}

void ScriptRunner::Start() { StartRoutine(Run()); }

void ScriptRunner::Fail(const ScriptCommand& command, const std::string& message, int code) {
    Log::Error("line " + std::to_string(command.line) + ": " + message);
    if (code > _exitCode) _exitCode = code;
}

bool ScriptRunner::Resolve(const ScriptCommand& command, const ScriptPoint& point, Vector2& out, bool& skip) {
    skip = false;
    if (point.pixel) {
        out = *point.pixel;
        return true;
    }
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
    Input& input = Engine::Current().GetInput();
    for (const ScriptCommand& cmd : _script.commands) {
        const std::string& verb = cmd.verb;
        if (verb == "frames") {
            for (int i = 0; i < cmd.count; ++i) co_await NextFrame();
        } else if (verb == "wait") {
            co_await WaitSeconds(cmd.seconds);
        } else if (verb == "tap" || verb == "press" || verb == "move") {
            Vector2 p;
            bool skip;
            if (!Resolve(cmd, cmd.points[0], p, skip)) {
                if (skip) continue;
                break;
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
            co_await NextFrame();
        } else if (verb == "release") {
            input.QueuePointerUp(input.PointerPosition());
            co_await NextFrame();
        } else if (verb == "drag") {
            Vector2 from, to;
            bool skip;
            if (!Resolve(cmd, cmd.points[0], from, skip) || !Resolve(cmd, cmd.points[1], to, skip)) {
                if (skip) continue;
                break;
            }
            input.QueuePointerDown(from);
            co_await NextFrame();
            double elapsed = 0;
            while (elapsed < cmd.seconds) {
                elapsed += Engine::Current().UnscaledDeltaTime();
                float t = cmd.seconds > 0 ? static_cast<float>(std::min(1.0, elapsed / cmd.seconds)) : 1.0f;
                input.QueuePointerMove(Vector2::Lerp(from, to, t));
                co_await NextFrame();
            }
            input.QueuePointerMove(to);
            co_await NextFrame();
            input.QueuePointerUp(to);
            co_await NextFrame();
        } else if (verb == "key") {
            Key key;
            if (!KeyFromName(cmd.text, key)) {
                Fail(cmd, "unknown key '" + cmd.text + "'", BAD_SCRIPT);
                break;
            }
            input.QueueKeyDown(key);
            co_await NextFrame();
            input.QueueKeyUp(key);
            co_await NextFrame();
        } else if (verb == "text") {
            input.QueueKeyDown(Key::SelectAll);
            input.QueueKeyUp(Key::SelectAll);
            input.QueueText(cmd.text);
            co_await NextFrame();
        } else if (verb == "screenshot") {
            // Drawn after this frame's updates, so the picture shows the current state.
            co_await EndOfFrame();
            std::string error;
            if (!_screenshot || !_screenshot(cmd.text, error))
                Fail(cmd, "screenshot " + cmd.text + " failed: " + (error.empty() ? "screenshots need the desktop backend" : error),
                     RUNTIME_FAILURE);
        } else if (verb == "dump") {
            std::string error;
            if (!WriteFileAtomically(cmd.text, Dump::Build().dump(2) + "\n", &error))
                Fail(cmd, "dump " + cmd.text + " failed: " + error, RUNTIME_FAILURE);
        } else if (verb == "quit") {
            break;
        }
    }
    _finished = true;
}

} // namespace platform::automation
