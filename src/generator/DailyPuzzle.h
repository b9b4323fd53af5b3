#pragma once
// The puzzle of a calendar day, made on the device from the date alone: the
// day picks the weekday's recipe of data/Daily.json (Monday easiest, Sunday
// hardest) and seeds the level maker, so every machine, desktop or browser,
// makes the same puzzle for the same day. The process-wide random source is
// left as it was found.
//
// File form (data/Daily.json), one recipe a weekday, Monday first:
//   {"weekdays": [{"size": [5, 5], "equations": 3, "blanks": 3, "maxValue": 20,
//                  "weights": {"+": 0.5, "-": 0.5}, "tier": "Medium",
//                  "harderSteps": [1, 2]}, ...]}
// "tier" (optional) is the technique solver's tier the puzzle must have,
// "harderSteps" (optional, with a tier) how many steps beyond singles, both
// ends included. The shipped recipes climb by (tier, harder steps) every day
// of the week, Monday easiest and Sunday in the top tier.
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "generator/LevelMaker.h"
#include "platform/DataAsset.h"
#include "puzzle/PuzzleInfo.h"

namespace Game {

struct DailyRecipes : platform::DataAsset {
    static constexpr const char* ASSET_NAME = "Daily";
    std::vector<LevelRecipe> weekdays;
};

void from_json(const nlohmann::json& json, DailyRecipes& recipes);

class DailyPuzzle {
public:
    // The recipe of `day` (whole days since 1970-01-01): its weekday's, made
    // strict (one solution, every equation with a blank, no weak equation)
    // and spanning its board.
    static std::optional<LevelRecipe> RecipeFor(int day);
    // The puzzle of `day`, or nullopt (logged) when the asset is missing or
    // the maker gave up.
    static std::optional<PuzzleInfo> Make(int day);
    // The random seed of `day`.
    static std::uint64_t SeedOf(int day);
    // Makes of a day before it is given up (each from its own seed).
    static constexpr int ATTEMPTS = 4;
};

} // namespace Game
