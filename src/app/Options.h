#pragma once
// The game's command line.
#include <string>
#include <vector>

#include "platform/GameLoop.h"

namespace app {

struct ParsedOptions {
    platform::RunOptions run;
    bool help = false;
    bool version = false;
    // How the window draws: "auto" (a graphics card's renderer unless OpenGL is
    // a software rasteriser or missing, then the window's framebuffer),
    // "hardware" or "software".
    std::string renderer = "auto";
    std::string error; // a usage error, reported with exit status 2
};

// The sides `--window` accepts, in pixels; a larger window only costs memory.
constexpr int MIN_WINDOW_SIDE = 100;
constexpr int MAX_WINDOW_SIDE = 4096;

// The random source takes a 32-bit seed; a larger `--seed` is refused, not cut.
constexpr unsigned long MAX_SEED = 4294967295UL;

ParsedOptions ParseOptions(const std::vector<std::string>& args);
const char* Usage();

} // namespace app
