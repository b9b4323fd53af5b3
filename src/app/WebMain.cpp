// The game's entry point in the browser. The page calls back once per
// animation frame; the game starts in the first callback after the packaged
// fonts and sprites are decoded, then steps one frame a callback. While the
// game has nothing to do (GameLoop::IdleSeconds) the page asks for no frames
// until an event comes or the game's next timer is due. The page
// address may carry options: ?seed=N (a fixed random seed, as --seed) and
// ?dev=1 (development mode, as --dev), ?lang=CODE (the language, as --lang);
// without it the browser's own list of languages (navigator.languages) is
// what the game picks from.
//
// The automation interface of the page (window.sumweave, in
// platform/web/page/automation.js) comes here: dump() builds the same JSON as
// the desktop build's dump command, and run(line) queues one script line on an
// open script runner whose outcome resolves the page's promise.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/Clock.h"
#include "platform/GameLoop.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/automation/Dump.h"
#include "platform/automation/Script.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/web/WebBackend.h"
#include "platform/web/WebFonts.h"
#include "platform/web/WebPreferenceStore.h"
#include "presets/PresetServer.h"
#include "scenes/GameScenes.h"

using platform::automation::ScriptRunner;

// clang-format off
// The browser's languages, most preferred first, one a line.
EM_JS(char*, sw_languages, (), {
    var list = navigator.languages && navigator.languages.length ? navigator.languages
             : (navigator.language ? [navigator.language] : []);
    var text = Array.prototype.join.call(list, "\n");
    var n = lengthBytesUTF8(text) + 1;
    var p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
});

EM_JS(char*, sw_query, (), {
    var q = window.location.search || "";
    var n = lengthBytesUTF8(q) + 1;
    var p = _malloc(n);
    stringToUTF8(q, p, n);
    return p;
});
EM_JS(void, sw_prepare, (), { SumweaveWeb.prepare(); });
EM_JS(int, sw_ready, (), { return SumweaveWeb.ready ? 1 : 0; });
EM_JS(void, sw_started, (int running), { SumweaveWeb.started = running !== 0; });
EM_JS(void, sw_sleep, (double ms), { SumweaveWeb.sleep(ms); });
EM_JS(void, sw_ended, (int code), {
    var status = document.getElementById('status');
    if (status) { status.style.display = 'block'; status.textContent = 'The game has ended (' + code + ').'; }
});
// The log's lines in the console at their own level, worded as the desktop build writes them.
EM_JS(void, sw_console, (int level, const char* text), {
    var line = UTF8ToString(text);
    if (level === 2) console.error("error: " + line);
    else if (level === 1) console.warn("warning: " + line);
    else console.log(line);
});
EM_JS(void, sw_outcome, (double tag, const char* error, const char* output), {
    SumweaveWeb.outcome(tag, UTF8ToString(error), UTF8ToString(output));
});
// clang-format on

namespace {

struct Page {
    platform::WebBackend backend;
    std::unique_ptr<platform::GameLoop> loop;
    platform::Ref<ScriptRunner> runner;
    bool started = false;
    bool over = false;
};
Page* g_page = nullptr;

// The value of `name` in a query string "?a=1&b=2" (empty when absent).
std::string QueryValue(const std::string& query, const std::string& name) {
    std::size_t i = 0;
    while (i < query.size()) {
        if (query[i] == '?' || query[i] == '&') {
            ++i;
            continue;
        }
        std::size_t end = query.find('&', i);
        if (end == std::string::npos) end = query.size();
        std::string pair = query.substr(i, end - i);
        std::size_t eq = pair.find('=');
        if (pair.substr(0, eq) == name) return eq == std::string::npos ? "1" : pair.substr(eq + 1);
        i = end;
    }
    return {};
}

platform::RunOptions OptionsFromPage() {
    platform::RunOptions options;
    char* raw = sw_query();
    std::string query(raw);
    std::free(raw);
    std::string seed = QueryValue(query, "seed");
    if (!seed.empty()) {
        char* end = nullptr;
        unsigned long v = std::strtoul(seed.c_str(), &end, 10);
        if (end && *end == '\0') options.seed = static_cast<unsigned>(v);
        else platform::Log::Warning("seed '" + seed + "' is not a number; ignored");
    }
    std::string date = QueryValue(query, "date");
    if (!date.empty()) {
        options.today = platform::Clock::Parse(date);
        if (!options.today) platform::Log::Warning("date '" + date + "' is not a day as YYYY-MM-DD; ignored");
    }
    options.language = QueryValue(query, "lang");
    char* languages = sw_languages();
    std::string list(languages);
    std::free(languages);
    for (std::size_t at = 0; at < list.size();) {
        std::size_t end = list.find('\n', at);
        if (end == std::string::npos) end = list.size();
        if (end > at) options.systemLanguages.push_back(list.substr(at, end - at));
        at = end + 1;
    }
    std::string dev = QueryValue(query, "dev");
    options.development = !dev.empty() && dev != "0";
    std::string verbose = QueryValue(query, "verbose");
    options.verbose = !verbose.empty() && verbose != "0";
    return options;
}

void Frame() {
    Page& page = *g_page;
    if (page.over) return;
    if (!page.started) {
        if (!sw_ready()) return;
        page.started = true;
        if (!page.loop->Start(scenes::RegisterGameScenes)) {
            page.over = true;
            sw_ended(page.loop->ExitCode());
            emscripten_cancel_main_loop();
            return;
        }
        page.runner = ScriptRunner::LaunchOpen(
            [](const std::string& file, std::string& error) {
                return g_page->backend.Screenshot(*g_page->loop->GetEngine(), file, error);
            },
            [](const ScriptRunner::Outcome& outcome) {
                sw_outcome(static_cast<double>(outcome.tag), outcome.error.c_str(), outcome.output.c_str());
            });
        sw_started(1);
    }
    if (!page.loop->Frame()) {
        page.over = true;
        sw_started(0);
        int code = page.loop->Finish();
        sw_ended(code);
        emscripten_cancel_main_loop();
        return;
    }
    // Nothing to do: no animation frames until an event comes or a timer is due.
    if (double idle = page.loop->IdleSeconds(); idle > 0) sw_sleep(idle * 1000.0);
}

} // namespace

extern "C" {
// The state dump as JSON text ("null" before the game runs).
EMSCRIPTEN_KEEPALIVE const char* sumweave_dump() {
    static std::string text;
    text = "null";
    if (g_page && g_page->started && !g_page->over && g_page->loop->GetEngine()) {
        try {
            text = platform::automation::Dump::Build().dump();
        } catch (const std::exception& e) {
            platform::Log::Error(std::string("dump failed: ") + e.what());
        }
    }
    return text.c_str();
}

// The page is being left: the save is written once more (every change was written already;
// this catches one that local storage refused at the time).
EMSCRIPTEN_KEEPALIVE void sumweave_save() {
    if (auto* store = dynamic_cast<platform::WebPreferenceStore*>(&platform::Prefs::Store())) store->Write();
}

// Queues one script line; "" once queued (its outcome comes later), else why it was not.
EMSCRIPTEN_KEEPALIVE const char* sumweave_run(const char* line, double tag) {
    static std::string error;
    error.clear();
    if (!g_page || !g_page->started || g_page->over || !g_page->runner) {
        error = "the game is not running";
        return error.c_str();
    }
    std::string text = line ? line : "";
    // In the page a dump needs no file: the outcome carries it.
    if (text.find_first_not_of(" \t") != std::string::npos &&
        text.substr(text.find_first_not_of(" \t")) == "dump")
        text = "dump /tmp/sumweave-dump.json";
    auto script = platform::automation::ParseScript(text);
    if (!script.Ok()) {
        error = script.error;
        return error.c_str();
    }
    if (script.commands.size() != 1) {
        if (script.commands.empty()) {
            sw_outcome(tag, "", ""); // a blank line or a comment: nothing to do
            return error.c_str();
        }
        error = "one command a line";
        return error.c_str();
    }
    g_page->runner->Queue(std::move(script.commands.front()), static_cast<std::uint64_t>(tag));
    return error.c_str();
}
}

namespace {
// What the console shows: warnings and errors until the page's options say more.
platform::LogLevel g_consoleLevel = platform::LogLevel::Warning;
} // namespace

int main() {
    platform::Log::AddSink([](const platform::LogLine& line) {
        if (line.level < g_consoleLevel) return;
        int level = line.level == platform::LogLevel::Error ? 2 : line.level == platform::LogLevel::Warning ? 1 : 0;
        sw_console(level, line.text.c_str());
    });
    platform::Log::SetEchoToStderr(false);
    g_page = new Page();
    platform::RunOptions options = OptionsFromPage();
    g_consoleLevel = platform::ConsoleLogLevel(options);
    Tovak::Presets::PresetServer::SetCacheByDefault(!options.development);
    g_page->loop = std::make_unique<platform::GameLoop>(options, g_page->backend);
    platform::WebFonts::Preload();
    sw_prepare();
    // 0 frames a second: the browser's animation frames.
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
