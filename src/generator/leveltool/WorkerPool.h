#pragma once
// Levels 0 … count-1 of a generate run, made across worker processes.
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "generator/leveltool/Acceptance.h"

namespace Game::leveltool {

// Every level is seeded from the run's seed and its index alone, so the
// outcomes are the same whatever the number of `jobs`. The first failure stops
// the run; levels not reached keep an empty outcome. Progress goes to `err`.
std::vector<Outcome> MakeAll(const LevelRecipe& recipe, std::uint64_t seed, int count, int jobs, const Acceptance& accept,
                             std::ostream& err);

} // namespace Game::leveltool
