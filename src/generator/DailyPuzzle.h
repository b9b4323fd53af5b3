#pragma once
// The puzzle of a calendar day, made on the device from the date alone: the
// day picks the weekday's recipe of data/Daily.json (Monday easiest, Sunday
// hardest) and seeds the level maker, so every machine, desktop or browser,
// makes the same puzzle for the same day. The process-wide random source is
// left as it was found.
//
// File form (data/Daily.json), one recipe a weekday, Monday first:
//   {"weekdays": [{"size": [5, 5], "equations": 3, "blanks": 3, "maxValue": 20,
//                  "weights": {"+": 0.5, "-": 0.5}}, ...]}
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
    // strict (one solution, every equation with a blank, no weak equation).
    static std::optional<LevelRecipe> RecipeFor(int day);
    // The puzzle of `day`, or nullopt (logged) when the asset is missing or
    // the maker gave up.
    static std::optional<PuzzleInfo> Make(int day);
    // The random seed of `day`.
    static std::uint64_t SeedOf(int day);
};

} // namespace Game
