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

    // A whole number in [0, range) from `engine`; 0 when range is 0. Inline:
    // the level maker draws it tens of thousands of times a second.
    static std::uint64_t Below(std::mt19937_64& engine, std::uint64_t range) {
        if (range == 0) return 0;
        // Multiply and keep the high word, drawing again in the rare biased case.
        std::uint64_t high = 0, low = 0;
        Multiply(engine(), range, high, low);
        if (low < range) {
            const std::uint64_t threshold = (0 - range) % range;
            while (low < threshold) Multiply(engine(), range, high, low);
        }
        return high;
    }

    static void Seed(std::uint64_t seed);
    static void SeedFromEntropy();
    static std::mt19937_64& Engine();

private:
    // The high and low 64 bits of a × b.
    static void Multiply(std::uint64_t a, std::uint64_t b, std::uint64_t& high, std::uint64_t& low) {
#ifdef __SIZEOF_INT128__
        const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
        high = static_cast<std::uint64_t>(product >> 64);
        low = static_cast<std::uint64_t>(product);
#else
        const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
        high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
        low = (middle << 32) | (p00 & 0xFFFFFFFFu);
#endif
    }
};

} // namespace platform
