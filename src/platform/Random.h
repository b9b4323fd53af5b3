#pragma once
// The process-wide uniform random source. Unseeded (from the clock and the
// system's entropy) in play; tests and `--seed N` make it repeatable.
// Draws are the same on every standard library: the engine is specified to
// the bit, and ranges are cut from it here rather than by a library
// distribution (whose algorithm is left to each library). The cut is the one
// this project's desktop library makes, so seeds made before keep their draws.
#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    // Integer in [minInclusive, maxExclusive); answers minInclusive when the
    // range is empty, as the engine's integer range does.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive], both ends included.
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float Value();

    // A whole number in [0, range) from `engine`; 0 when range is 0.
    static std::uint64_t Below(std::mt19937_64& engine, std::uint64_t range);

    static void Seed(std::uint64_t seed);
    static void SeedFromEntropy();
    static std::mt19937_64& Engine();
};

} // namespace platform
