#pragma once
// The generator's random picks. Each is the single uniform integer draw of
// LinqExtensions.GetRandom over the same elements, made without copying the
// elements into a snapshot first: these picks run thousands of times for every
// level the tool makes.
#include <climits>
#include <cstddef>
#include <random>

#include "platform/Errors.h"
#include "platform/Random.h"

namespace Game::Algorithm {

// A position 0 … count-1, each equally likely. An empty input fails as
// GetRandom does, with an out-of-range error. The draw is the one
// Random::Range(0, count) makes, written out here so that it inlines.
inline int RandomIndex(std::size_t count) {
    if (count == 0) throw platform::ArgumentOutOfRangeError("index", "0", "Cannot pick from an empty sequence.");
    if (count > static_cast<std::size_t>(INT_MAX)) return 0; // beyond int: an empty range to Range
    static std::mt19937_64& engine = platform::Random::Engine();
    return static_cast<int>(platform::Random::Below(engine, count));
}

template <typename List>
auto& RandomElement(List& list) {
    return list[RandomIndex(list.size())];
}

// One of 1 … 20, the range every free number is drawn from.
inline int RandomFreeNumber() { return 1 + RandomIndex(20); }

} // namespace Game::Algorithm
