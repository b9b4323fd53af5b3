#pragma once
// The process-wide uniform random source. Unseeded (from the clock and the
// system's entropy) in play; tests and `--seed N` make it repeatable.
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

    static void Seed(std::uint64_t seed);
    static void SeedFromEntropy();
    static std::mt19937_64& Engine();
};

} // namespace platform
