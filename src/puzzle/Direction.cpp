/*
 * Turns a direction into a one-cell step, with y growing downwards, and tells whether a value is
 * one of the four.
 */
#include "puzzle/Direction.h"

#include <string>

#include "platform/Errors.h"

namespace Game::DirectionExtensions {

platform::Vector2Int ToVector(Direction direction) {
    switch (direction) {
    case Direction::Right: return {1, 0};
    case Direction::Down: return {0, 1};
    case Direction::Left: return {-1, 0};
    case Direction::Up: return {0, -1};
    }
    // Reached by a value cast from some other integer, such as 7, which the enum can hold.
    throw platform::ArgumentOutOfRangeError("direction", std::to_string(static_cast<std::int32_t>(direction)));
}

bool IsDefined(Direction direction) {
    auto value = static_cast<std::int32_t>(direction);
    return value >= 0 && value <= 3;
}

} // namespace Game::DirectionExtensions
