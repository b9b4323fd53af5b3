#pragma once
// The checks a level designer runs over a catalogue before it ships: that its
// levels are numbered 1 … N, that every holder and equation is where play
// expects it, that every equation is right with the blanks filled by their
// answers, and (strict) that every equation has a blank, divides exactly,
// asks something of the player (no "x 1", "/ 1", "a / a", "a - a", "+ 0",
// "- 0") and appears once in its level. Each problem is one line naming the
// level and the equation's first cell.
#include <optional>
#include <string>
#include <vector>

#include "puzzle/Level.h"

namespace Game {

struct LevelCheckOptions {
    std::optional<int> maxValue;
    bool strict = false;
};

class LevelChecks {
public:
    // Problems of one level, each line starting with "level N: ".
    static std::vector<std::string> CheckLevel(const Level& level, const LevelCheckOptions& options = {});
    // Problems of a whole catalogue: numbering first, then level by level.
    static std::vector<std::string> CheckCatalogue(const std::vector<Level>& levels,
                                                   const LevelCheckOptions& options = {});
};

} // namespace Game
