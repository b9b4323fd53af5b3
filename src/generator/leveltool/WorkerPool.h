#pragma once
// Levels 0 … count-1 of a generate run, made across worker processes and
// handed over in level order as they come.
#include <cstdint>
#include <functional>
#include <iosfwd>

#include "generator/leveltool/Acceptance.h"

namespace Game::leveltool {

// Every level is seeded from the run's seed and its index alone, so the
// outcomes are the same whatever the number of `jobs`. `take` gets each
// level's outcome in level order as soon as it and every level before it are
// made, and answers false to end the run; the first failure is handed over
// too and ends the run. A worker runs at most a few levels ahead of the
// level handed over last, so memory does not grow with `count`. Progress
// goes to `err`. False when the run ended early (a failure, a refusal by
// `take`, or a worker that stopped).
using TakeOutcome = std::function<bool(int index, Outcome& outcome)>;
bool MakeAll(const LevelRecipe& recipe, std::uint64_t seed, int count, int jobs, const Acceptance& accept,
             std::ostream& err, const TakeOutcome& take);

} // namespace Game::leveltool
