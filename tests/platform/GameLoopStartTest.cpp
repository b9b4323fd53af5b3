// What a run's options set up before its first scene: `--seed` makes the random
// source repeat whether or not `--date` sets the day too, and `--date` holds the
// game's day. A run that repeats from its seed is what the headless tests, the
// editor's filling and the browser's parity with the desktop stand on.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/Clock.h"
#include "platform/GameLoop.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using platform::Clock;
using platform::Random;

// No save folder: the preferences stay in memory.
class MemoryBackend : public platform::HeadlessBackend {
public:
    std::unique_ptr<platform::PreferenceStore> OpenPreferenceStore() override {
        return std::make_unique<platform::MemoryPreferenceStore>();
    }
};

std::vector<int> Draws() {
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(Random::Range(0, 1 << 30));
    return draws;
}

struct Seen {
    std::vector<int> draws;
    int today = 0;
};

// Starts a run and reads the random source and the day as its first scene is set up.
Seen Start(std::optional<unsigned> seed, std::optional<int> today) {
    platform::RunOptions options;
    options.headless = true;
    options.dataDir = std::string(SUMWEAVE_SOURCE_DIR) + "/data";
    options.seed = seed;
    options.today = today;
    MemoryBackend backend;
    platform::GameLoop loop(options, backend);
    Seen seen;
    EXPECT_TRUE(loop.Start([&] {
        seen.draws = Draws();
        seen.today = Clock::Today();
        platform::SceneManager::Register("Empty", 0, [] {});
        return std::string("Empty");
    }));
    loop.Finish();
    Clock::SetToday(std::nullopt);
    platform::Prefs::Install(nullptr);
    return seen;
}

TEST(GameLoopStart, ASeedRepeatsTheRandomSourceAndADateSetsTheDay) {
    Random::Seed(7);
    const std::vector<int> fromSeven = Draws();
    const int march = Clock::DayOf(2027, 3, 1);
    struct Case {
        const char* name;
        std::optional<int> today;
    } cases[] = {{"seed alone", std::nullopt}, {"seed and date", march}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Seen seen = Start(7u, c.today);
        EXPECT_EQ(seen.draws, fromSeven);
        if (c.today) EXPECT_EQ(seen.today, *c.today);
        else EXPECT_EQ(seen.today, Clock::Today()); // the machine's
    }
    // A date alone leaves the source unseeded: two runs draw apart.
    EXPECT_EQ(Start(std::nullopt, march).today, march);
    EXPECT_NE(Start(std::nullopt, march).draws, Start(std::nullopt, march).draws);
}

} // namespace
