#pragma once
// Runs the built game executable headless on an automation script and reads
// back the state dumps it wrote, so end-to-end tests see the game exactly as
// a player's input drives it. Each GameRun owns a fresh save folder that
// later runs can share to test what survives a restart.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/Levels.h"

namespace scenes_test {

inline std::filesystem::path SourceDir() { return SUMWEAVE_SOURCE_DIR; }

// A private temporary folder, removed with the object.
class TempDir {
public:
    explicit TempDir(const std::string& tag) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("sumweave-" + tag + "-XXXXXX")).string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (char* made = mkdtemp(buffer.data())) _path = made;
    }
    ~TempDir() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

struct RunResult {
    int exitCode = -1;
    std::string log;
    // The dumps the script wrote, by the name given to Script::Dump.
    std::map<std::string, nlohmann::json> dumps;
};

// A blank of a level: where it is on the trimmed board and which pool slot
// holds its number at the start (the pool lists the blanks' values in holder order).
struct Blank {
    int x = 0;
    int y = 0;
    int poolSlot = 0;
    std::string value;
};

inline std::vector<Blank> BlanksOf(const Game::PuzzleInfo& info) {
    std::vector<Blank> blanks;
    const Game::PuzzleInfo trimmed = info.Trim();
    for (const auto& holder : trimmed.holders) {
        if (holder.isFixed) continue;
        blanks.push_back({holder.coordinate.x, holder.coordinate.y, static_cast<int>(blanks.size()), holder.value});
    }
    return blanks;
}

inline std::vector<Blank> BlanksOfLevel(const std::filesystem::path& catalogue, int level) {
    auto levels = Game::Levels::Load(catalogue);
    return BlanksOf(levels->GetLevel(level).info);
}

// A script under construction. Dumps are named; their files live in the run's folder.
class Script {
public:
    Script& Line(const std::string& line) {
        _text << line << "\n";
        return *this;
    }
    Script& Wait(double seconds) { return Line("wait " + std::to_string(seconds)); }
    Script& Frames(int frames) { return Line("frames " + std::to_string(frames)); }
    Script& Tap(const std::string& button) { return Line("tap @button(" + button + ")"); }
    Script& TapIfThere(const std::string& button) { return Line("tap? @button(" + button + ")"); }
    Script& Dump(const std::string& name) {
        _dumps.push_back(name);
        return Line("dump {dir}/" + name + ".json");
    }
    // Leaves the start scene and answers the consent question so nothing covers
    // the board; a very first start goes to the tutorial, which is skipped.
    Script& ReachGame() {
        Wait(1.5);
        TapIfThere("Consent");
        Wait(0.5);
        TapIfThere("Skip tutorial");
        return Wait(1.0);
    }
    // Fills every blank of the level: tap the blank, then the pool cell with its number.
    Script& SolveByTaps(const std::vector<Blank>& blanks) {
        for (const auto& b : blanks) {
            Line("tap @holder(" + std::to_string(b.x) + "," + std::to_string(b.y) + ")");
            Line("tap @pool(" + std::to_string(b.poolSlot) + ")");
            Wait(0.6);
        }
        return *this;
    }
    // Drags so that the carried cell, which floats one world unit (100 canvas
    // pixels) above the finger, ends over the holder: the finger stops below it.
    Script& SolveByDragsOnto(const std::vector<Blank>& blanks, const nlohmann::json& layoutDump) {
        for (const auto& b : blanks) {
            for (const auto& holder : layoutDump.at("holders")) {
                const auto& c = holder.at("coordinate");
                if (c.at("x") != b.x || c.at("y") != b.y) continue;
                const auto& r = holder.at("rect");
                const float x = r.at("x").get<float>() + r.at("width").get<float>() / 2;
                const float y = r.at("y").get<float>() + r.at("height").get<float>() / 2 + CARRY_OFFSET_PIXELS;
                Line("drag @pool(" + std::to_string(b.poolSlot) + ") " + std::to_string(x) + " " + std::to_string(y) +
                     " 0.4");
                Wait(0.6);
            }
        }
        return *this;
    }
    static constexpr float CARRY_OFFSET_PIXELS = 100;

    std::string Text(const std::filesystem::path& dir) const {
        std::string text = _text.str();
        const std::string token = "{dir}";
        for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at))
            text.replace(at, token.size(), dir.string());
        return text + "quit\n";
    }
    const std::vector<std::string>& Dumps() const { return _dumps; }

private:
    std::ostringstream _text;
    std::vector<std::string> _dumps;
};

// Runs the game once. `saveDir` is shared between runs that test persistence.
inline RunResult RunGame(const Script& script, const std::filesystem::path& saveDir,
                         const std::vector<std::string>& extraArgs = {}, unsigned seed = 7) {
    RunResult result;
    TempDir work("run");
    const auto scriptFile = work.Path() / "script.txt";
    std::ofstream(scriptFile) << script.Text(work.Path());
    const auto logFile = work.Path() / "log.txt";
    // The shipped data folder named outright: the tests run from the build folder.
    std::string command = std::string("'") + SUMWEAVE_GAME_BINARY + "' --headless --data '" +
                          (SourceDir() / "data").string() + "' --save-dir '" + saveDir.string() +
                          "' --seed " + std::to_string(seed) + " --script '" + scriptFile.string() + "'";
    for (const auto& arg : extraArgs) command += " '" + arg + "'";
    command += " > '" + logFile.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream log(logFile);
    std::stringstream logText;
    logText << log.rdbuf();
    result.log = logText.str();
    for (const auto& name : script.Dumps()) {
        std::ifstream in(work.Path() / (name + ".json"));
        if (!in) continue;
        try {
            result.dumps[name] = nlohmann::json::parse(in);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "dump " << name << " is not JSON: " << error.what();
        }
    }
    return result;
}

// The stored preference `key` in a dump, or `fallback` when it is not stored.
inline int StoredInt(const nlohmann::json& dump, const std::string& key, int fallback = 0) {
    const auto& prefs = dump.at("preferences");
    if (!prefs.contains(key)) return fallback;
    const auto& entry = prefs.at(key);
    if (entry.is_object() && entry.contains("int")) return entry.at("int").get<int>();
    return fallback;
}

} // namespace scenes_test
