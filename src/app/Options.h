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
    std::string error; // a usage error, reported with exit status 2
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
const char* Usage();

} // namespace app
