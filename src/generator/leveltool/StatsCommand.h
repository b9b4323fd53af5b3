#pragma once
// The level tool's stats: per-level measures of a catalogue, a summary and bands of medians.
// Returns the tool's exit code; a bad option value throws UsageError.
#include <iosfwd>

#include "generator/leveltool/Arguments.h"

namespace Game::leveltool {

int Stats(const Arguments& args, std::ostream& out, std::ostream& err);

} // namespace Game::leveltool
