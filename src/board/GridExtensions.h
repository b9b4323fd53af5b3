#pragma once
// Helpers over a board grid.
#include <vector>

namespace Game {

class CellHolder;
class Grid;

class GridExtensions {
public:
    // The holders (0, row) ... (Size().x - 1, row), in that order.
    static std::vector<CellHolder*> GetRow(const Grid& grid, int row);
};

} // namespace Game
