/*
 * Carries a filled Grid over into a PuzzleInfo and derives facts from the result. PickBoxes
 * chooses coordinates, ToPuzzleInfo marks the holders there as blanks, and ShuffleBlanks then
 * reorders those holders in the list, so it has to run after ToPuzzleInfo. The order of the blank
 * holders is the order of the pool; their coordinates and answers stay as they are. The picks
 * share one random engine, so an added or dropped draw changes what the same seed produces
 * afterwards.
 */
#include "generator/PuzzleConversion.h"

#include <map>

#include <algorithm>
#include <climits>
#include <string>

#include "generator/RandomPick.h"
#include "puzzle/LinqExtensions.h"

namespace Game::Algorithm {

using platform::Vector2Int;

// Record i stands for model equation i. The length is the equation's own number of cells,
// operators and "=" included, so "7 + 2 = 9" is stored with 5.
std::vector<::EquationPtr> ToStoredEquations(const Grid& model) {
    std::vector<::EquationPtr> records;
    records.reserve(model.Equations().size());
    for (const auto& equation : model.Equations())
        records.push_back(::Equation::Create(equation->Coordinate(), equation->Direction(),
                                             static_cast<int>(equation->Coordinates().size())));
    return records;
}

// `recordCells` and `recordNumbers` run in parallel: index i is the same record in both, and each
// record needs at least one number cell, or the draw from it throws. The result may be shorter
// than `count` when the number cells run out, and is empty for a count of 0 or less.
std::vector<Vector2Int> PickBoxes(std::span<const std::vector<Vector2Int>> recordCells,
                                  std::span<const std::vector<Vector2Int>> recordNumbers,
                                  std::span<const Vector2Int> numberCells, int count) {
    std::vector<Vector2Int> blanks;
    auto isBlank = [&](Vector2Int c) { return std::find(blanks.begin(), blanks.end(), c) != blanks.end(); };

    // Indices of the records that have no blank yet.
    std::vector<std::size_t> open(recordCells.size());
    for (std::size_t i = 0; i < open.size(); ++i) open[i] = i;
    while (count > 0 && !open.empty()) {
        std::size_t record = RandomElement(open);
        Vector2Int chosen = RandomElement(recordNumbers[record]);
        if (!isBlank(chosen)) blanks.push_back(chosen);
        // Closes every record through the chosen cell, not only the drawn one. If two equations
        // cross at (0,0) and that cell is drawn with count 3, both close at once and 2 blanks are
        // left for the free draw below; drawing (2,0) would leave the second equation open.
        std::erase_if(open, [&](std::size_t e) {
            return std::find(recordCells[e].begin(), recordCells[e].end(), chosen) != recordCells[e].end();
        });
        --count;
    }

    // A crossing cell appears in `numberCells` once per equation. Without dropping the repeats it
    // would be likelier to be drawn and could become a blank twice.
    std::vector<Vector2Int> candidates;
    for (Vector2Int c : numberCells)
        if (!isBlank(c) && std::find(candidates.begin(), candidates.end(), c) == candidates.end()) candidates.push_back(c);
    // Bounded on both sides: with 7 still wanted and 4 candidates left it is 4, and a negative
    // count gives 0.
    int extra = std::min(static_cast<int>(candidates.size()), std::max(count, 0));
    for (Vector2Int c : LinqExtensions::GetRandom(candidates, extra)) blanks.push_back(c);
    return blanks;
}

// The caller's records decide which equations get a blank first, while the free draw afterwards
// covers the number cells of the model's own equations.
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
            // A blank's holder still carries its value, which is the answer; only isFixed tells it
            // from a given. A coordinate in `blanks` without a cell on the board has no effect.
            bool blank = std::find(blanks.begin(), blanks.end(), c) != blanks.end();
            info.holders.push_back(HolderInfo{c, cell->Value, !blank});
        }
    }
    info.equations = ToStoredEquations(model);
    return info;
}

namespace {

// The blank holders' places in reading order: row by row, left to right.
std::vector<std::size_t> ReadingOrder(const PuzzleInfo& info) {
    // Answers indices into info.holders. They are sorted by coordinate because after ShuffleBlanks
    // the list order no longer follows the board.
    std::vector<std::size_t> blanks;
    for (std::size_t i = 0; i < info.holders.size(); ++i)
        if (!info.holders[i].isFixed) blanks.push_back(i);
    std::stable_sort(blanks.begin(), blanks.end(), [&](std::size_t a, std::size_t b) {
        Vector2Int p = info.holders[a].coordinate, q = info.holders[b].coordinate;
        return p.y != q.y ? p.y < q.y : p.x < q.x;
    });
    return blanks;
}

} // namespace

// Compares values, not holders, so equal numbers count as lined up. A pool of 3, 5, 3 against
// answers 3, 3, 5 in reading order gives 1.
int SlotsInReadingOrder(const PuzzleInfo& info) {
    auto reading = ReadingOrder(info);
    int same = 0;
    std::size_t slot = 0;
    for (const auto& holder : info.holders)
        if (!holder.isFixed) same += holder.value == info.holders[reading[slot++]].value ? 1 : 0;
    return same;
}

void ShuffleBlanks(PuzzleInfo& info) {
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < info.holders.size(); ++i)
        if (!info.holders[i].isFixed) places.push_back(i);
    // With fewer than two blanks there is nothing to reorder, and no random number is used up.
    if (places.size() < 2) return;
    auto reading = ReadingOrder(info);

    // Deals are drawn as orders of the blanks (positions in `places`), and
    // the holders moved only once, to the best.
    std::vector<std::size_t> best;
    if (places.size() == 3) {
        // Of three only the two rotations keep every slot away from its
        // blank, and a player learns them at once: any order but reading
        // order and its reverse, one drawn. Orders that read as one of those
        // two through equal values are left out while another remains.
        auto valueAt = [&](std::size_t holder) -> const std::string& { return info.holders[holder].value; };
        // Entry i names the blank that slot i gets: {1, 2, 0} shows the second blank first and the
        // first one last.
        const std::size_t ORDERS[4][3] = {{0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}};
        std::vector<const std::size_t*> fine;
        for (const auto& candidate : ORDERS) {
            bool forward = true, backward = true;
            for (std::size_t i = 0; i < 3; ++i) {
                const auto& shown = valueAt(places[candidate[i]]);
                forward = forward && shown == valueAt(reading[i]);
                backward = backward && shown == valueAt(reading[2 - i]);
            }
            // With values 4, 4, 7 listed in board order, {1, 0, 2} reads 4, 4, 7 (forward) and {2,
            // 0, 1} reads 7, 4, 4 (backward), so the other two orders remain, both reading 4, 7,
            // 4.
            if (!forward && !backward) fine.push_back(candidate);
        }
        // Happens for 5, 5, 5, where each order reads the same both ways.
        if (fine.empty())
            for (const auto& candidate : ORDERS) fine.push_back(candidate);
        const std::size_t* chosen = fine[RandomIndex(fine.size())];
        best.assign(chosen, chosen + 3);
    }
    // Integer division: 2 blanks allow 0 slots in line, 9 allow 2.
    const int allowed = static_cast<int>(places.size()) / 4;
    std::vector<std::size_t> order(places.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // 0 skips the loop below when three blanks were already dealt; INT_MAX makes the first draw
    // count as an improvement, so `best` is filled before it is used.
    int bestSame = best.empty() ? INT_MAX : 0;
    // A handful of draws nearly always finds one; equal values can make it
    // impossible, and then the draw with the fewest slots in line is kept.
    for (int draw = 0; draw < 64 && bestSame > allowed; ++draw) {
        // A Fisher-Yates shuffle. It goes on from the previous draw's order, which leaves each
        // order equally likely.
        for (std::size_t i = order.size() - 1; i > 0; --i) std::swap(order[i], order[RandomIndex(i + 1)]);
        int same = 0;
        for (std::size_t i = 0; i < order.size(); ++i)
            same += info.holders[places[order[i]]].value == info.holders[reading[i]].value ? 1 : 0;
        if (same < bestSame) best = order, bestSame = same;
    }
    // All blanks are moved out before one is put back, since writing in place would overwrite
    // holders still to be dealt. With places {1, 4, 6} and best {1, 2, 0}, holder 1 receives the
    // former 4, 4 the former 6 and 6 the former 1.
    std::vector<HolderInfo> blanks;
    blanks.reserve(places.size());
    for (std::size_t i : places) blanks.push_back(std::move(info.holders[i]));
    for (std::size_t i = 0; i < places.size(); ++i) info.holders[places[i]] = std::move(blanks[best[i]]);
}

// Null equations and those over a missing holder are skipped, so an index into the result need not
// match one into info.equations.
std::vector<std::string> EquationTexts(const PuzzleInfo& info) {
    // Points into info.holders instead of copying the texts; should a coordinate occur twice,
    // emplace keeps the first.
    std::map<Vector2Int, const std::string*> valueAt;
    for (const auto& holder : info.holders) valueAt.emplace(holder.coordinate, &holder.value);
    std::vector<std::string> texts;
    for (const auto& e : info.equations) {
        if (!e) continue;
        std::string text;
        bool whole = true;
        for (auto c : e->Coordinates()) {
            auto it = valueAt.find(c);
            if (it == valueAt.end()) {
                whole = false;
                break;
            }
            if (!text.empty()) text += ' ';
            text += *it->second;
        }
        if (whole) texts.push_back(std::move(text));
    }
    return texts;
}

// Values and the choice of blanks do not enter the key, and both lists are sorted, so shuffling
// the holders leaves it unchanged. A puzzle without holders has an empty key.
std::string LayoutKey(const PuzzleInfo& info) {
    if (info.holders.empty()) return {};
    PuzzleInfo trimmed = info.Trim();
    std::vector<std::pair<int, int>> cells;
    for (const auto& holder : trimmed.holders) cells.emplace_back(holder.coordinate.y, holder.coordinate.x);
    std::sort(cells.begin(), cells.end());
    std::vector<std::string> equations;
    for (const auto& e : trimmed.equations)
        if (e)
            equations.push_back(std::to_string(e->coordinate.x) + "," + std::to_string(e->coordinate.y) + "," +
                                std::to_string(static_cast<int>(e->direction)) + "," + std::to_string(e->CellCount()));
    // Sorted as text, so "10,0" comes before "2,0"; that is enough, as the order only has to be
    // the same for the same equations.
    std::sort(equations.begin(), equations.end());
    // For a trimmed 5x1 board with cells (0,0) to (4,0) and one equation the key runs
    // "5x1:0,0;1,0;2,0;3,0;4,0;|0,0,d,5;", where d is the direction as an integer.
    std::string key = std::to_string(trimmed.gridSize.x) + "x" + std::to_string(trimmed.gridSize.y) + ":";
    for (auto [y, x] : cells) key += std::to_string(x) + "," + std::to_string(y) + ";";
    key += "|";
    for (const auto& e : equations) key += e + ";";
    return key;
}

} // namespace Game::Algorithm
