#pragma once
// A catalogue as the game's loader reads it, for the level tool's commands.
#include <iosfwd>
#include <string>
#include <vector>

#include "puzzle/Level.h"

namespace Game::leveltool {

// `clean` says the loader reported nothing. Levels it could read are kept
// even when it did, so the checks can go on over them.
struct Catalogue {
    std::vector<Level> levels;
    bool readable = false;
    bool clean = false;
};

// The loader's error lines (and a file that cannot be read or is not JSON) go to `err`.
Catalogue LoadCatalogue(const std::string& file, std::ostream& err);

} // namespace Game::leveltool
