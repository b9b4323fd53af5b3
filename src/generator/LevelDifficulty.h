#pragma once
// How hard a level feels, in one figure with the parts it is made of. A
// player fills what one equation with one unknown gives away, again and again;
// each such blank costs a step, more with "x" or "/" and with large numbers.
// When no equation is down to one unknown the player has to try pool numbers,
// which costs far more. The solver's search size adds how much trying there
// is to do. `sumweave-levels stats` prints it and the catalogue's climb is
// measured with it.
#include <vector>

#include "puzzle/Level.h"
#include "puzzle/PuzzleInfo.h"

namespace Game {

struct LevelDifficulty {
    int blanks = 0;
    // Blanks filled by plain deduction before any trial is needed.
    int deduced = 0;
    // Values the solver tried while showing the solution is the only one.
    long searchNodes = 0;
    int smallest = 0;
    int largest = 0;
    // Operators of each kind: "+", "-", "x", "/".
    int operators[4] = {0, 0, 0, 0};
    // The played (trimmed) board.
    int width = 0;
    int height = 0;
    double score = 0.0;

    bool UsesTimesOrDivide() const { return operators[2] + operators[3] > 0; }
};

// Expects a level that the strict checks pass; blanks of other levels count
// as tried.
LevelDifficulty MeasureDifficulty(const PuzzleInfo& info);

// The figures of a run of levels by bands of `size` levels (in the order
// given): medians of difficulty and board area, and the share of levels
// using "x" or "/".
struct DifficultyBand {
    int first = 0;
    int last = 0;
    double medianScore = 0.0;
    int medianWidth = 0;
    int medianHeight = 0;
    int medianArea = 0;
    int medianBlanks = 0;
    double timesOrDivideShare = 0.0;
};
std::vector<DifficultyBand> Bands(const std::vector<Level>& levels, const std::vector<LevelDifficulty>& measured, int size);

} // namespace Game
