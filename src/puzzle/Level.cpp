/*
 * Stores a level as an object of "info" and "level", both required on reading, and calls it empty
 * without holders.
 */
#include "puzzle/Level.h"

namespace Game {

bool Level::IsEmpty() const { return info.holders.empty(); }

void to_json(nlohmann::json& j, const Level& level) {
    j = nlohmann::json::object();
    j["info"] = level.info;
    j["level"] = level.level;
}

void from_json(const nlohmann::json& j, Level& level) {
    j.at("info").get_to(level.info);
    j.at("level").get_to(level.level);
}

} // namespace Game
