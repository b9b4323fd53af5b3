#pragma once
// One level of a generate run: made from its recipe until it is also what the
// run asks beyond the recipe (difficulty, operators shown, a layout of its own).
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "generator/LevelMaker.h"

namespace Game::leveltool {

struct Outcome {
    bool ok = false;
    nlohmann::json info;
    std::string failure;
};

struct Acceptance {
    std::optional<double> minDifficulty, maxDifficulty;
    // Layouts (LayoutKey) that levels made elsewhere already use.
    const std::set<std::string>* taken = nullptr;
    // Operators every level must show at least once: "+", "-", "x", "/".
    std::vector<int> uses;
};

// Makes are tried this often for one level before its settings count as
// unable to give what Acceptance asks.
constexpr int ACCEPTANCE_TRIES = 2000;

// Seeded from `seed` and `index` alone, so a level comes out the same in any
// worker. `round` > 0 remakes a level whose layout turned out to be taken.
Outcome MakeOne(const LevelRecipe& recipe, std::uint64_t seed, int index, const Acceptance& accept, int round = 0);

} // namespace Game::leveltool
