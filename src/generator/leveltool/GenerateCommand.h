#pragma once
// The level tool's generate: makes a catalogue of new levels from a recipe.
// Returns the tool's exit code; a bad option value throws UsageError.
#include <iosfwd>

#include "generator/leveltool/Arguments.h"

namespace Game::leveltool {

int Generate(const Arguments& args, std::ostream& out, std::ostream& err);

} // namespace Game::leveltool
