#include "puzzle/GridUtils.h"

#include <cmath>

namespace Game {

platform::Vector2Int GridUtils::CalculateGridSize(int count, platform::Vector2 contentSize, float spacing) {
    if (count <= 0) return {0, 0};
    float ratio = (contentSize.y + spacing) / (contentSize.x + spacing);
    // A flat or degenerate area would never gain a row and loop for ever; an
    // area without width would never gain a column. Fall back to one line.
    if (std::isnan(ratio) || ratio <= 0.0f) return {count, 1};
    if (std::isinf(ratio)) return {1, count};
    int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count) / ratio)));
    int rows = static_cast<int>(std::floor(ratio * static_cast<float>(columns)));
    while (static_cast<long long>(columns) * rows < count) {
        ++columns;
        rows = static_cast<int>(std::floor(ratio * static_cast<float>(columns)));
    }
    return {columns, rows};
}

} // namespace Game
