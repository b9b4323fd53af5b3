#pragma once
// The generator's random picks. Each is the single uniform integer draw of
// LinqExtensions.GetRandom over the same elements, made without copying the
// elements into a snapshot first: these picks run thousands of times for every
// level the tool makes.
#include <cstddef>

#include "platform/Errors.h"
#include "platform/Random.h"

namespace Game::Algorithm {

// A position 0 … count-1, each equally likely. An empty input fails as
// GetRandom does, with an out-of-range error.
inline int RandomIndex(std::size_t count) {
    int index = platform::Random::Range(0, static_cast<int>(count));
    if (count == 0) throw platform::ArgumentOutOfRangeError("index", "0", "Cannot pick from an empty sequence.");
    return index;
}

template <typename List>
auto& RandomElement(List& list) {
    return list[RandomIndex(list.size())];
}

// One of 1 … 20, the range every free number is drawn from.
inline int RandomFreeNumber() { return 1 + RandomIndex(20); }

} // namespace Game::Algorithm
