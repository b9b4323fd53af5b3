/*
 * Reads a whole file, runs it through the game's level loader and passes on what the loader
 * logged, so a command can tell an unreadable catalogue from one with faults.
 */
#include "generator/leveltool/CatalogueInput.h"

#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "puzzle/Levels.h"

namespace Game::leveltool {

Catalogue LoadCatalogue(const std::string& file, std::ostream& err) {
    Catalogue catalogue;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << file << ": cannot be read\n";
        return catalogue;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The capture has to exist before FromText runs, or the loader's lines would not be collected.
    platform::LogCapture capture;
    std::string malformed;
    Levels levels = Levels::FromText(text.str(), file, &malformed);
    if (!malformed.empty()) {
        err << file << ": not valid JSON: " << malformed << "\n";
        return catalogue;
    }
    catalogue.readable = true;
    // Levels left out make the catalogue unclean even if no line was logged; Info lines do not.
    catalogue.clean = levels.LeftOutCount() == 0;
    for (const auto& line : capture.Lines()) {
        if (line.level == platform::LogLevel::Info) continue;
        err << line.text << "\n";
        catalogue.clean = false;
    }
    catalogue.levels = levels.All();
    return catalogue;
}

} // namespace Game::leveltool
