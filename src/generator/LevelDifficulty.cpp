/*
 * Measures how hard a puzzle is and sums up runs of measured levels. MeasureDifficulty passes over
 * the holders for the number range and blanks, then over the equations for operator counts and
 * links, then sweeps the links until none has exactly one unknown. What the sweeps leave open is
 * charged as trials, and the solver's node count is added on a log scale. Bands reads those
 * results by index, side by side with their levels.
 */
#include "generator/LevelDifficulty.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "generator/Arithmetic.h"
#include "generator/PuzzleSolver.h"
#include "puzzle/Operation.h"

namespace Game {

namespace {

// What one deduced blank costs beyond the step itself.
double OperatorCost(Operation::Op op) {
    switch (op) {
    case Operation::Op::Add: return 0.0;
    case Operation::Op::Subtract: return 0.25;
    case Operation::Op::Multiply: return 0.5;
    case Operation::Op::Divide: return 0.75;
    }
    return 0.0;
}

// Both limits are exclusive: 20 costs nothing, 21 and 50 cost 0.25, 51 costs 0.5.
double NumberCost(int value) { return value > 50 ? 0.5 : value > 20 ? 0.25 : 0.0; }

// A blank the player cannot deduce costs this many plain steps.
constexpr double TRIAL_COST = 3.0;

// Takes its own copy, so sorting leaves the caller's order alone. An even count gives the lower
// middle value, not an average: four values give index (4 - 1) / 2 = 1.
template <class T>
T Median(std::vector<T> values) {
    if (values.empty()) return T{};
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) / 2];
}

} // namespace

LevelDifficulty MeasureDifficulty(const PuzzleInfo& info) {
    LevelDifficulty d;
    std::map<platform::Vector2Int, const HolderInfo*> at;
    bool first = true;
    for (const auto& holder : info.holders) {
        at[holder.coordinate] = &holder;
        auto v = Algorithm::Arithmetic::TryParse(holder.value);
        if (v) {
            // Without `first` the initial 0 would stay the smallest of a board of positive
            // numbers.
            d.smallest = first ? *v : std::min(d.smallest, *v);
            d.largest = first ? *v : std::max(d.largest, *v);
            first = false;
        }
        if (!holder.isFixed) ++d.blanks;
    }
    if (!info.holders.empty()) {
        auto trimmed = info.Trim();
        d.width = trimmed.gridSize.x;
        d.height = trimmed.gridSize.y;
    }

    // Each equation's number cells and the operator deducing through it costs.
    struct Link {
        std::vector<platform::Vector2Int> numbers;
        double cost = 0.0;
    };
    std::vector<Link> links;
    // Starts from isFixed and is updated as blanks are deduced; a cell shared by equations has one
    // entry, so solving it in one helps the others.
    std::map<platform::Vector2Int, bool> known;
    for (const auto& record : info.equations) {
        if (!record) continue;
        auto coordinates = record->Coordinates();
        Link link;
        for (std::size_t i = 0; i < coordinates.size(); ++i) {
            auto it = at.find(coordinates[i]);
            if (it == at.end()) continue;
            if (i % 2 == 0) {
                link.numbers.push_back(coordinates[i]);
                known.emplace(coordinates[i], it->second->isFixed);
            } else if (i + 2 != coordinates.size()) {
                // In a five-cell equation only index 1 gets here: even indices are numbers, and
                // index 3 is the "=" since 3 + 2 = 5.
                if (auto op = Operation::FromText(it->second->value)) {
                    ++d.operators[static_cast<int>(*op)];
                    link.cost = std::max(link.cost, OperatorCost(*op));
                }
            }
        }
        links.push_back(std::move(link));
    }

    double steps = 0.0;
    // A deduced number counts at once for the links after it, and another sweep serves those
    // before it. Each success makes one unknown cell known, so the loop ends.
    for (bool progress = true; progress;) {
        progress = false;
        for (const auto& link : links) {
            int unknown = 0;
            platform::Vector2Int missing{};
            for (auto c : link.numbers)
                if (!known[c]) ++unknown, missing = c;
            if (unknown != 1) continue;
            known[missing] = true;
            ++d.deduced;
            auto v = Algorithm::Arithmetic::TryParse(at[missing]->value);
            // A blank worth 24 in an "x" equation costs 1 + 0.5 + 0.25 = 1.75.
            steps += 1.0 + link.cost + NumberCost(v.value_or(0));
            progress = true;
        }
    }
    steps += TRIAL_COST * (d.blanks - d.deduced);

    auto solved = PuzzleSolver::CountSolutions(info, 2);
    d.searchNodes = solved.nodes;
    // The logarithm keeps long searches from drowning the steps: 1023 nodes add 10, and doubling
    // that adds about 1 more.
    d.score = steps + std::log2(1.0 + static_cast<double>(d.searchNodes));
    return d;
}

// `size` must be at least 1 or `start` would not advance, and `levels` must match `measured` index
// for index.
std::vector<DifficultyBand> Bands(const std::vector<Level>& levels, const std::vector<LevelDifficulty>& measured, int size) {
    std::vector<DifficultyBand> bands;
    for (std::size_t start = 0; start < measured.size(); start += static_cast<std::size_t>(size)) {
        // The last band may be shorter: 25 levels in tens give 10, 10 and 5.
        std::size_t end = std::min(measured.size(), start + static_cast<std::size_t>(size));
        DifficultyBand band;
        band.first = levels[start].level;
        band.last = levels[end - 1].level;
        std::vector<double> scores;
        std::vector<int> widths, heights, areas, blanks;
        int timesOrDivide = 0;
        for (std::size_t i = start; i < end; ++i) {
            scores.push_back(measured[i].score);
            widths.push_back(measured[i].width);
            heights.push_back(measured[i].height);
            // The median is taken of each level's own area; it can differ from median width times
            // median height.
            areas.push_back(measured[i].width * measured[i].height);
            blanks.push_back(measured[i].blanks);
            timesOrDivide += measured[i].UsesTimesOrDivide() ? 1 : 0;
        }
        band.medianScore = Median(scores);
        band.medianWidth = Median(widths);
        band.medianHeight = Median(heights);
        band.medianArea = Median(areas);
        band.medianBlanks = Median(blanks);
        band.timesOrDivideShare = static_cast<double>(timesOrDivide) / static_cast<double>(end - start);
        bands.push_back(band);
    }
    return bands;
}

} // namespace Game
