#pragma once
// Counts the ways the pool of a stored puzzle can fill its blanks so that every
// equation is right. Equal pool values are interchangeable (swapping two equal
// numbers is the same way), and counting stops at a limit, since the level
// tool only needs to know whether a puzzle has exactly one solution.
#include <string>
#include <vector>

#include "puzzle/PuzzleInfo.h"

namespace Game {

class PuzzleSolver {
public:
    struct Result {
        // Ways found, at most the limit asked for; 0 also when `problem` is set.
        int ways = 0;
        // Why the puzzle could not be searched (a blank that is not a number,
        // an equation off the holders); empty otherwise.
        std::string problem;
        // Values tried in blanks before the search ended: how much trial
        // settling the count took.
        long nodes = 0;
    };

    static Result CountSolutions(const PuzzleInfo& info, int limit = 2);
};

// Evaluates [n, op, n, …] with the game's precedence ("x", "*", "/" before
// "+", "-", left to right within a level) and 32-bit wrapping arithmetic.
// False when an operator is unknown or a division is by zero.
bool EvaluateMembers(const std::vector<int>& numbers, const std::vector<char>& operators, int& result);

} // namespace Game
