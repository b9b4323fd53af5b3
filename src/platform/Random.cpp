#include "platform/Random.h"

#include <chrono>

namespace platform {

std::mt19937_64& Random::Engine() {
    static std::mt19937_64 engine{std::random_device{}() ^
                                  static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    return engine;
}

namespace {
// The high and low 64 bits of a × b.
void Multiply(std::uint64_t a, std::uint64_t b, std::uint64_t& high, std::uint64_t& low) {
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
} // namespace

std::uint64_t Random::Below(std::mt19937_64& engine, std::uint64_t range) {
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

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(Below(Engine(), span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Draw on a closed grid so both ends can come up.
    constexpr std::uint32_t steps = 1u << 24;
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
