#pragma once
// One entry of the level catalogue: a puzzle and its level number.
#include <nlohmann/json.hpp>

#include "puzzle/PuzzleInfo.h"

namespace Game {

struct Level {
    PuzzleInfo info;
    int level = 0;

    // True when the puzzle has no holder (the "no such level" answer).
    bool IsEmpty() const;
};

void to_json(nlohmann::json& j, const Level& level);
void from_json(const nlohmann::json& j, Level& level);

} // namespace Game
