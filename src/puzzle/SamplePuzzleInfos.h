#pragma once
// Two built-in puzzles, created once at first use. Handy for tests and tools;
// play reads only the catalogue.
#include <vector>

#include "puzzle/PuzzleInfo.h"

namespace Game {

class SamplePuzzleInfos {
public:
    static const std::vector<PuzzleInfo>& Infos();
};

} // namespace Game
