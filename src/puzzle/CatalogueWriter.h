#pragma once
// The catalogue file's form: the stored levels, then the entries the loader
// left out, unchanged, so saving never loses a level that only needs fixing by
// hand. The reader takes levels in this form straight from the text
// (CatalogueJson's written form), so a change here belongs there too.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/Level.h"

namespace Game::CatalogueWriter {

nlohmann::json ToJson(const std::vector<Level>& levels, const std::vector<nlohmann::json>& leftOut);
// ToJson as compact text, one entry a line.
std::string ToText(const std::vector<Level>& levels, const std::vector<nlohmann::json>& leftOut);
// The pieces of that text, for a file written level by level: the opening,
// one level's line (after the first, with the separator before it), the close.
std::string TextOpening();
std::string EntryText(const Level& level);
std::string TextSeparator(bool first);
std::string TextClosing(bool empty);

} // namespace Game::CatalogueWriter
