#pragma once
// The engine's log: plain, warning and error lines. Every line goes to the
// installed sinks; stderr (with none installed, or while the echo is on) gets
// the lines from the echo level up, so a player's terminal can be spared the
// plain diagnostic lines the engine log still keeps. Tests install a
// capturing sink to assert on what was logged.
#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Write(LogLevel level, const std::string& text);

    // Returns a token for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
    // Whether lines also go to stderr (on by default; the game's quiet mode and
    // tests with a capturing sink turn it off).
    static void SetEchoToStderr(bool echo);
    // The least level stderr shows (Info, every line, unless set).
    static void SetEchoLevel(LogLevel least);
    static LogLevel EchoLevel();
};

// Captures every line logged during its lifetime (tests, the automation dump).
class LogCapture {
public:
    LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(const std::string& fragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
    int _token;
    bool _previousEcho;
};

} // namespace platform
