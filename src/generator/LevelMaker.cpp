/*
 * Makes a puzzle by repeated trial: lay out equations, fill them with numbers, choose blanks, and
 * return the first choice that meets the recipe. The work happens on the sketch; the grid model is
 * only a copy, rebuilt on demand when the stale flag says the sketch has moved on. The recipe is
 * checked once in the constructor, before anything is sized from it. When a search ends without a
 * puzzle, the failure text and the name of the setting to change are left in members, and counters
 * kept along the way decide which setting that is.
 */
#include "generator/LevelMaker.h"

#include <algorithm>
#include <cmath>

#include "generator/Arithmetic.h"
#include "generator/EquationRules.h"
#include "generator/PuzzleConversion.h"
#include "generator/PuzzleSolver.h"
#include "platform/Errors.h"

namespace Game {

using Algorithm::Arithmetic::TryParse;

// Throws at the first broken rule, and the second argument of the error names the setting at
// fault.
void LevelMaker::Check(const LevelRecipe& recipe) {
    auto size = recipe.size;
    if (size.x < 1 || size.y < 1 || size.x > 64 || size.y > 64)
        throw platform::ArgumentError("The board size must be between 1 and 64 in each direction, not " +
                                          std::to_string(size.x) + "x" + std::to_string(size.y) + ".",
                                      "size");
    // One direction of five is enough at this point, so a 5x1 board passes and can hold a single
    // equation.
    if (size.x < 5 && size.y < 5)
        throw platform::ArgumentError("A board of " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                                          " cannot hold an equation: it needs five positions in a row or a column.",
                                      "size");
    if (recipe.equations < 1)
        throw platform::ArgumentError("At least one equation is needed, not " + std::to_string(recipe.equations) + ".",
                                      "equations");
    // Each equation after the first attaches at one cell and adds at least four new ones.
    if (4 * recipe.equations + 1 > size.x * size.y)
        throw platform::ArgumentError(std::to_string(recipe.equations) + " equations cannot fit on a " +
                                          std::to_string(size.x) + "x" + std::to_string(size.y) + " board.",
                                      "equations");
    // The cell count alone does not catch this: two equations need 4 * 2 + 1 = 9 cells, which a
    // 9x1 board has, yet there is no room on it for a crossing.
    if (recipe.equations > 1 && (size.x < 5 || size.y < 5))
        throw platform::ArgumentError("Crossing equations need a board of at least 5 in both directions, not " +
                                          std::to_string(size.x) + "x" + std::to_string(size.y) + ".",
                                      "equations");
    if (recipe.blanks < 0 || recipe.blanks > MaxBlanks(recipe.equations))
        throw platform::ArgumentError("With " + std::to_string(recipe.equations) + " equations the blanks must be 0 … " +
                                          std::to_string(MaxBlanks(recipe.equations)) + ", not " +
                                          std::to_string(recipe.blanks) + ".",
                                      "blanks");
    // Refused up front, since a choice of no blanks cannot give an equation its blank and the
    // search would run for nothing.
    if (recipe.cover && recipe.blanks == 0)
        throw platform::ArgumentError("Every equation needs a blank, but no blanks were asked for.", "blanks");
    if (recipe.tier && !recipe.unique)
        throw platform::ArgumentError("A tier is graded on a puzzle with one solution: the tier needs unique.", "tier");
    // A range with its ends swapped would hold no grade at all, so every graded choice would be
    // turned away.
    if (recipe.minHarderSteps < 0 || recipe.minHarderSteps > recipe.maxHarderSteps)
        throw platform::ArgumentError("The harder steps must run from 0 up, low to high, not " +
                                          std::to_string(recipe.minHarderSteps) + " … " +
                                          std::to_string(recipe.maxHarderSteps) + ".",
                                      "harder");
    if (recipe.maxValue < 1)
        throw platform::ArgumentError("The largest number must be at least 1, not " + std::to_string(recipe.maxValue) + ".",
                                      "max-value");
    bool any = false;
    for (const auto& [op, weight] : recipe.weights) {
        if (op != "+" && op != "-" && op != "x" && op != "/")
            throw platform::ArgumentError("Unknown operator \"" + op + "\"; the operators are +, -, x and /.", "weights");
        // The finiteness test is needed for NaN, which compares false against both bounds. It also
        // keeps NaN away from the conversion to int below.
        if (!std::isfinite(weight) || weight < 0.0f || weight > 1.0f)
            throw platform::ArgumentError("The weight of \"" + op + "\" must be between 0 and 1, not " +
                                              std::to_string(weight) + ".",
                                          "weights");
        // Weights count in whole hundredths, rounded down: 0.5 gives 50, while 0.004 gives 0 and
        // does not count as a usable operator.
        if (static_cast<int>(weight * 100.0f) > 0) any = true;
    }
    if (!any) throw platform::ArgumentError("No operator has a weight of at least 0.01.", "weights");
    // Without "+" or "-" an equation whose result is already known has no
    // operator to take, and the fill would fail on every such layout.
    if (!recipe.weights.count("+") && !recipe.weights.count("-"))
        throw platform::ArgumentError("The weights need \"+\" or \"-\": they are the only operators every equation admits.",
                                      "weights");
}

// The check reads the member, because the parameter has already been moved from. If it throws,
// neither the model nor the sketch has been given the size.
LevelMaker::LevelMaker(LevelRecipe recipe) : _recipe(std::move(recipe)) {
    Check(_recipe);
    _model.ResizeGrid(_recipe.size);
    _sketch = Algorithm::LevelSketch(_recipe.size);
}

// Tries until one layout holds exactly the number of equations asked for and, with span set,
// reaches across the board. A layout with fewer equations is dropped, not topped up.
bool LevelMaker::Layout(LevelMakerStats* stats) {
    for (int attempt = 0; attempt < _recipe.layoutAttempts; ++attempt) {
        if (stats) ++stats->layouts;
        // Set before the sketch is touched, so a failed attempt also forces a rebuild of the
        // model.
        _modelStale = true;
        int laid = _recipe.dense ? _sketch.GrowDense(_recipe.equations, 50 * _recipe.equations)
                                 : _sketch.Layout(_recipe.equations);
        if (laid == _recipe.equations && (!_recipe.span || _sketch.SpansBoard()))
            return true;
    }
    return false;
}

// The cells have to be built before values can be written into them. The same model object is
// returned each time, so a reference from an earlier call shows the new contents after a rebuild.
Algorithm::Grid& LevelMaker::Model() {
    if (_modelStale) {
        _sketch.BuildModel(_model);
        _sketch.WriteValues(_model);
        _modelStale = false;
    }
    return _model;
}

// Applies the recipe's limits to the model, rebuilding it first if needed. Fill does not come
// through here; it asks the sketch's own check of the same name.
bool LevelMaker::ValuesAcceptable() {
    const auto& equations = Model().Equations();
    for (std::size_t e = 0; e < equations.size(); ++e) {
        const auto& cells = equations[e]->Cells();
        for (Algorithm::Cell* cell : equations[e]->NumberCells()) {
            // All number cells of the equation are tested before the operands are read below. That
            // is why those can be dereferenced without a test, and why the divisor is at least 1.
            auto v = TryParse(cell->Value);
            if (!v || *v < 1 || *v > _recipe.maxValue) return false;
        }
        auto op = Operation::FromText(equations[e]->Operator());
        if (!op) return false;
        int a = *TryParse(cells[0]->Value), b = *TryParse(cells[2]->Value);
        // Exactness is required of every equation; the weak-equation and repeat tests after it
        // apply only with noTrivial.
        if (!Operation::IsExact(a, *op, b)) return false;
        if (!_recipe.noTrivial) continue;
        if (WeakEquationReason(a, *op, b)) return false;
        // Looking only at earlier equations compares each pair once. The comparison is by text, so
        // only equations written the same way count as repeats.
        for (std::size_t earlier = 0; earlier < e; ++earlier)
            if (equations[earlier]->ToString() == equations[e]->ToString()) return false;
    }
    return true;
}

// Refills the same layout until one filling is acceptable, the fills per layout are used up, or
// the sketch runs out of steps.
bool LevelMaker::Fill(LevelMakerStats* stats) {
    bool filled = false;
    for (int fill = 0; fill < _recipe.fillsPerLayout && !filled && !_sketch.OutOfSteps(); ++fill) {
        if (stats) ++stats->fills;
        // The values are examined only after a filling succeeded, as the second call is skipped
        // when the first answers false.
        filled = _sketch.FillWithin(_recipe.weights, _recipe.maxValue, _recipe.noTrivial, _recipe.dense) &&
                 _sketch.ValuesAcceptable(_recipe.maxValue, _recipe.noTrivial);
    }
    // Assigned, not added, because the sketch keeps the count itself.
    if (stats) stats->fillSteps = _sketch.Steps();
    // A failed fill may have changed values too, so the model is marked stale whatever the
    // outcome.
    _modelStale = true;
    return filled;
}

std::optional<PuzzleInfo> LevelMaker::Make(LevelMakerStats* stats) {
    _failure.clear();
    _failureArgument.clear();
    int laidOut = 0, filled = 0, graded = 0;
    // Set once, outside the loop, so all rounds draw on one limit. A hard layout early on leaves
    // fewer draws for later ones.
    _sketch.LimitSteps(_recipe.fillSteps);
    for (int round = 0; round < _recipe.rounds; ++round) {
        // Failing to lay out ends the whole call, since each round would repeat the same attempts
        // with the same settings. A failed fill, in contrast, usually just moves on to a new
        // layout.
        if (!Layout(stats)) {
            _failure = "could not lay out " + std::to_string(_recipe.equations) + " equations " +
                       (_recipe.span ? "reaching every edge of " : "on ") + "a " + std::to_string(_recipe.size.x) +
                       "x" + std::to_string(_recipe.size.y) + " board in " +
                       std::to_string(_recipe.layoutAttempts) + " attempts";
            _failureArgument = "equations";
            return std::nullopt;
        }
        ++laidOut;
        if (!Fill(stats)) {
            // Fill answers false both for an unlucky layout and for an exhausted limit. Only the
            // second ends the search, because no later round could fill anything either.
            if (!_sketch.OutOfSteps()) continue;
            _failure = "filling " + std::to_string(_recipe.equations) + " equations on a " +
                       std::to_string(_recipe.size.x) + "x" + std::to_string(_recipe.size.y) +
                       " board took more than " + std::to_string(_recipe.fillSteps) + " equation draws (" +
                       std::to_string(laidOut) + " layouts tried); use fewer equations or a smaller board";
            _failureArgument = "equations";
            return std::nullopt;
        }
        ++filled;
        // PickBoxes and ToPuzzleInfo on the sketch, as they would run on the model.
        for (int pick = 0; pick < _recipe.picksPerFill; ++pick) {
            if (stats) ++stats->picks;
            auto blanks = _sketch.PickBoxes(_recipe.blanks);
            if (_recipe.cover && !_sketch.Covers(blanks)) continue;
            // With a tier the grade comes first: it turns most choices away
            // for far less than the count of solutions costs on a large
            // board. (The solver's steps are forced, but only under exact
            // division; the count also weighs truncated quotients.)
            std::optional<PuzzleInfo> info;
            if (_recipe.tier) {
                info = _sketch.ToPuzzleInfo(blanks);
                ++graded;
                if (stats) ++stats->graded;
                auto grade = Reasoning::GradePuzzle(*info);
                // Solving by the grader's steps is required before the tier is compared. Both ends
                // of the harder-steps range are allowed: with 2 … 4, a grade with 4 passes and one
                // with 5 does not.
                if (!grade.solved || Reasoning::TierOf(grade) != *_recipe.tier ||
                    grade.harderSteps < _recipe.minHarderSteps || grade.harderSteps > _recipe.maxHarderSteps) {
                    if (stats) ++stats->offTier;
                    continue;
                }
            }
            if (_recipe.unique) {
                // The one solver object is reused, so the current choice must be described to it
                // before each count.
                _sketch.Describe(blanks, _solver);
                // Counting to two is enough: 1 means a single solution, and a second one already
                // rules the choice out.
                if (_solver.Count(2) != 1) {
                    // With a tier, this figure also takes in choices that had the right grade but
                    // not exactly one solution.
                    if (stats && _recipe.tier) ++stats->offTier;
                    continue;
                }
            }
            // With a tier the puzzle was already built for grading, and that same one is returned.
            if (!info) info = _sketch.ToPuzzleInfo(blanks);
            // Shuffled last, so only the accepted puzzle is reordered and the tests above ran on
            // the order as picked.
            Algorithm::ShuffleBlanks(*info);
            return info;
        }
    }
    // Blames the furthest stage reached. No filling at all points to the number limit, graded
    // choices point to the tier, and fillings without any grading point to the blanks, as when
    // every choice left some equation uncovered.
    _failureArgument = filled == 0 ? "max-value" : graded > 0 ? "tier" : "blanks";
    // A count of graded choices above zero means a tier was set, so reading it here is valid. The
    // harder-steps range is mentioned only if it was narrowed; 0 up to 1 << 20 (1,048,576) or more
    // is treated as no restriction.
    if (filled > 0 && graded > 0)
        _failure = "no puzzle came out " + std::string(Reasoning::TierName(*_recipe.tier)) +
                   (_recipe.minHarderSteps > 0 || _recipe.maxHarderSteps < (1 << 20)
                        ? " with " + std::to_string(_recipe.minHarderSteps) + " … " +
                              std::to_string(_recipe.maxHarderSteps) + " harder steps"
                        : std::string()) +
                   " (" +
                   std::to_string(graded) + " graded over " + std::to_string(filled) +
                   " fillings); change the blanks or the board for that tier";
    else if (filled == 0)
        _failure = "no filling kept every number within 1 … " + std::to_string(_recipe.maxValue) +
                   (_recipe.noTrivial ? " without multiplying or dividing by 1" : "") + " (" +
                   std::to_string(laidOut) + " layouts tried)";
    else
        _failure = "no choice of " + std::to_string(_recipe.blanks) + " blanks made the puzzle " +
                   std::string(_recipe.unique ? "have exactly one solution" : "") +
                   (_recipe.unique && _recipe.cover ? " and " : "") +
                   (_recipe.cover ? "give every equation a blank" : "") + " (" + std::to_string(filled) +
                   " fillings tried)";
    return std::nullopt;
}

} // namespace Game
