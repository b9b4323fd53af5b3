/*
 * Lists a puzzle's blank values, cuts a puzzle down to its occupied area, and converts puzzles and
 * their holders to and from JSON. The writing and reading functions share their key names, so a
 * key changed on one side must change on the other. Null entries in the equation list are
 * tolerated: trimming and writing both leave them out, so the result may hold fewer equations than
 * the source.
 */
#include "puzzle/PuzzleInfo.h"

#include <algorithm>

namespace Game {

std::vector<std::string> PuzzleInfo::Cells() const {
    std::vector<std::string> cells;
    for (const auto& holder : holders)
        if (!holder.isFixed) cells.push_back(holder.value);
    return cells;
}

PuzzleInfo PuzzleInfo::Trim() const {
    PuzzleInfo trimmed;
    platform::Vector2Int min{0, 0};
    if (!holders.empty()) {
        min = holders.front().coordinate;
        platform::Vector2Int max = min;
        for (const auto& holder : holders) {
            min.x = std::min(min.x, holder.coordinate.x);
            min.y = std::min(min.y, holder.coordinate.y);
            max.x = std::max(max.x, holder.coordinate.x);
            max.y = std::max(max.y, holder.coordinate.y);
        }
        // Both end columns count, hence the + 1: holders in columns 2 to 5 give a width of 4.
        trimmed.gridSize = {max.x - min.x + 1, max.y - min.y + 1};
    }
    trimmed.holders.reserve(holders.size());
    for (const auto& holder : holders)
        trimmed.holders.push_back(HolderInfo{holder.coordinate - min, holder.value, holder.isFixed});
    trimmed.equations.reserve(equations.size());
    for (const auto& equation : equations) {
        if (!equation) continue;
        trimmed.equations.push_back(Equation::Create(equation->coordinate - min, equation->direction, equation->count));
    }
    return trimmed;
}

void to_json(nlohmann::json& j, const HolderInfo& holder) {
    j = nlohmann::json::object();
    j["coordinate"] = holder.coordinate;
    j["value"] = holder.value;
    j["isFixed"] = holder.isFixed;
}

void from_json(const nlohmann::json& j, HolderInfo& holder) {
    j.at("coordinate").get_to(holder.coordinate);
    j.at("value").get_to(holder.value);
    j.at("isFixed").get_to(holder.isFixed);
}

void to_json(nlohmann::json& j, const PuzzleInfo& info) {
    auto equations = nlohmann::json::array();
    for (const auto& equation : info.equations)
        if (equation) equations.push_back(*equation);
    j = nlohmann::json::object();
    j["gridSize"] = info.gridSize;
    j["holders"] = info.holders;
    j["equations"] = std::move(equations);
}

void from_json(const nlohmann::json& j, PuzzleInfo& info) {
    // Fields are replaced as they are read, so an error on a later field leaves `info` partly
    // overwritten.
    j.at("gridSize").get_to(info.gridSize);
    info.holders = j.at("holders").get<std::vector<HolderInfo>>();
    // The loop below appends, so equations already in `info` have to go first.
    info.equations.clear();
    for (const auto& item : j.at("equations")) {
        auto equation = std::make_shared<Equation>();
        item.get_to(*equation);
        info.equations.push_back(std::move(equation));
    }
}

} // namespace Game
