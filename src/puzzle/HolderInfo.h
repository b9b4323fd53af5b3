#pragma once
// One occupied board position of a stored puzzle: a given number, operator or
// "=" (isFixed), or a blank whose value is the answer the player receives as a
// movable number cell.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Types.h"

namespace Game {

struct HolderInfo {
    platform::Vector2Int coordinate;
    std::string value;
    bool isFixed = false;

    bool operator==(const HolderInfo&) const = default;
};

void to_json(nlohmann::json& j, const HolderInfo& holder);
// Strict: a missing or mistyped field raises nlohmann's error naming it.
void from_json(const nlohmann::json& j, HolderInfo& holder);

} // namespace Game
