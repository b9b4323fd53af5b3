#pragma once
// Takes the entries of a catalogue one by one as the reader hands them over:
// each is checked (LevelEntryChecks), kept as a level or, with its problems,
// set aside verbatim; numbers used twice and gaps in the numbering are found
// across entries. The lines are logged once the whole list is read, so a text
// that proves malformed later logs only that.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/CatalogueJson.h"
#include "puzzle/Level.h"
#include "puzzle/LevelEntryChecks.h"

namespace Game {

class CatalogueBuilder : public CatalogueJson::EntrySink {
public:
    // `source` names the file in the error lines.
    explicit CatalogueBuilder(std::string source) : _source(std::move(source)) {}

    // A level in the written form that passes every check is kept as read;
    // any other is turned down, to be read again through Value, which says
    // what is wrong with it.
    bool Plain(Level& level, std::size_t index) override;
    void Entry(CatalogueJson::Value entry, std::size_t index) override { Add(entry, index); }
    void Add(CatalogueJson::Value entry, std::size_t index);

    // Logs the problems found, then the gaps; hands over the levels kept and
    // the entries left out.
    void Finish(std::vector<Level>& levels, std::vector<nlohmann::json>& leftOut);

private:
    std::string _source;
    // The first entry with each level number.
    std::map<int, std::size_t> _firstIndex;
    std::vector<std::string> _lines;
    std::vector<Level> _levels;
    std::vector<nlohmann::json> _leftOut;
    CheckScratch _scratch;
};

} // namespace Game
