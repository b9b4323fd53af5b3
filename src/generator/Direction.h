#pragma once
// The generator's own direction of an equation on its model: which way a new
// equation may still cross a cell. Distinct from the board's Game::Direction.
#include <cstdint>

#include "platform/Types.h"

namespace Game::Algorithm {

enum class Direction : std::int32_t { None = 0, Vertical = 1, Horizontal = 2 };

namespace DirectionExtensions {

constexpr Direction Opposite(Direction direction) {
    switch (direction) {
    case Direction::Vertical: return Direction::Horizontal;
    case Direction::Horizontal: return Direction::Vertical;
    default: return Direction::None;
    }
}

// Rows grow downwards, so everything that is not horizontal steps along y.
constexpr platform::Vector2Int StepVector(Direction direction) {
    return direction == Direction::Horizontal ? platform::Vector2Int{1, 0} : platform::Vector2Int{0, 1};
}

} // namespace DirectionExtensions

const char* ToString(Direction direction);

} // namespace Game::Algorithm
