#pragma once
// The four board directions an equation can run in. Stored equations only use
// Right and Down; Left and Up exist for walking the board.
#include <cstdint>

#include "platform/Types.h"

namespace Game {

enum class Direction : std::int32_t {
    Right = 0,
    Down = 1,
    Left = 2,
    Up = 3,
};

namespace DirectionExtensions {
// The one-step offset of `direction` on the board (y grows downwards). Any
// value outside the enumeration raises ArgumentOutOfRangeError("direction").
platform::Vector2Int ToVector(Direction direction);
// Whether `direction` is one of the four named values.
bool IsDefined(Direction direction);
} // namespace DirectionExtensions

using DirectionExtensions::ToVector;

} // namespace Game
