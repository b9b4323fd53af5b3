#include "generator/PuzzleConversion.h"

#include <algorithm>

#include "generator/RandomPick.h"
#include "puzzle/LinqExtensions.h"

namespace Game::Algorithm {

using platform::Vector2Int;

std::vector<::EquationPtr> ToStoredEquations(const Grid& model) {
    std::vector<::EquationPtr> records;
    records.reserve(model.Equations().size());
    for (const auto& equation : model.Equations())
        records.push_back(::Equation::Create(equation->Coordinate(), equation->Direction(),
                                             static_cast<int>(equation->Coordinates().size())));
    return records;
}

std::vector<Vector2Int> PickBoxes(std::span<const std::vector<Vector2Int>> recordCells,
                                  std::span<const std::vector<Vector2Int>> recordNumbers,
                                  std::span<const Vector2Int> numberCells, int count) {
    std::vector<Vector2Int> blanks;
    auto isBlank = [&](Vector2Int c) { return std::find(blanks.begin(), blanks.end(), c) != blanks.end(); };

    std::vector<std::size_t> open(recordCells.size());
    for (std::size_t i = 0; i < open.size(); ++i) open[i] = i;
    while (count > 0 && !open.empty()) {
        std::size_t record = RandomElement(open);
        Vector2Int chosen = RandomElement(recordNumbers[record]);
        if (!isBlank(chosen)) blanks.push_back(chosen);
        std::erase_if(open, [&](std::size_t e) {
            return std::find(recordCells[e].begin(), recordCells[e].end(), chosen) != recordCells[e].end();
        });
        --count;
    }

    std::vector<Vector2Int> candidates;
    for (Vector2Int c : numberCells)
        if (!isBlank(c) && std::find(candidates.begin(), candidates.end(), c) == candidates.end()) candidates.push_back(c);
    int extra = std::min(static_cast<int>(candidates.size()), std::max(count, 0));
    for (Vector2Int c : LinqExtensions::GetRandom(candidates, extra)) blanks.push_back(c);
    return blanks;
}

std::vector<Vector2Int> PickBoxes(const Grid& model, std::span<const ::EquationPtr> records, int count) {
    // The records' cells, worked out once: the picking looks at them often.
    std::vector<std::vector<Vector2Int>> cells, numbers;
    cells.reserve(records.size());
    numbers.reserve(records.size());
    for (const auto& record : records) {
        cells.push_back(record->Coordinates());
        numbers.push_back(record->NumberCells());
    }
    std::vector<Vector2Int> numberCells;
    for (const auto& equation : model.Equations())
        for (Cell* cell : equation->NumberCells()) numberCells.push_back(cell->Holder()->Coordinate());
    return PickBoxes(cells, numbers, numberCells, count);
}

std::vector<Vector2Int> PickBoxes(const Grid& model, int count) {
    auto records = ToStoredEquations(model);
    return PickBoxes(model, records, count);
}

PuzzleInfo ToPuzzleInfo(const Grid& model, std::span<const Vector2Int> blanks) {
    PuzzleInfo info;
    info.gridSize = model.Size();
    for (int y = 0; y < model.Size().y; ++y) {
        for (int x = 0; x < model.Size().x; ++x) {
            const CellPtr& cell = model(x, y).Item();
            if (!cell) continue;
            Vector2Int c{x, y};
            bool blank = std::find(blanks.begin(), blanks.end(), c) != blanks.end();
            info.holders.push_back(HolderInfo{c, cell->Value, !blank});
        }
    }
    info.equations = ToStoredEquations(model);
    return info;
}

} // namespace Game::Algorithm
