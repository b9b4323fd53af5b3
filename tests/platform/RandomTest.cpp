// The random source draws alike on every standard library: the browser build
// must make the same puzzles from the same seeds as the desktop build.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/Random.h"

namespace {

using platform::Random;

TEST(Random, RangesCutFromTheEngineThatTheDesktopLibraryCuts) {
#ifdef __GLIBCXX__
    // Seeds made before the cut was ours keep their draws (the shipped catalogue was made from them).
    const int ranges[][2] = {{0, 2}, {0, 20}, {1, 51}, {-7, 9}, {0, 1 << 30}, {5, 6}};
    for (const auto& r : ranges) {
        std::mt19937_64 library(1234), ours(1234);
        std::uniform_int_distribution<int> dist(r[0], r[1] - 1);
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(dist(library), r[0] + static_cast<int>(Random::Below(ours, static_cast<std::uint64_t>(r[1] - r[0]))))
                << "range " << r[0] << " .. " << r[1] << ", draw " << i;
    }
    std::mt19937_64 library(99), ours(99);
    std::uniform_int_distribution<std::uint32_t> steps(0, 1u << 24);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(steps(library), Random::Below(ours, (1u << 24) + 1));
#else
    GTEST_SKIP() << "the desktop library's distribution is the reference";
#endif
}

TEST(Random, BelowStaysInRangeAndReachesBothEnds) {
    std::mt19937_64 engine(7);
    for (std::uint64_t range : {1ull, 2ull, 3ull, 1000ull, (1ull << 63) + 1}) {
        bool low = false, high = false;
        for (int i = 0; i < 4000; ++i) {
            const std::uint64_t v = Random::Below(engine, range);
            ASSERT_LT(v, range);
            low |= v == 0;
            high |= v == range - 1;
        }
        if (range <= 1000) {
            EXPECT_TRUE(low && high) << range;
        }
    }
    EXPECT_EQ(Random::Below(engine, 0), 0u);
    EXPECT_EQ(Random::Range(4, 4), 4);
}

} // namespace
