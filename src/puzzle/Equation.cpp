/*
 * Builds equations, lists the cells they cover and stores them as JSON.
 */
#include "puzzle/Equation.h"

#include <algorithm>

#include "puzzle/LinqExtensions.h"

std::shared_ptr<Equation> Equation::Create(platform::Vector2Int coordinate, Game::Direction direction, int count) {
    auto equation = std::make_shared<Equation>();
    equation->coordinate = coordinate;
    equation->direction = direction;
    equation->count = count;
    return equation;
}

int Equation::CellCount() const { return std::max(count, MIN_CELL_COUNT); }

std::vector<platform::Vector2Int> Equation::Coordinates() const {
    auto step = Game::ToVector(direction);
    int n = CellCount();
    std::vector<platform::Vector2Int> result;
    result.reserve(static_cast<std::size_t>(n));
    // From (2, 1) going Down with count 0 this gives (2, 1) to (2, 5), as CellCount raises the 0
    // to 5.
    for (int i = 0; i < n; ++i) result.push_back(coordinate + step * i);
    return result;
}

std::vector<platform::Vector2Int> Equation::NumberCells() const {
    // Positions 2 and 4 exist for any count, because Coordinates never has fewer than five cells.
    return LinqExtensions::ToVector(LinqExtensions::Indexes(Coordinates(), {0, 2, 4}));
}

void to_json(nlohmann::json& j, const Equation& equation) {
    j = nlohmann::json::object();
    j["coordinate"] = equation.coordinate;
    j["direction"] = static_cast<std::int32_t>(equation.direction);
    j["count"] = equation.count;
}

void from_json(const nlohmann::json& j, Equation& equation) {
    j.at("coordinate").get_to(equation.coordinate);
    // The cast keeps any integer; a value outside 0 to 3 is first refused when ToVector runs.
    equation.direction = static_cast<Game::Direction>(j.at("direction").get<std::int32_t>());
    // Only count may be absent.
    equation.count = j.contains("count") ? j.at("count").get<int>() : 0;
}
