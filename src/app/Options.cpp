#include "app/Options.h"

#include "platform/Clock.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace app {

namespace {
bool ToLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return errno == 0 && end == s.c_str() + s.size();
}
} // namespace

const char* Usage() {
    return "Usage: sumweave [options]\n"
           "  --dev               development mode (level editor reachable from the game)\n"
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
           "  --help              this text\n"
           "  --version           the game's version\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions p;
    auto& r = p.run;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
        else if (a == "--headless") r.headless = true;
        else if (a == "--data") { if (!value(r.dataDir)) break; }
        else if (a == "--save-dir") { if (!value(r.saveDir)) break; }
        else if (a == "--levels") { if (!value(r.levelsFile)) break; }
        else if (a == "--script") { if (!value(r.scriptFile)) break; }
        else if (a == "--screenshot") { if (!value(r.screenshotFile)) break; }
        else if (a == "--lang") {
            if (!value(v)) break;
            // A language tag: letters, digits and dashes ("pt-BR"); which ones ship is the game's data.
            bool tag = !v.empty() && v.size() <= 35 && v.front() != '-' && v.back() != '-';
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
            if (!ToLong(v, n) || n < 0) {
                p.error = a + " needs a whole number, not '" + v + "'";
                break;
            }
            if (a == "--seed") r.seed = static_cast<unsigned>(n);
            else r.frames = n;
        } else if (a == "--window") {
            if (!value(v)) break;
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
            p.error = "unknown option '" + a + "'";
            break;
        }
    }
    return p;
}

} // namespace app
