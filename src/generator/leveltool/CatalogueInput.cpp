/*
 * Reads a catalogue file through the game's loader and passes on what the loader logged. An
 * unreadable file or bad JSON returns early with both flags still false.
 */
#include "generator/leveltool/CatalogueInput.h"

#include "platform/InputFile.h"
#include "platform/Log.h"
#include "puzzle/Levels.h"

namespace Game::leveltool {

Catalogue LoadCatalogue(const std::string& file, std::ostream& err) {
    Catalogue catalogue;
    std::string text, why;
    if (!platform::ReadRegularFile(file, text, why)) {
        err << file << ": cannot be read (it " << why << ")\n";
        return catalogue;
    }
    // Has to exist before the parse, so that the loader's log lines land in it.
    platform::LogCapture capture;
    std::string malformed;
    Levels levels = Levels::FromText(text, file, &malformed);
    if (!malformed.empty()) {
        err << file << ": not valid JSON: " << malformed << "\n";
        return catalogue;
    }
    catalogue.readable = true;
    catalogue.clean = levels.LeftOutCount() == 0;
    for (const auto& line : capture.Lines()) {
        // Info lines are dropped and leave the catalogue clean.
        if (line.level == platform::LogLevel::Info) continue;
        err << line.text << "\n";
        catalogue.clean = false;
    }
    catalogue.levels = levels.All();
    return catalogue;
}

} // namespace Game::leveltool
