#pragma once
// Runs the built game executable headless on an automation script and reads
// back the state dumps it wrote, so end-to-end tests see the game exactly as
// a player's input drives it. Each GameRun owns a fresh save folder that
// later runs can share to test what survives a restart. Screenshots the
// script takes come back as pictures (with the desktop backend built in).
//
// A headless run is deterministic (fixed frame time, seeded random source),
// so a test that must look before it acts runs the script so far with a dump
// at its end, reads what the game shows, and appends its next move.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/Levels.h"

#if SUMWEAVE_HAS_SDL
#include <SDL.h>
#include <SDL_image.h>
#endif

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

// A screenshot read back: 24-bit RGB rows, canvas pixels (1080 x 1920).
struct Picture {
    struct Rgb {
        int r = 0, g = 0, b = 0;
    };
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    Rgb At(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[at], rgb[at + 1], rgb[at + 2]};
    }
    // The share of the pixels inside the rectangle (canvas pixels, clipped to
    // the picture) within `tolerance` of `colour` on every channel.
    double ShareNear(float x, float y, float w, float h, Rgb colour, int tolerance = 12) const {
        const int x0 = std::max(0, static_cast<int>(x)), y0 = std::max(0, static_cast<int>(y));
        const int x1 = std::min(width, static_cast<int>(x + w)), y1 = std::min(height, static_cast<int>(y + h));
        long near = 0, all = 0;
        for (int py = y0; py < y1; ++py)
            for (int px = x0; px < x1; ++px) {
                const Rgb p = At(px, py);
                ++all;
                if (std::abs(p.r - colour.r) <= tolerance && std::abs(p.g - colour.g) <= tolerance &&
                    std::abs(p.b - colour.b) <= tolerance)
                    ++near;
            }
        return all ? static_cast<double>(near) / all : 0.0;
    }
};

// False (with the reason) when the file is no readable image or no screenshots are built in.
inline bool ReadPicture(const std::filesystem::path& file, Picture& picture, std::string& error) {
#if SUMWEAVE_HAS_SDL
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return false;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) {
        error = SDL_GetError();
        return false;
    }
    picture.width = rgb->w;
    picture.height = rgb->h;
    picture.rgb.resize(static_cast<std::size_t>(rgb->w) * rgb->h * 3);
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row = static_cast<const unsigned char*>(rgb->pixels) + static_cast<std::size_t>(y) * rgb->pitch;
        std::copy(row, row + rgb->w * 3, picture.rgb.begin() + static_cast<std::size_t>(y) * rgb->w * 3);
    }
    SDL_FreeSurface(rgb);
    return true;
#else
    (void)file;
    (void)picture;
    error = "built without the desktop backend, so there are no screenshots";
    return false;
#endif
}

#if SUMWEAVE_HAS_SDL
inline constexpr bool HAS_SCREENSHOTS = true;
#else
inline constexpr bool HAS_SCREENSHOTS = false;
#endif

struct RunResult {
    int exitCode = -1;
    std::string log;
    // The dumps the script wrote, by the name given to Script::Dump.
    std::map<std::string, nlohmann::json> dumps;
    // The screenshots it took, by the name given to Script::Screenshot.
    std::map<std::string, Picture> pictures;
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
        _text += line + "\n";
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
    Script& Screenshot(const std::string& name) {
        _screenshots.push_back(name);
        return Line("screenshot {dir}/" + name + ".png");
    }
    // Input at canvas pixels.
    Script& TapAt(float x, float y) { return Line("tap " + Number(x) + " " + Number(y)); }
    Script& DragBetween(float x1, float y1, float x2, float y2, double seconds) {
        return Line("drag " + Number(x1) + " " + Number(y1) + " " + Number(x2) + " " + Number(y2) + " " +
                    std::to_string(seconds));
    }
    // Leaves the start scene and answers the consent question; a very first
    // start then shows the tutorial.
    Script& ReachTutorial() {
        Wait(1.5);
        TapIfThere("Consent");
        return Wait(1.0);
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
    // Taps the blank, then pool slot `poolSlot`, and lets the flight land.
    Script& PlaceByTaps(const Blank& into, int poolSlot) {
        Line("tap @holder(" + std::to_string(into.x) + "," + std::to_string(into.y) + ")");
        Line("tap @pool(" + std::to_string(poolSlot) + ")");
        return Wait(0.6);
    }
    // Fills every blank of the level: tap the blank, then the pool cell with its number.
    Script& SolveByTaps(const std::vector<Blank>& blanks) {
        for (const auto& b : blanks) PlaceByTaps(b, b.poolSlot);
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
        std::string text = _text;
        const std::string token = "{dir}";
        for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at))
            text.replace(at, token.size(), dir.string());
        return text + "quit\n";
    }
    const std::vector<std::string>& Dumps() const { return _dumps; }
    const std::vector<std::string>& Screenshots() const { return _screenshots; }

private:
    static std::string Number(float value) { return std::to_string(value); }

    std::string _text;
    std::vector<std::string> _dumps;
    std::vector<std::string> _screenshots;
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
    // The machine's locale does not choose the language: English unless a test asks (--lang).
    std::string command = std::string("LC_ALL=C '") + SUMWEAVE_GAME_BINARY + "' --headless --data '" +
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
    for (const auto& name : script.Screenshots()) {
        const auto file = work.Path() / (name + ".png");
        if (!std::filesystem::exists(file)) continue;
        std::string error;
        Picture picture;
        if (ReadPicture(file, picture, error)) result.pictures[name] = std::move(picture);
        else ADD_FAILURE() << "screenshot " << name << " cannot be read: " << error;
    }
    return result;
}

// Starts the game on a script that ends in a long wait; it runs until Stop.
class RunningGame {
public:
    RunningGame(Script script, const std::filesystem::path& saveDir, const std::string& readyDump,
                const std::vector<std::string>& extraArgs = {}) {
        script.Line("wait 100000");
        const auto scriptFile = _work.Path() / "script.txt";
        std::ofstream(scriptFile) << script.Text(_work.Path());
        std::vector<std::string> args{SUMWEAVE_GAME_BINARY, "--headless", "--data", (SourceDir() / "data").string(),
                                      "--save-dir", saveDir.string(), "--seed", "7", "--script", scriptFile.string()};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        _pid = fork();
        if (_pid == 0) {
            const int log = open((_work.Path() / "log.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(log, 1);
            dup2(log, 2);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        // A condition with a generous limit: dumps are written by atomic replace.
        const auto ready = _work.Path() / (readyDump + ".json");
        for (int i = 0; i < 6000 && !std::filesystem::exists(ready); ++i) {
            int status = 0;
            if (waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        _ready = std::filesystem::exists(ready);
    }
    ~RunningGame() { Stop(); }
    bool Ready() const { return _ready; }
    // Where the script's dumps and screenshots go.
    std::filesystem::path Folder() const { return _work.Path(); }
    // Ends the game with `signal` (SIGKILL: as a crash would) and waits for it;
    // true when the signal is what ended it (not an end of its own before).
    bool Stop(int signal = SIGTERM) {
        if (_pid <= 0) return false;
        kill(_pid, signal);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == signal;
    }

private:
    TempDir _work{"running"};
    pid_t _pid = -1;
    bool _ready = false;
};

// The non-fixed holders of a dump that hold a number, by "x,y".
inline std::map<std::string, std::string> FilledBlanks(const nlohmann::json& dump) {
    std::map<std::string, std::string> filled;
    for (const auto& holder : dump.at("holders")) {
        if (!holder.at("active").get<bool>() || holder.at("fixed").get<bool>()) continue;
        if (holder.at("value").is_null()) continue;
        const auto& c = holder.at("coordinate");
        filled[std::to_string(c.at("x").get<int>()) + "," + std::to_string(c.at("y").get<int>())] =
            holder.at("value").get<std::string>();
    }
    return filled;
}

// Writes the catalogue `from` to `to` with level `level` playing the puzzle of level `source`.
inline void WriteCatalogueWithLevelSwapped(const std::filesystem::path& from, const std::filesystem::path& to,
                                           int level, int source) {
    std::ifstream in(from);
    nlohmann::json catalogue = nlohmann::json::parse(in);
    in.close();
    auto& levels = catalogue.at("_levels");
    for (auto& entry : levels)
        if (entry.at("level") == level)
            for (const auto& other : levels)
                if (other.at("level") == source) entry["info"] = other.at("info");
    std::ofstream(to) << catalogue.dump();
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
