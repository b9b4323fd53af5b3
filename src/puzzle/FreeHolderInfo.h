#pragma once
// A board position with a list of candidate values. Kept as part of the stored
// record vocabulary; nothing creates or reads it yet.
#include <string>
#include <vector>

#include "platform/Types.h"

namespace Game {

struct FreeHolderInfo {
    platform::Vector2Int coordinate;
    std::vector<std::string> values;

    bool operator==(const FreeHolderInfo&) const = default;
};

} // namespace Game
