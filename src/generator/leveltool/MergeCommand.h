#pragma once
// The level tool's merge: joins catalogues into one, numbering their levels again.
// Returns the tool's exit code; a bad option value throws UsageError.
#include <iosfwd>

#include "generator/leveltool/Arguments.h"

namespace Game::leveltool {

int Merge(const Arguments& args, std::ostream& out, std::ostream& err);

} // namespace Game::leveltool
