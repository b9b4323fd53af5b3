#include "puzzle/CatalogueWriter.h"

namespace Game::CatalogueWriter {

nlohmann::json ToJson(const std::vector<Level>& levels, const std::vector<nlohmann::json>& leftOut) {
    auto list = nlohmann::json::array();
    for (const auto& level : levels) list.push_back(level);
    // After the stored levels, so a level stored since under the same number
    // still comes first when the file is read again.
    for (const auto& entry : leftOut) list.push_back(entry);
    auto json = nlohmann::json::object();
    json["_levels"] = std::move(list);
    return json;
}

std::string ToText(const std::vector<Level>& levels, const std::vector<nlohmann::json>& leftOut) {
    // One level a line, without spaces: the shipped catalogue is downloaded by
    // the browser build, and a change to a level still shows as a change to
    // its own line.
    std::string out = "{\"_levels\":[";
    bool first = true;
    auto line = [&](const nlohmann::json& entry) {
        out += first ? "\n" : ",\n";
        first = false;
        out += entry.dump();
    };
    for (const auto& level : levels) {
        // The members in the order a reader expects them, number first.
        auto equations = nlohmann::json::array();
        for (const auto& equation : level.info.equations)
            if (equation) equations.push_back(*equation);
        out += first ? "\n" : ",\n";
        first = false;
        out += "{\"level\":" + std::to_string(level.level) + ",\"info\":{\"gridSize\":" +
               nlohmann::json(level.info.gridSize).dump() + ",\"holders\":" + nlohmann::json(level.info.holders).dump() +
               ",\"equations\":" + equations.dump() + "}}";
    }
    for (const auto& entry : leftOut) line(entry);
    out += first ? "]}\n" : "\n]}\n";
    return out;
}

} // namespace Game::CatalogueWriter
