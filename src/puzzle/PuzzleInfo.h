#pragma once
// A stored puzzle: board size, every occupied position and the equations that
// run across the board. A plain value, copied freely; its equations are shared
// objects (see Equation).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Types.h"
#include "puzzle/Equation.h"
#include "puzzle/HolderInfo.h"

namespace Game {

struct PuzzleInfo {
    // The largest board side the level tool and the editor make; the catalogue
    // loader leaves out anything larger, which would only play slowly.
    static constexpr int MAX_SIDE = 64;

    // x columns, y rows.
    platform::Vector2Int gridSize;
    // Each coordinate at most once.
    std::vector<HolderInfo> holders;
    std::vector<EquationPtr> equations;

    // The values of the blanks in holder order: the pool's number cells, shown
    // in exactly this order.
    std::vector<std::string> Cells() const;

    // A new record on the holders' bounding box: coordinates shifted so the box
    // starts at (0, 0), gridSize the box size, and new equation objects. The
    // stored gridSize is ignored. Without holders the result has size (0, 0)
    // and the equations are copied unshifted.
    PuzzleInfo Trim() const;
};

void to_json(nlohmann::json& j, const PuzzleInfo& info);
// Strict: raises nlohmann's error on a missing or mistyped field.
void from_json(const nlohmann::json& j, PuzzleInfo& info);

} // namespace Game
