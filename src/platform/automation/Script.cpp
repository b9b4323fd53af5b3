/*
 * Turns script text into a list of commands without touching the running game. ParseScript walks
 * the lines and gives each one that is not blank or a comment to ParseLine, which reads the verb
 * and then its arguments through a shared Cursor. The parsing helpers return an empty string on
 * success and a message otherwise, and the first message ends the parse with no commands left.
 * Targets are checked for form only; whether they exist is found out when the command runs.
 */
#include "platform/automation/Script.h"

#include "platform/Clock.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>

namespace platform::automation {

namespace {

// A reading position in one line. It refers to the line instead of copying it, so the string must
// outlive it. The position never passes the end, which keeps `substr` from throwing.
struct Cursor {
    const std::string& s;
    std::size_t i = 0;
    void SkipSpace() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
    }
    bool AtEnd() {
        SkipSpace();
        return i >= s.size();
    }
    // Gives an empty string at the end of the line, which callers treat as a missing argument.
    std::string Word() {
        SkipSpace();
        std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r') ++i;
        return s.substr(start, i - start);
    }
    // Inner spaces stay, so texts and file names may contain them. The trailing '\r' of a Windows
    // line end is dropped, as getline splits at '\n' only.
    std::string Rest() {
        SkipSpace();
        std::string r = s.substr(i);
        while (!r.empty() && (r.back() == '\r' || r.back() == ' ')) r.pop_back();
        i = s.size();
        return r;
    }
};

bool ParseNumber(const std::string& w, double& out) {
    // Without this test an empty word would pass as 0: strtod reads nothing and `end` is then
    // already the end of the word.
    if (w.empty()) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old value would reject a
    // good number.
    errno = 0;
    out = std::strtod(w.c_str(), &end);
    // "nan" and "inf" read as numbers too, but no wait or position is one.
    return errno == 0 && end == w.c_str() + w.size() && std::isfinite(out);
}

// Below the int limit of 2147483647, so Describe can cast a coordinate to int.
constexpr double MAX_PIXEL = 1e9;

std::string SecondsLimit() { return std::to_string(static_cast<long long>(MAX_SCRIPT_SECONDS)); }

// Accepts whole numbers from 0 to 1e9 and leaves `out` alone otherwise. The range is tested before
// the cast, which would be undefined for a value int cannot hold. "1e3" gives 1000, while "2.5"
// fails because its cast gives 2.
bool ParseCount(const std::string& w, int& out) {
    double d;
    if (!ParseNumber(w, d) || d < 0 || d > 1e9 || d != static_cast<int>(d)) return false;
    out = static_cast<int>(d);
    return true;
}

// Reads "X Y" or "@kind(args)"; an error message on failure.
std::string ParsePoint(Cursor& c, ScriptPoint& point) {
    c.SkipSpace();
    if (c.i < c.s.size() && c.s[c.i] == '@') {
        // Both searches start at the cursor, so the second point of a drag does not find the
        // brackets of the first.
        std::size_t open = c.s.find('(', c.i);
        std::size_t close = c.s.find(')', c.i);
        if (open == std::string::npos || close == std::string::npos || close < open)
            return "malformed target '" + c.s.substr(c.i) + "' (expected @kind(arguments))";
        point.targetKind = c.s.substr(c.i + 1, open - c.i - 1);
        std::string args = c.s.substr(open + 1, close - open - 1);
        c.i = close + 1;
        // Checked here so that a misspelt kind is reported before anything runs. A new kind
        // registered with Targets must be added here too, or script text cannot use it.
        static const std::set<std::string> kinds{"holder", "pool", "button"};
        if (!kinds.count(point.targetKind)) return "unknown target kind '@" + point.targetKind + "'";
        // A button's name is kept whole, with its commas and spaces, where the other kinds split
        // their arguments.
        if (point.targetKind == "button") {
            if (args.empty()) return "@button needs a name";
            point.targetArgs = {args};
            return {};
        }
        std::stringstream ss(args);
        std::string part;
        while (std::getline(ss, part, ',')) {
            std::size_t a = part.find_first_not_of(' '), b = part.find_last_not_of(' ');
            part = a == std::string::npos ? "" : part.substr(a, b - a + 1);
            int value;
            // ParseCount refuses a minus sign, so it is taken off for the check only; "-1" is
            // passed on as written.
            bool negative = !part.empty() && part[0] == '-';
            if (!ParseCount(negative ? part.substr(1) : part, value)) return "bad number '" + part + "' in @" + point.targetKind;
            point.targetArgs.push_back(part);
        }
        std::size_t expected = point.targetKind == "holder" ? 2 : 1;
        // Also catches empty brackets, for which the loop above adds nothing, and "@holder(2,)",
        // which yields one argument.
        if (point.targetArgs.size() != expected)
            return "@" + point.targetKind + " takes " + std::to_string(expected) + " number" + (expected > 1 ? "s" : "");
        return {};
    }
    std::string xs = c.Word(), ys = c.Word();
    double x, y;
    if (xs.empty()) return "a point is missing";
    // Far off the canvas is fine, but not past what a pixel position (and its description) can hold.
    if (!ParseNumber(xs, x) || !ParseNumber(ys, y) || std::fabs(x) > MAX_PIXEL || std::fabs(y) > MAX_PIXEL)
        return "bad point '" + xs + " " + ys + "' (expected X Y or a target)";
    point.pixel = Vector2{static_cast<float>(x), static_cast<float>(y)};
    return {};
}

// Fills `cmd` as it reads, so after an error it may be half filled and must be dropped, as
// ParseScript does.
std::string ParseLine(Cursor& c, ScriptCommand& cmd) {
    std::string verb = c.Word();
    // The mark is accepted after any verb but matters only where a target is looked up: "frames?
    // 3" runs just like "frames 3".
    if (!verb.empty() && verb.back() == '?') {
        cmd.optional = true;
        verb.pop_back();
    }
    cmd.verb = verb;
    auto needEnd = [&]() -> std::string { return c.AtEnd() ? "" : "unexpected '" + c.Rest() + "' after " + verb; };
    if (verb == "frames") {
        if (!ParseCount(c.Word(), cmd.count)) return "frames needs a whole number of frames";
        if (cmd.count > MAX_SCRIPT_FRAMES) return "frames takes at most " + std::to_string(MAX_SCRIPT_FRAMES) + " frames";
        return needEnd();
    }
    if (verb == "wait") {
        if (!ParseNumber(c.Word(), cmd.seconds) || cmd.seconds < 0) return "wait needs a number of seconds";
        if (cmd.seconds > MAX_SCRIPT_SECONDS) return "wait takes at most " + SecondsLimit() + " seconds";
        return needEnd();
    }
    if (verb == "tap" || verb == "press" || verb == "move") {
        // The runner reads `points[0]` without checking the size, so the verbs that use a point
        // must add it here.
        cmd.points.emplace_back();
        if (auto e = ParsePoint(c, cmd.points.back()); !e.empty()) return e;
        return needEnd();
    }
    if (verb == "wheel") {
        cmd.points.emplace_back();
        if (auto e = ParsePoint(c, cmd.points.back()); !e.empty()) return e;
        // The sign is kept, unlike for seconds, so the wheel can scroll both ways.
        if (!ParseNumber(c.Word(), cmd.amount)) return "wheel needs the canvas pixels to scroll";
        return needEnd();
    }
    if (verb == "release" || verb == "quit") return needEnd();
    // Only `cmd.verb` changes; the local `verb` still says "undo" for the messages. "undo?" stays
    // optional and is skipped when there is no such button.
    if (verb == "undo" || verb == "redo") {
        // The game's Undo or Redo button, tapped.
        cmd.verb = "tap";
        ScriptPoint button;
        button.targetKind = "button";
        button.targetArgs = {verb == "undo" ? "Undo" : "Redo"};
        cmd.points.push_back(button);
        return needEnd();
    }
    if (verb == "drag") {
        for (int k = 0; k < 2; ++k) {
            cmd.points.emplace_back();
            if (auto e = ParsePoint(c, cmd.points.back()); !e.empty()) return e;
        }
        if (!ParseNumber(c.Word(), cmd.seconds) || cmd.seconds < 0) return "drag needs its duration in seconds";
        if (cmd.seconds > MAX_SCRIPT_SECONDS) return "drag takes at most " + SecondsLimit() + " seconds";
        return needEnd();
    }
    if (verb == "key") {
        // Any word passes here; the name is looked up when the command runs.
        cmd.text = c.Word();
        if (cmd.text.empty()) return "key needs a key name";
        return needEnd();
    }
    if (verb == "text") {
        cmd.text = c.Rest();
        return {};
    }
    if (verb == "date") {
        cmd.text = c.Word();
        // Only tests that the day can be read; the text is kept and parsed again by the runner.
        if (!Clock::Parse(cmd.text)) return "date needs a day as YYYY-MM-DD";
        return needEnd();
    }
    if (verb == "screenshot" || verb == "dump") {
        cmd.text = c.Rest();
        if (cmd.text.empty()) return verb + " needs a file name";
        return {};
    }
    return "unknown command '" + verb + "'";
}

} // namespace

// Used in messages. Pixels lose their fraction, so 10.7 and 20 read "10 20"; a target is put back
// together as "@holder(2,3)".
std::string ScriptPoint::Describe() const {
    if (pixel) return std::to_string(static_cast<int>(pixel->x)) + " " + std::to_string(static_cast<int>(pixel->y));
    std::string args;
    for (std::size_t i = 0; i < targetArgs.size(); ++i) args += (i ? "," : "") + targetArgs[i];
    return "@" + targetKind + "(" + args + ")";
}

ParsedScript ParseScript(const std::string& text) {
    ParsedScript result;
    std::stringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the script.
        ++number;
        Cursor c{line};
        // AtEnd moves the cursor past leading spaces, so it must come first: `line[c.i]` is then a
        // valid index and an indented '#' still starts a comment.
        if (c.AtEnd() || line[c.i] == '#') continue;
        ScriptCommand cmd;
        cmd.line = number;
        if (auto error = ParseLine(c, cmd); !error.empty()) {
            result.error = "line " + std::to_string(number) + ": " + error;
            result.commands.clear();
            return result;
        }
        result.commands.push_back(std::move(cmd));
    }
    return result;
}

} // namespace platform::automation
