/*
 * Turns a day number into a puzzle by reading the weekday recipes, tightening the one that applies
 * and running the level maker under seeds computed from the day. Make drives this: it asks
 * RecipeFor for the recipe, then reseeds the shared random engine before each attempt until one
 * succeeds. That engine's state is saved first and put back afterwards, also when checking or
 * making throws a standard exception.
 */
#include "generator/DailyPuzzle.h"

#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace Game {

void from_json(const nlohmann::json& json, DailyRecipes& recipes) {
    const auto& list = json.at("weekdays");
    // RecipeFor indexes this list by weekday without a bounds check, so exactly seven entries must
    // get through.
    if (!list.is_array() || list.size() != 7)
        throw nlohmann::json::type_error::create(302, "\"weekdays\" must list 7 recipes, Monday first", &list);
    recipes.weekdays.clear();
    for (const auto& item : list) {
        LevelRecipe recipe;
        const auto& size = item.at("size");
        recipe.size = {size.at(0).get<int>(), size.at(1).get<int>()};
        item.at("equations").get_to(recipe.equations);
        item.at("blanks").get_to(recipe.blanks);
        item.at("maxValue").get_to(recipe.maxValue);
        // Drops whatever weights a new LevelRecipe starts with, so only operators named in the
        // JSON count.
        recipe.weights.clear();
        for (const auto& [op, weight] : item.at("weights").items()) recipe.weights[op] = weight.get<float>();
        if (item.contains("tier")) {
            const auto& name = item.at("tier");
            recipe.tier = Reasoning::TierFromName(name.get<std::string>());
            if (!recipe.tier)
                throw nlohmann::json::type_error::create(302, "\"tier\" must be Easy, Medium, Hard, Expert or Master",
                                                         &name);
        }
        if (item.contains("harderSteps")) {
            const auto& range = item.at("harderSteps");
            recipe.minHarderSteps = range.at(0).get<int>();
            recipe.maxHarderSteps = range.at(1).get<int>();
        }
        recipes.weekdays.push_back(recipe);
    }
}

std::uint64_t DailyPuzzle::SeedOf(int day) {
    // A mix of the day number, so neighbouring days do not start alike.
    std::uint64_t z = static_cast<std::uint64_t>(static_cast<std::int64_t>(day)) + 0x9E3779B97F4A7C15ull;
    // Unsigned arithmetic wraps the same way on every machine, and each step can be reversed, so
    // two different days never get the same seed. Changing a constant changes the puzzles of all
    // days.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::optional<LevelRecipe> DailyPuzzle::RecipeFor(int day) {
    auto recipes = platform::Assets::Load<DailyRecipes>(DailyRecipes::ASSET_NAME);
    if (!recipes) return std::nullopt;
    // A copy, so the strict flags set below do not reach the loaded asset.
    LevelRecipe recipe = recipes->weekdays[static_cast<std::size_t>(platform::Clock::Weekday(day))];
    recipe.unique = true;
    recipe.cover = true;
    recipe.noTrivial = true;
    // The board played is the size the recipe names.
    recipe.span = true;
    return recipe;
}

std::optional<PuzzleInfo> DailyPuzzle::Make(int day) {
    auto recipe = RecipeFor(day);
    if (!recipe) return std::nullopt;
    std::optional<PuzzleInfo> made;
    std::string failure;
    const std::mt19937_64 saved = platform::Random::Engine();
    try {
        LevelMaker::Check(*recipe);
        LevelMaker maker(*recipe);
        // A tier the day's draws miss is looked for again from the next seeds
        // of the same day, so the day still has its puzzle (the same on every
        // machine).
        for (int attempt = 0; attempt < ATTEMPTS && !made; ++attempt) {
            // The first attempt uses the day's own seed and later ones add a multiple of a fixed
            // step, so the sequence of tries depends on the day alone.
            platform::Random::Seed(attempt == 0 ? SeedOf(day) : SeedOf(day) + static_cast<std::uint64_t>(attempt) * 0x9E3779B97F4A7C15ull);
            made = maker.Make();
            if (!made) failure = maker.FailureReason();
        }
    } catch (const std::exception& e) {
        // An exception ends the remaining attempts too; its text replaces any earlier reason in
        // the log.
        failure = e.what();
    }
    platform::Random::Engine() = saved;
    if (!made)
        platform::Log::Error("Daily puzzle of " + platform::Clock::Format(day) + " could not be made: " + failure);
    return made;
}

} // namespace Game
