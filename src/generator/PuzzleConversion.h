#pragma once
// From a filled generator model to a stored puzzle, as the level editor does
// it: picking the blanks ("boxes") the player will fill, and turning the model
// plus those blanks into a PuzzleInfo. Free functions over the model, so the
// editor screen, the level tool and the tests share them.
#include <span>
#include <string>
#include <vector>

#include "generator/Grid.h"
#include "platform/Types.h"
#include "puzzle/Equation.h"
#include "puzzle/PuzzleInfo.h"

namespace Game::Algorithm {

// One stored record per model equation, in model order: first cell, `Down`
// when its first two cells share a column (else `Right`), and five cells.
std::vector<::EquationPtr> ToStoredEquations(const Grid& model);

// Draws `count` blanks among the number cells. First every record gets one
// (a blank at a crossing serves both of its equations), drawing each next
// blank from a record that has none yet; what is left of `count` then goes to
// number cells of the model's equations drawn without repetition. Operator and
// "=" cells are never picked. Answers the blanks' coordinates in pick order.
std::vector<platform::Vector2Int> PickBoxes(const Grid& model, std::span<const ::EquationPtr> records, int count);
// As above over the model's own equations.
std::vector<platform::Vector2Int> PickBoxes(const Grid& model, int count);
// The same picking over plain coordinates: each record's cells and its number
// cells, and the number cells of the model's equations in equation order.
std::vector<platform::Vector2Int> PickBoxes(std::span<const std::vector<platform::Vector2Int>> recordCells,
                                            std::span<const std::vector<platform::Vector2Int>> recordNumbers,
                                            std::span<const platform::Vector2Int> numberCells, int count);

// The stored puzzle: one holder per occupied position in board order (row by
// row from the top, left to right), a blank where `blanks` names it; the
// board's size; the model's equations as ToStoredEquations gives them.
PuzzleInfo ToPuzzleInfo(const Grid& model, std::span<const platform::Vector2Int> blanks);

// The pool shows the blanks in holder order, and ToPuzzleInfo writes them row
// by row: left so, pool slot i answers the i-th blank in reading order. This
// deals the blank holders out again over the places blanks take in the list,
// in an order drawn from the process-wide random source (same seed, same
// order), so that at most a quarter of the slots line up with their blank in
// reading order by value whenever the values allow it; three blanks take any
// order but reading order and its reverse (by value, whenever the values
// allow it). Given holders keep their places.
void ShuffleBlanks(PuzzleInfo& info);
// How many pool slots hold the answer of the blank at the same place in
// reading order (top to bottom, left to right).
int SlotsInReadingOrder(const PuzzleInfo& info);

// The level's layout, wherever it lies on its board: the places of its cells
// and equations after trimming, as text. Two levels with the same key play on
// the same shape.
std::string LayoutKey(const PuzzleInfo& info);

// Each equation as the solved board reads it, "7 + 2 = 9" (blanks hold their
// answers), in equation order; an equation over a missing holder is left out.
std::vector<std::string> EquationTexts(const PuzzleInfo& info);

} // namespace Game::Algorithm
