/*
 * Builds two fixed puzzles by hand and gives out one shared, read-only list of them. In both, the
 * given symbols and numbers come first and the blanks last, each blank holding the number that
 * completes its equations. An equation names just its first cell and its direction; the cells it
 * runs over must all be present among the holders.
 */
#include "puzzle/SamplePuzzleInfos.h"

namespace Game {
namespace {

PuzzleInfo FirstSample() {
    PuzzleInfo info;
    info.gridSize = {6, 7};
    info.holders = {
        {{2, 0}, "+", true},  {{3, 0}, "8", true},   {{4, 0}, "=", true},  {{5, 0}, "17", true},
        {{3, 1}, "+", true},  {{1, 2}, "5", true},   {{0, 3}, "5", true},  {{1, 3}, "+", true},
        {{3, 3}, "=", true},  {{4, 3}, "13", true},  {{1, 4}, "4", true},  {{3, 4}, "13", true},
        {{1, 5}, "=", true},  {{2, 6}, "+", true},   {{3, 6}, "8", true},  {{4, 6}, "=", true},
        {{1, 0}, "9", false}, {{3, 2}, "5", false},  {{2, 3}, "8", false}, {{1, 6}, "9", false},
        {{5, 6}, "17", false},
    };
    info.equations = {
        Equation::Create({1, 0}, Direction::Right), Equation::Create({3, 0}, Direction::Down),
        Equation::Create({1, 2}, Direction::Down),  Equation::Create({0, 3}, Direction::Right),
        Equation::Create({1, 6}, Direction::Right),
    };
    return info;
}

PuzzleInfo SecondSample() {
    PuzzleInfo info;
    info.gridSize = {5, 5};
    // Both equations cross at (2, 2), so its 2 must fit each: 7 + 2 = 9 downwards and 8 + 2 = 10
    // across.
    info.holders = {
        {{2, 0}, "7", true}, {{2, 1}, "+", true}, {{0, 2}, "8", true},  {{1, 2}, "+", true},  {{3, 2}, "=", true},
        {{2, 3}, "=", true}, {{2, 4}, "9", true}, {{2, 2}, "2", false}, {{4, 2}, "10", false},
    };
    info.equations = {Equation::Create({2, 0}, Direction::Down), Equation::Create({0, 2}, Direction::Right)};
    return info;
}

} // namespace

const std::vector<PuzzleInfo>& SamplePuzzleInfos::Infos() {
    static const std::vector<PuzzleInfo> infos{FirstSample(), SecondSample()};
    return infos;
}

} // namespace Game
