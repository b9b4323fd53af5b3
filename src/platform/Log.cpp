/*
 * Passes log lines through one function that prints to stderr and then calls the sinks, driven by
 * a single shared state. A capture is itself a sink: it registers when built, gathers lines, then
 * unregisters and restores the echo it found.
 */
#include "platform/Log.h"

#include <cstdio>
#include <map>

namespace platform {
namespace {
struct LogState {
    std::map<int, Log::Sink> sinks;
    int next = 1;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Info;
};
// Built on first use, so logging works even during another file's static initialisation.
LogState& State() {
    static LogState state;
    return state;
}
const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}
} // namespace

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, const std::string& text) {
    LogState& state = State();
    LogLine line{level, text};
    // With echo off and no sinks, lines still print, but the level holds: at Warning, an Info line
    // is dropped.
    if ((state.echo || state.sinks.empty()) && level >= state.echoLevel)
        std::fprintf(stderr, "%s%s\n", Prefix(level), text.c_str());
    // A sink may remove itself while being called.
    auto sinks = state.sinks;
    // Walks the copy, so a sink added during a call first hears the next line.
    for (auto& [token, sink] : sinks) sink(line);
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    // Tokens count up from 1 without reuse, so removing a stale one cannot hit a newer sink.
    int token = state.next++;
    state.sinks[token] = std::move(sink);
    return token;
}

void Log::RemoveSink(int token) { State().sinks.erase(token); }

void Log::SetEchoToStderr(bool echo) { State().echo = echo; }

void Log::SetEchoLevel(LogLevel least) { State().echoLevel = least; }

LogLevel Log::EchoLevel() { return State().echoLevel; }

LogCapture::LogCapture(bool echo) : _previousEcho(State().echo) {
    _token = Log::AddSink([this](const LogLine& line) { _lines.push_back(line); });
    Log::SetEchoToStderr(echo);
}

// Nested captures must end in reverse order, or the wrong echo setting is left behind.
LogCapture::~LogCapture() {
    Log::RemoveSink(_token);
    Log::SetEchoToStderr(_previousEcho);
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const auto& line : _lines)
        if (line.level == level) texts.push_back(line.text);
    return texts;
}

bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto& line : _lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace platform
