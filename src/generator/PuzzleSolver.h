#pragma once
// Counts the ways the pool of a stored puzzle can fill its blanks so that every
// equation is right. Equal pool values are interchangeable (swapping two equal
// numbers is the same way), and counting stops at a limit, since the level
// tool only needs to know whether a puzzle has exactly one solution.
//
// The search runs on integers only. A stored puzzle is read into it once
// (CountSolutions); the level maker, which asks about hundreds of choices of
// blanks, describes each one straight from its own numbers into a solver it
// keeps (Clear, AddBlank, AddConstant, AddOperator, EndEquation, Count), so
// no text is built or read and the buffers are reused.
#include <string>
#include <vector>

#include "puzzle/Operation.h"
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

    // Forgets the puzzle described so far, keeping the buffers.
    void Clear();
    // A blank whose answer `value` goes into the pool; its index, counted from 0.
    int AddBlank(int value);
    // The members of the equation being described, left to right: numbers
    // (a constant, or a blank by its index) between operators, the result last.
    void AddConstant(int value);
    void AddBlankNumber(int blank);
    void AddOperator(Operation::Op op);
    void EndEquation();
    // Ways up to `limit` for the puzzle described; Nodes() then tells the work.
    int Count(int limit);
    long Nodes() const { return _nodes; }

private:
    struct Slot {
        int blank; // -1 for a constant
        int value;
    };
    // One equation: its slots [slotBegin, slotEnd) (the result last), its
    // operators [opBegin, opEnd), and how many of its blanks are still open.
    struct SearchEquation {
        int slotBegin, slotEnd, opBegin, opEnd;
        int unassigned;
    };

    bool IsRight(const SearchEquation& e) const;
    int ChooseBlank() const;
    void Walk(int open);

    std::vector<Slot> _slots;
    std::vector<Operation::Op> _ops;
    std::vector<SearchEquation> _equations;
    int _slotBegin = 0, _opBegin = 0;
    std::vector<int> _blankValue; // per blank: the index of its value in _values
    std::vector<int> _values, _counts;
    // Per blank, its equations: _blankEquations[_blankEquationStart[b] …
    // _blankEquationStart[b + 1]).
    std::vector<int> _blankEquationStart, _blankEquations;
    std::vector<int> _assigned;
    // Scratch for longer equations (and for Count's bookkeeping).
    mutable std::vector<int> _numbers, _terms;
    mutable std::vector<Operation::Op> _termOps;
    int _limit = 0;
    int _ways = 0;
    long _nodes = 0;
};

// Evaluates [n, op, n, …] with the game's precedence ("x", "*", "/" before
// "+", "-", left to right within a level) and 32-bit wrapping arithmetic.
// False when an operator is unknown or a division is by zero.
bool EvaluateMembers(const std::vector<int>& numbers, const std::vector<char>& operators, int& result);

} // namespace Game
