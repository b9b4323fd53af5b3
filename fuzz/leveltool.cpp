// The level tool's inputs: its command line and the catalogue files it reads.
// An input is a command line (first line, words split at spaces; "FILE" is the
// catalogue, "OUT" a file to write) and the catalogue text after it; a plain
// JSON file (a shipped catalogue as a seed) is validated, solved and
// summarised. The tool must answer with one of its exit codes, never fail.
// Generating runs only small recipes on one process: a large one is a slow
// input, not a fault, and workers would outlive the fuzzer's process.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "generator/LevelTool.h"
#include "platform/Log.h"

namespace {

// Generation settings small enough to end within a fuzzer's time limit.
bool SmallRecipe(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string& v = args[i + 1];
        auto atMost = [&](int limit) {
            try {
                return std::stol(v) <= limit;
            } catch (const std::exception&) {
                return true;  // the tool refuses it as a usage error
            }
        };
        if (a == "--size") {
            auto x = v.find_first_of("xX");
            if (x == std::string::npos) continue;
            if (!atMost(8)) return false;
            try {
                if (std::stol(v.substr(x + 1)) > 8) return false;
            } catch (const std::exception&) {
            }
        }
        if ((a == "--count" && !atMost(2)) || (a == "--equations" && !atMost(8)) || (a == "--blanks" && !atMost(12)))
            return false;
        if (a == "--jobs" && v != "1") return false;
        if (a.find('=') != std::string::npos) return false;
    }
    for (const auto& a : args)
        if (a.find('=') != std::string::npos || a == "--unique") return false;
    return true;
}

int Run(std::vector<std::string> args) {
    std::ostringstream out, err;
    return Game::LevelTool::Run(args, out, err);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto file = (fuzz::Scratch() / "catalogue.json").string();
    const auto written = (fuzz::Scratch() / "written.json").string();
    platform::LogCapture quiet;

    std::vector<std::vector<std::string>> commands;
    if (!text.empty() && text[0] == '{') {
        fuzz::WriteFile(file, text);
        commands = {{"validate", file}, {"validate", file, "--strict"}, {"stats", file}, {"merge", "--out", written, file}};
        // The solver's search grows with the blanks; a shipped catalogue solves in the tests.
        if (size < 64 * 1024) commands.push_back({"solve", file});
    } else {
        auto newline = text.find('\n');
        std::string line = text.substr(0, newline);
        fuzz::WriteFile(file, newline == std::string::npos ? std::string_view{} : std::string_view(text).substr(newline + 1));
        std::vector<std::string> args;
        std::istringstream words(line);
        // The tool reads and writes only the scratch files: any path becomes the catalogue, any output the scratch one.
        for (std::string word; words >> word;) {
            if (word == "OUT" || (!args.empty() && args.back() == "--out")) word = written;
            else if (word.rfind("--out=", 0) == 0) word = "--out=" + written;
            else if (word == "FILE" || word.find('/') != std::string::npos) word = file;
            args.push_back(word);
        }
        if (!args.empty() && args[0] == "generate") {
            if (!SmallRecipe(args)) return 0;
            bool hasOut = false, hasJobs = false;
            for (const auto& a : args) hasOut |= a == "--out", hasJobs |= a == "--jobs";
            if (!hasJobs) args.insert(args.end(), {"--jobs", "1"});
            if (!hasOut) args.insert(args.end(), {"--out", written});
        }
        if (!args.empty() && args[0] == "solve" && size >= 64 * 1024) return 0;
        commands.push_back(args);
    }
    for (const auto& args : commands) {
        const int code = Run(args);
        FUZZ_CHECK(code == Game::LevelTool::OK || code == Game::LevelTool::PROBLEMS || code == Game::LevelTool::USAGE,
                   "exit code " + std::to_string(code));
    }
    return 0;
}
