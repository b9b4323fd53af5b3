#pragma once
// Makes one finished level from a recipe, the way a designer does it in the
// editor but without the screen: lay out until the board has the equations
// asked for, fill with numbers within 1 … the maximum and exact quotients
// (LevelSketch::FillWithin draws only such), pick blanks until the puzzle is what the recipe asks
// (every equation with a blank, exactly one solution), then deal the blanks
// out so the pool does not read as the answers. Every loop is bounded; giving
// up is an answer.
#include <cstdint>
#include <optional>
#include <string>

#include "generator/Grid.h"
#include "generator/GridEquationGenerator.h"
#include "generator/LevelSketch.h"
#include "generator/PuzzleSolver.h"
#include "platform/Types.h"
#include "puzzle/PuzzleInfo.h"
#include "reasoning/TechniqueSolver.h"

namespace Game {

struct LevelRecipe {
    platform::Vector2Int size{7, 7};
    int equations = 4;
    int blanks = 4;
    int maxValue = 50;
    Algorithm::GridEquationGenerator::WeightMap weights{{"+", 0.5f}, {"-", 0.5f}, {"x", 0.5f}, {"/", 0.5f}};
    // Pick again until the pool fills the blanks in exactly one way.
    bool unique = false;
    // Draw no weak equation ("x 1", "/ 1", "a / a", "a - a", "+ 0", "- 0")
    // and fill again while one repeats another; quotients are exact either way.
    bool noTrivial = false;
    // Pick again until every equation has at least one blank.
    bool cover = false;
    // Lay out again until the equations reach every edge of the board, so
    // that the board played (trimmed to its cells) is `size`.
    bool span = false;
    // Lay out densely (LevelSketch::GrowDense): equations may cross several
    // numbers and go on from one another in a line.
    bool dense = false;
    // Pick again until the technique solver grades the puzzle this tier:
    // a puzzle an easier rung solves, or one that needs a harder rung (or
    // more than the ladder), is not kept. Needs `unique`.
    std::optional<Reasoning::Tier> tier;
    // With a tier: how many steps beyond singles the solve may take, both ends
    // included.
    int minHarderSteps = 0;
    int maxHarderSteps = 1 << 20;

    int layoutAttempts = 5000;
    int fillsPerLayout = 40;
    int picksPerFill = 40;
    int rounds = 50;
    // The work one Make may spend filling, in equation draws; a level whose
    // fillings need more fails with a message instead of running for hours.
    std::uint64_t fillSteps = 5'000'000;
};

// How much work one level took, for the tool's statistics and benchmarks.
struct LevelMakerStats {
    int layouts = 0;
    int fills = 0;
    int picks = 0;
    // Choices of blanks graded against the recipe's tier, and of those the
    // ones not kept (another tier, or more than one solution).
    int graded = 0;
    int offTier = 0;
    // Equation draws the fillings of the last Make spent (see LevelRecipe::fillSteps).
    std::uint64_t fillSteps = 0;
};

class LevelMaker {
public:
    // Raises ArgumentError naming the recipe field ("size", "equations",
    // "blanks", "max-value", "weights") for recipes no board can satisfy.
    static void Check(const LevelRecipe& recipe);
    // At most 2 × equations + 1 number cells exist on any layout.
    static int MaxBlanks(int equations) { return 2 * equations + 1; }

    explicit LevelMaker(LevelRecipe recipe);

    // A finished puzzle, its blanks dealt out by ShuffleBlanks so that the
    // pool does not read as the answers, or nullopt with FailureReason() set
    // after the bounds ran out.
    std::optional<PuzzleInfo> Make(LevelMakerStats* stats = nullptr);
    const std::string& FailureReason() const { return _failure; }
    // The recipe field to change after a failure: "equations" when no layout
    // came out, "max-value" when no filling fitted, "blanks" when no choice of
    // blanks did.
    const std::string& FailureArgument() const { return _failureArgument; }

    // Lays out until the model has exactly the recipe's equations; false when
    // the layout attempts ran out. Layouts and fillings are made on a compact
    // sketch of the model (see LevelSketch); Model() copies the last one out.
    bool Layout(LevelMakerStats* stats = nullptr);
    // Fills the laid-out model until its numbers meet the recipe; false when
    // the fills for this layout ran out.
    bool Fill(LevelMakerStats* stats = nullptr);
    // Whether every number of the filled model lies in 1 … maxValue, every
    // quotient is exact (and, with noTrivial, no equation is weak or repeated).
    bool ValuesAcceptable();

    // The last layout and filling as a model, made when first asked for.
    Algorithm::Grid& Model();

private:
    LevelRecipe _recipe;
    Algorithm::Grid _model;
    // Where layouts, fillings and blanks are tried; the model is made from it
    // only when someone asks for it.
    Algorithm::LevelSketch _sketch{{0, 0}};
    // Kept across picks so that its buffers are reused.
    PuzzleSolver _solver;
    bool _modelStale = false;
    std::string _failure;
    std::string _failureArgument;
};

} // namespace Game
