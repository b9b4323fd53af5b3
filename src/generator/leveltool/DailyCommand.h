#pragma once
// The level tool's daily: the daily puzzles of a run of days written as a
// catalogue (level k is the k-th day, with its date), the same boards the
// game makes for those days, so a season can be judged before it ships.
// Returns the tool's exit code; a bad option value throws UsageError.
#include <iosfwd>

#include "generator/leveltool/Arguments.h"

namespace Game::leveltool {

int Daily(const Arguments& args, std::ostream& out, std::ostream& err);

} // namespace Game::leveltool
