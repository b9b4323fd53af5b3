#pragma once
// Layout arithmetic for the number-cell pool: how many columns and rows of
// cells fit a content area of a given shape.
#include "platform/Types.h"

namespace Game {

class GridUtils {
public:
    // (columns, rows) for `count` cells in `contentSize` with `spacing` between
    // cells: rows follow the area's height-to-width ratio, columns grow until
    // every cell has a place. All arithmetic in 32-bit floats.
    static platform::Vector2Int CalculateGridSize(int count, platform::Vector2 contentSize, float spacing);
};

} // namespace Game
