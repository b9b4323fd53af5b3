// The level maker's sketch stands in for the model: seeded alike, it must lay
// out what Grid::Generate lays out and fill what GridEquationGenerator fills,
// drawing the same random numbers and logging the same lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "generator/GridEquationGenerator.h"
#include "generator/LevelMaker.h"
#include "generator/LevelSketch.h"
#include "generator/PuzzleConversion.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "Support.h"

namespace {

using namespace GeneratorTest;
using Game::Algorithm::GridEquationGenerator;
using Game::Algorithm::LevelSketch;
using platform::Vector2Int;

struct SketchCase {
    Vector2Int size;
    int equations;
};

// Square boards and oblong ones, some wider than high and some higher than wide, so that a mix-up
// of x and y shows as a difference.
const SketchCase CASES[] = {{{5, 5}, 2}, {{7, 7}, 6}, {{9, 9}, 10}, {{11, 11}, 14}, {{6, 9}, 5}, {{9, 5}, 3}, {{5, 12}, 4}};
constexpr int SEEDS = 150;

// What a random source will draw next, to see that both sides drew alike.
int NextDraw() { return platform::Random::Range(0, 1 << 30); }

// Compares two grids equation by equation in their order, then cell by cell. The loops run over
// the size of `expected`, so both grids must have been made with the same size. A failed ASSERT
// leaves only this helper; the calling test goes on with its next seed.
void ExpectSameLayout(const Grid& expected, const Grid& actual, const std::string& where) {
    ASSERT_EQ(expected.Equations().size(), actual.Equations().size()) << where;
    for (std::size_t e = 0; e < expected.Equations().size(); ++e)
        EXPECT_EQ(expected.Equations()[e]->Coordinates(), actual.Equations()[e]->Coordinates()) << where << " equation " << e;
    for (int y = 0; y < expected.Size().y; ++y) {
        for (int x = 0; x < expected.Size().x; ++x) {
            const CellPtr& a = expected(x, y).Item();
            const CellPtr& b = actual(x, y).Item();
            // Both cells must be there or both missing. This has to stop the helper, because the
            // lines below read through `b` after testing only `a`.
            ASSERT_EQ(a == nullptr, b == nullptr) << where << " at " << x << "," << y;
            if (!a) continue;
            EXPECT_EQ(a->AllowedDirection, b->AllowedDirection) << where << " at " << x << "," << y;
            EXPECT_EQ(a->AllowedPositions, b->AllowedPositions) << where << " at " << x << "," << y;
            EXPECT_EQ(a->Equations.size(), b->Equations.size()) << where << " at " << x << "," << y;
            EXPECT_EQ(a->Value, b->Value) << where << " at " << x << "," << y;
        }
    }
}

TEST(LevelSketchTest, LaysOutWhatTheModelLaysOut) {
    for (const auto& c : CASES) {
        // The grids and the sketch are made once per board and used for all seeds, so anything
        // that one side alone keeps from an earlier seed shows up as a difference.
        Grid model(c.size), copy(c.size);
        LevelSketch sketch(c.size);
        for (int seed = 1; seed <= SEEDS; ++seed) {
            std::string where = std::to_string(c.size.x) + "x" + std::to_string(c.size.y) + " seed " + std::to_string(seed);
            platform::Random::Seed(seed);
            // Each step is executed before the loop asks for the next one, and null steps are
            // passed over.
            for (auto& step : model.Generate(c.equations))
                if (step) step->Execute();
            int modelNext = NextDraw();

            platform::Random::Seed(seed);
            int count = sketch.Layout(c.equations);
            // Drawn before BuildModel, so the comparison covers the random numbers used by Layout
            // alone.
            int sketchNext = NextDraw();
            sketch.BuildModel(copy);

            // Compared with what the model placed and not with c.equations, since a layout may end
            // with fewer equations than were asked for.
            EXPECT_EQ(count, static_cast<int>(model.Equations().size())) << where;
            EXPECT_EQ(modelNext, sketchNext) << where;
            ExpectSameLayout(model, copy, where);
        }
    }
}

// One filling of the laid-out `model` by the generator or by the sketch: the
// answer, the error it raised (its type), the log and the next draw.
struct FillOutcome {
    // Stays empty when the run threw, which keeps an error apart from a filling that merely
    // answered false.
    std::optional<bool> filled;
    std::string error;
    std::vector<std::string> log;
    int next = 0;
};

// Runs one side under its own log capture and from a given seed, so that two calls with the same
// seed can be compared field by field. An exception derived from std::exception becomes part of
// the outcome and does not end the test; others pass through.
template <typename Run>
FillOutcome Outcome(std::uint64_t seed, Run run) {
    FillOutcome outcome;
    platform::LogCapture log;
    platform::Random::Seed(seed);
    try {
        outcome.filled = run();
    } catch (const std::exception& e) {
        // `e` is caught by reference, so typeid gives the type that was thrown and not
        // std::exception.
        outcome.error = typeid(e).name();
    }
    outcome.log = log.Texts(platform::LogLevel::Info);
    // Taken after a throw as well, so both sides must have drawn equally often up to the point
    // where they failed.
    outcome.next = NextDraw();
    return outcome;
}

TEST(LevelSketchTest, FillsWhatTheGeneratorFills) {
    // Besides the even mix there are maps with an operator at weight zero and maps that leave
    // operators out, so both forms are compared.
    const GridEquationGenerator::WeightMap WEIGHTS[] = {
        {{"+", 0.5f}, {"-", 0.5f}, {"x", 0.5f}, {"/", 0.5f}},
        {{"+", 0.0f}, {"-", 0.3f}},
        {{"+", 0.2f}, {"-", 0.1f}, {"x", 0.8f}, {"/", 0.9f}},
        {{"-", 0.0f}, {"x", 1.0f}},
    };
    constexpr int ATTEMPTS = 30;
    for (const auto& c : CASES) {
        Grid expected(c.size), actual(c.size);
        LevelSketch sketch(c.size);
        for (int seed = 1; seed <= SEEDS / 3; ++seed) {
            platform::Random::Seed(seed);
            // One layout serves all four weight maps; only the filling below is seeded anew for
            // each.
            sketch.Layout(c.equations);
            for (std::size_t w = 0; w < std::size(WEIGHTS); ++w) {
                std::string where = std::to_string(c.size.x) + "x" + std::to_string(c.size.y) + " seed " +
                                    std::to_string(seed) + " weights " + std::to_string(w);
                // Both models come from the sketch's layout, so a difference found here belongs to
                // the filling. They are rebuilt for each weight map because the previous round
                // wrote its values into them.
                sketch.BuildModel(expected);
                sketch.BuildModel(actual);
                // The factor 31 is larger than the number of weight maps, so no two rounds on a
                // board share a seed: seed 1 gives 31 to 34 and seed 2 gives 62 to 65. The
                // generator is made inside the run, so what its constructor draws or logs counts
                // too.
                auto byGenerator = Outcome(seed * 31 + w, [&] {
                    GridEquationGenerator generator(expected.Equations(), WEIGHTS[w]);
                    return generator.TryRun(ATTEMPTS);
                });
                auto bySketch = Outcome(seed * 31 + w, [&] { return sketch.Fill(WEIGHTS[w], ATTEMPTS); });
                // Fill is not given the grid, so its values are carried over here, outside the
                // captured run. The cells are then compared after failed fillings too, which
                // checks what a failure leaves behind.
                sketch.WriteValues(actual);

                EXPECT_EQ(byGenerator.filled, bySketch.filled) << where;
                EXPECT_EQ(byGenerator.error, bySketch.error) << where;
                EXPECT_EQ(byGenerator.log, bySketch.log) << where;
                EXPECT_EQ(byGenerator.next, bySketch.next) << where;
                ExpectSameLayout(expected, actual, where);
            }
        }
    }
}

// Blanks and the stored puzzle from the sketch, against the same from the
// model it would make: same draws, same holders, same records.
TEST(LevelSketchTest, PicksAndConvertsAsFromTheModel) {
    const GridEquationGenerator::WeightMap weights{{"+", 0.5f}, {"-", 0.5f}, {"x", 0.5f}, {"/", 0.5f}};
    for (const auto& c : CASES) {
        Grid model(c.size);
        LevelSketch sketch(c.size);
        platform::LogCapture quiet;
        for (int seed = 1; seed <= SEEDS / 3; ++seed) {
            platform::Random::Seed(seed);
            sketch.Layout(c.equations);
            // The answer is ignored on purpose: picking and converting must agree on a layout
            // whose filling failed as well.
            sketch.Fill(weights, 5);
            sketch.BuildModel(model);
            sketch.WriteValues(model);
            // Runs from no blank at all to 100, which is more than the 25 cells of the 5x5 board,
            // so a request that cannot be met in full is compared too.
            for (int blanks : {0, 1, c.equations, 2 * c.equations + 1, 100}) {
                std::string where = std::to_string(c.size.x) + "x" + std::to_string(c.size.y) + " seed " +
                                    std::to_string(seed) + " blanks " + std::to_string(blanks);
                auto modelRecords = Game::Algorithm::ToStoredEquations(model);
                auto sketchRecords = sketch.StoredEquations();
                ASSERT_EQ(modelRecords.size(), sketchRecords.size()) << where;
                for (std::size_t e = 0; e < modelRecords.size(); ++e) {
                    EXPECT_EQ(modelRecords[e]->coordinate, sketchRecords[e]->coordinate) << where;
                    EXPECT_EQ(modelRecords[e]->direction, sketchRecords[e]->direction) << where;
                    EXPECT_EQ(modelRecords[e]->count, sketchRecords[e]->count) << where;
                }

                platform::Random::Seed(seed + 1000);
                auto fromModel = Game::Algorithm::PickBoxes(model, modelRecords, blanks);
                int modelNext = NextDraw();
                // Seeded again to the same value, so both picks start from the same state. The
                // model's next draw had to be taken before this line.
                platform::Random::Seed(seed + 1000);
                auto fromSketch = sketch.PickBoxes(blanks);
                EXPECT_EQ(fromModel, fromSketch) << where;
                EXPECT_EQ(modelNext, NextDraw()) << where;

                // Works out the cover from the model: every equation needs at least one of its
                // number cells among the picked ones. With 0 blanks no equation has one, so the
                // answer is false as soon as the layout holds an equation.
                bool covered = std::all_of(model.Equations().begin(), model.Equations().end(), [&](const auto& e) {
                    auto numbers = e->NumberCells();
                    return std::any_of(numbers.begin(), numbers.end(), [&](Cell* n) {
                        return std::find(fromModel.begin(), fromModel.end(), n->Holder()->Coordinate()) != fromModel.end();
                    });
                });
                EXPECT_EQ(covered, sketch.Covers(fromSketch)) << where;

                auto expected = Game::Algorithm::ToPuzzleInfo(model, fromModel);
                auto actual = sketch.ToPuzzleInfo(fromSketch);
                EXPECT_EQ(expected.gridSize, actual.gridSize) << where;
                ASSERT_EQ(expected.holders.size(), actual.holders.size()) << where;
                // Holders are matched by index, so their order in the stored puzzle must agree as
                // well as their contents.
                for (std::size_t h = 0; h < expected.holders.size(); ++h) {
                    EXPECT_EQ(expected.holders[h].coordinate, actual.holders[h].coordinate) << where;
                    EXPECT_EQ(expected.holders[h].value, actual.holders[h].value) << where;
                    EXPECT_EQ(expected.holders[h].isFixed, actual.holders[h].isFixed) << where;
                }
                ASSERT_EQ(expected.equations.size(), actual.equations.size()) << where;
                for (std::size_t e = 0; e < expected.equations.size(); ++e)
                    EXPECT_EQ(expected.equations[e]->Coordinates(), actual.equations[e]->Coordinates()) << where;
            }
        }
    }
}

// The maker's test of a filling, on the sketch's integers and on the texts.
TEST(LevelSketchTest, AcceptsTheValuesTheMakerAccepts) {
    struct Limit {
        int maxValue;
        bool noTrivial;
    };
    // The pair at 20 differs only in noTrivial, which shows that rule by itself; the others move
    // the maximum.
    const Limit LIMITS[] = {{20, false}, {20, true}, {99, true}, {1000, false}};
    for (const auto& c : CASES) {
        Game::LevelRecipe recipe;
        recipe.size = c.size;
        recipe.equations = c.equations;
        recipe.blanks = 1;
        for (int seed = 1; seed <= SEEDS / 3; ++seed) {
            for (const auto& limit : LIMITS) {
                recipe.maxValue = limit.maxValue;
                recipe.noTrivial = limit.noTrivial;
                Game::LevelMaker maker(recipe);
                platform::LogCapture quiet;
                // The same seed for each limit gives the same layout and filling, so only the
                // limits change between rounds.
                platform::Random::Seed(seed);
                LevelSketch sketch(c.size);
                sketch.Layout(c.equations);
                // The sketch's layout and values are written into the maker's own model, so both
                // tests judge one and the same filling, whether or not Fill succeeded.
                sketch.BuildModel(maker.Model());
                sketch.Fill(recipe.weights, 5);
                sketch.WriteValues(maker.Model());
                EXPECT_EQ(maker.ValuesAcceptable(), sketch.ValuesAcceptable(limit.maxValue, limit.noTrivial))
                    << c.size.x << "x" << c.size.y << " seed " << seed << " max " << limit.maxValue;
            }
        }
    }
}

// Fillings that branch past the maker's bound end the level with a message;
// below the bound the bound changes nothing.
TEST(LevelMakerTest, FillingsPastTheirBoundEndWithAMessageAndBelowItChangeNothing) {
    platform::LogCapture quiet;
    Game::LevelRecipe big;
    big.size = {30, 30};
    big.equations = 100;
    big.blanks = 100;
    // Only 1 + 1 = 2 can be drawn: every crossing of a 2 with a 1 sends the
    // filling back, again and again.
    big.maxValue = 2;
    big.weights = {{"+", 1.0f}};
    big.fillSteps = 20000;
    platform::Random::Seed(1);
    Game::LevelMaker bounded(big);
    Game::LevelMakerStats stats;
    EXPECT_FALSE(bounded.Make(&stats));
    EXPECT_EQ(bounded.FailureArgument(), "equations");
    EXPECT_NE(bounded.FailureReason().find("filling 100 equations on a 30x30 board took more than 20000 equation draws"),
              std::string::npos)
        << bounded.FailureReason();
    // The count may run past the bound before the maker stops, so it is compared with "at least".
    EXPECT_GE(stats.fillSteps, big.fillSteps);

    Game::LevelRecipe small;
    small.size = {9, 9};
    small.equations = 8;
    small.blanks = 10;
    small.unique = true;
    // Each call seeds alike and uses a new maker, so the bound is all that differs between two
    // results. A level that was not made becomes a null JSON value.
    auto make = [&](std::uint64_t steps) {
        small.fillSteps = steps;
        platform::Random::Seed(5);
        Game::LevelMaker maker(small);
        auto info = maker.Make();
        return info ? nlohmann::json(*info) : nlohmann::json();
    };
    const auto unbounded = make(0);
    // Without this, two failed levels would compare equal below as null and null. The run with
    // bound 0 stands for no bound.
    ASSERT_FALSE(unbounded.is_null());
    EXPECT_EQ(make(Game::LevelRecipe{}.fillSteps), unbounded);
}

} // namespace
