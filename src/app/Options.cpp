/*
 * Turns the command line into run options in a single pass from left to right. ParseOptions
 * matches each argument against the known names and, where one is needed, takes and checks the
 * value that follows. The first problem sets `error` and ends the loop, leaving the options read
 * so far in place, so a caller must look at `error` before using the rest. A repeated option
 * overwrites its earlier value.
 */
#include "app/Options.h"

#include "platform/Clock.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace app {

namespace {
// True only when the whole string is one number that fits a long: "12a" fails because `end` stops
// at the "a". A sign or leading spaces pass, as strtol allows them, so callers check the range
// themselves. errno is cleared first because strtol sets it on overflow but never resets it.
bool ToLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return errno == 0 && end == s.c_str() + s.size();
}
} // namespace

const char* Usage() {
    // Nothing ties this text to ParseOptions, so a new or changed option must be edited in both.
    // The languages listed here are not enforced there: --lang accepts any well-formed tag.
    return "Usage: sumweave [options]\n"
           "  --dev               development mode (level editor reachable from the game; every log line)\n"
           "  --data DIR          read the game's data assets from DIR\n"
           "  --save-dir DIR      keep progress and settings in DIR\n"
           "  --levels FILE       play another level catalogue\n"
           "  --seed N            seed the random source (repeatable runs)\n"
           "  --date YYYY-MM-DD   play as if today were that day (the daily puzzle, streaks)\n"
           "  --lang CODE         show the game in that language (en, de, fr, es, pt-BR, ru)\n"
           "  --headless          no window and no sound; fixed 1/60 s frames\n"
           "  --frames N          stop after N frames\n"
           "  --script FILE       run an automation script (one command a line)\n"
           "  --screenshot FILE   write a PNG of the last frame\n"
           "  --window WxH        window size, each side 100 … 4096 (default 540x960)\n"
           "  --renderer NAME     how the window draws: auto (default), hardware or software\n"
           "  --verbose           every log line on the terminal, not only warnings and errors\n"
           "  --help              this text\n"
           "  --version           the game's version\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions p;
    auto& r = p.run;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances `i`, so the loop does not read the value as an option. The next argument is
        // taken whatever it looks like, which lets "--seed -3" reach the number check instead of
        // failing as an unknown option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                p.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") p.help = true;
        else if (a == "--version") p.version = true;
        else if (a == "--dev") r.development = true;
        else if (a == "--verbose") r.verbose = true;
        else if (a == "--headless") r.headless = true;
        else if (a == "--data" || a == "--save-dir" || a == "--levels" || a == "--script" || a == "--screenshot") {
            if (!value(v)) break;
            // An empty name would quietly mean "not given" (the default save folder, no script).
            if (v.empty()) {
                p.error = a + " needs a " + (a == "--data" || a == "--save-dir" ? "folder" : "file") +
                          " name, not an empty one";
                break;
            }
            (a == "--data" ? r.dataDir : a == "--save-dir" ? r.saveDir : a == "--levels" ? r.levelsFile
                                                           : a == "--script"  ? r.scriptFile
                                                                              : r.screenshotFile) = v;
        }
        else if (a == "--lang") {
            if (!value(v)) break;
            // A language tag: letters, digits and dashes ("pt-BR"); which ones ship is the game's data.
            bool tag = !v.empty() && v.size() <= 35 && v.front() != '-' && v.back() != '-';
            // An underscore passes as well, so "pt_BR" is accepted. The cast is needed because
            // isalnum is undefined for negative char values, which bytes outside ASCII can have.
            for (char c : v) tag = tag && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');
            if (!tag) {
                p.error = "--lang needs a language code such as de or pt-BR, not '" + v + "'";
                break;
            }
            r.language = v;
        }
        else if (a == "--date") {
            if (!value(v)) break;
            r.today = platform::Clock::Parse(v);
            if (!r.today) {
                p.error = "--date needs a day as YYYY-MM-DD, not '" + v + "'";
                break;
            }
        } else if (a == "--seed" || a == "--frames") {
            if (!value(v)) break;
            long n;
            // `digits` tells a number too large for a long from text that is no number: for
            // --seed, twenty nines give the range message, while "12x" and "-3" fall through to
            // the plainer one below.
            const bool digits = !v.empty() && v.find_first_not_of("0123456789") == std::string::npos;
            const bool read = ToLong(v, n);
            // A seed past 32 bits would be cut to another one without a word.
            if (a == "--seed" && ((digits && !read) || (read && n > static_cast<long>(MAX_SEED)))) {
                p.error = "--seed needs a whole number from 0 to " + std::to_string(MAX_SEED) + ", not '" + v + "'";
                break;
            }
            if (!read || n < 0) {
                p.error = a + " needs a whole number, not '" + v + "'";
                break;
            }
            if (a == "--seed") r.seed = static_cast<unsigned>(n);
            else r.frames = n;
        } else if (a == "--renderer") {
            if (!value(v)) break;
            if (v != "auto" && v != "hardware" && v != "software") {
                p.error = "--renderer needs auto, hardware or software, not '" + v + "'";
                break;
            }
            p.renderer = v;
        } else if (a == "--window") {
            if (!value(v)) break;
            // Splits at the first "x", so "540x960x2" fails on "960x2". The order of the tests
            // matters: `w` and `h` are not set until the ToLong calls have run, and the range is
            // checked on longs, before the casts to int could cut them.
            auto x = v.find('x');
            long w, h;
            if (x == std::string::npos || !ToLong(v.substr(0, x), w) || !ToLong(v.substr(x + 1), h) ||
                w < MIN_WINDOW_SIDE || h < MIN_WINDOW_SIDE || w > MAX_WINDOW_SIDE || h > MAX_WINDOW_SIDE) {
                p.error = "--window needs WIDTHxHEIGHT with each side " + std::to_string(MIN_WINDOW_SIDE) + " … " +
                          std::to_string(MAX_WINDOW_SIDE) + " (for example 540x960), not '" + v + "'";
                break;
            }
            r.windowWidth = static_cast<int>(w);
            r.windowHeight = static_cast<int>(h);
        } else {
            // A bare word lands here too, as there are no positional arguments.
            p.error = "unknown option '" + a + "'";
            break;
        }
    }
    return p;
}

} // namespace app
