/*
 * Draws whole numbers and floats from one shared 64-bit engine, cutting ranges with Below. Because
 * the state is shared, each draw shifts the results of later callers.
 */
#include "platform/Random.h"

#include <chrono>

namespace platform {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine{std::random_device{}() ^
                                  static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    return engine;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // Returns without drawing, so an empty range does not advance the sequence.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting: the full int range spans 4294967295, which would overflow an
    // int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(Below(Engine(), span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Draw on a closed grid so both ends can come up.
    constexpr std::uint32_t steps = 1u << 24;
    // The draw is 0 to 16777216 inclusive, all exact as floats, so t reaches exactly 0 and 1.
    float t = static_cast<float>(Below(Engine(), steps + 1)) / static_cast<float>(steps);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::Value() { return Range(0.0f, 1.0f); }

void Random::Seed(std::uint64_t seed) { Engine().seed(seed); }

void Random::SeedFromEntropy() {
    Engine().seed(std::random_device{}() ^
                  static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

} // namespace platform
