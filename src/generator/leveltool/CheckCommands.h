#pragma once
// The level tool's checks of a catalogue: validate (its rules, one line a
// problem) and solve (exactly one way to fill each level's blanks).
// Each returns the tool's exit code; a bad option value throws UsageError.
#include <iosfwd>

#include "generator/leveltool/Arguments.h"

namespace Game::leveltool {

int Validate(const Arguments& args, std::ostream& out, std::ostream& err);
int Solve(const Arguments& args, std::ostream& out, std::ostream& err);

} // namespace Game::leveltool
