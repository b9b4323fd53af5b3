#pragma once
// One level of a generate run: made from its recipe until it is also what the
// run asks beyond the recipe (difficulty, operators shown, a layout of its own).
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "generator/LevelMaker.h"

namespace Game::leveltool {

// A made level as the run writes it: its layout, for the check that no two
// levels share one, and its line of the catalogue file.
struct Outcome {
    bool ok = false;
    std::uint64_t layout = 0;  // LayoutHash
    std::string entry;         // CatalogueWriter::EntryText, numbered index + 1
    std::vector<std::string> equations;  // its equations as text, read from `entry` when --fresh asks
    std::string failure;
};

// Layouts by a 64-bit digest of their LayoutKey, so a long run keeps a word a
// level rather than the key's text.
using LayoutSet = std::unordered_set<std::uint64_t>;
std::uint64_t LayoutHash(const PuzzleInfo& info);

struct Acceptance {
    std::optional<double> minDifficulty, maxDifficulty;
    // Layouts that levels made elsewhere already use.
    const LayoutSet* taken = nullptr;
    // Operators every level must show at least once: "+", "-", "x", "/".
    std::vector<int> uses;
};

// Makes are tried this often for one level before its settings count as
// unable to give what Acceptance asks.
constexpr int ACCEPTANCE_TRIES = 2000;

// Seeded from `seed` and `index` alone, so a level comes out the same in any
// worker. `round` > 0 remakes a level whose layout turned out to be taken.
// `maker` is reused from level to level for its buffers (a maker draws
// nothing from the levels it made before; the tool's test of the same levels
// from one job and from three holds it to that).
Outcome MakeOne(LevelMaker& maker, std::uint64_t seed, int index, const Acceptance& accept, int round = 0);

} // namespace Game::leveltool
