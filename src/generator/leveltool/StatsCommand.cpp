/*
 * Measures a catalogue's levels in the order of their numbers and prints a line for each, then a
 * summary of totals and averages. With --bands the level lines give way to a table of medians
 * after the summary. One pass over the sorted levels gathers both the totals and the list of
 * measures that the table needs.
 */
#include "generator/leveltool/StatsCommand.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include "generator/LevelDifficulty.h"
#include "generator/LevelTool.h"
#include "generator/leveltool/CatalogueInput.h"

namespace Game::leveltool {

namespace {

// Formats in a stream of its own, so the precision set on the output stream neither affects the
// result nor is changed by it.
std::string Fixed(double value, int digits) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(digits) << value;
    return s.str();
}

void PrintBands(const std::vector<Level>& levels, const std::vector<LevelDifficulty>& measured, int size,
                std::ostream& out) {
    out << "bands of " << size << " levels (medians):\n"
        << "| levels | difficulty | played board | board area | blanks | levels using x or / |\n"
        << "|---|---|---|---|---|---|\n";
    for (const auto& band : Bands(levels, measured, size))
        out << "| " << band.first << "-" << band.last << " | " << Fixed(band.medianScore, 1) << " | "
            << band.medianWidth << "x" << band.medianHeight << " | " << band.medianArea << " | " << band.medianBlanks
            << " | " << static_cast<int>(std::lround(100.0 * band.timesOrDivideShare)) << "% |\n";
}

} // namespace

int Stats(const Arguments& args, std::ostream& out, std::ostream& err) {
    std::string file = SingleFile(args, "stats");
    std::optional<int> bandSize;
    if (auto b = args.Value("--bands")) bandSize = ParseInt("--bands", *b, 1, 1000000);
    auto catalogue = LoadCatalogue(file, err);
    // Only an unreadable catalogue stops here. One that is readable but has problems is still
    // measured, and the exit code at the end tells of them.
    if (!catalogue.readable) return LevelTool::PROBLEMS;
    // Ordered as text, so the summary lists "10x10" before "9x9".
    std::map<std::string, int> sizes;
    std::map<std::string, long> operators{{"+", 0}, {"-", 0}, {"x", 0}, {"/", 0}};
    const char* names[4] = {"+", "-", "x", "/"};
    long equations = 0, blanks = 0;
    double difficulty = 0.0;
    auto sorted = catalogue.levels;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Level& a, const Level& b) { return a.level < b.level; });
    std::vector<LevelDifficulty> measured;
    measured.reserve(sorted.size());
    for (const auto& level : sorted) {
        const auto& info = level.info;
        LevelDifficulty d = MeasureDifficulty(info);
        // Entry i belongs to sorted[i]; the bands are given both lists and rely on the same order.
        measured.push_back(d);
        std::string size = std::to_string(info.gridSize.x) + "x" + std::to_string(info.gridSize.y);
        ++sizes[size];
        equations += static_cast<long>(info.equations.size());
        blanks += d.blanks;
        difficulty += d.score;
        // The measure counts operators by index, in the order of `names`.
        for (int op = 0; op < 4; ++op) operators[names[op]] += d.operators[op];
        // The totals above must be taken first, since the summary is printed with or without
        // bands.
        if (bandSize) continue;
        out << "level " << level.level << ": " << size << ", " << info.equations.size() << " equations, " << d.blanks
            << " blanks, operators";
        // In the order the summary lists them.
        for (int op : {0, 1, 3, 2}) out << " " << names[op] << " " << d.operators[op];
        out << ", played " << d.width << "x" << d.height << ", numbers " << d.smallest << "-" << d.largest
            << ", deduced " << d.deduced << " of " << d.blanks << ", search " << d.searchNodes << ", difficulty "
            << Fixed(d.score, 1) << "\n";
    }
    std::size_t n = sorted.size();
    out << "summary: " << n << " levels";
    // An empty catalogue gets just "summary: 0 levels", which also keeps the averages from
    // dividing by zero.
    if (n > 0) {
        out << std::fixed << std::setprecision(2) << ", " << double(equations) / n << " equations and "
            << double(blanks) / n << " blanks a level on average, difficulty " << Fixed(difficulty / n, 1)
            << " on average\n  sizes:";
        for (const auto& [size, count] : sizes) out << " " << size << " " << count;
        out << "\n  operators:";
        for (const auto& [op, count] : operators) out << " " << op << " " << count;
    }
    out << "\n";
    if (bandSize && n > 0) PrintBands(sorted, measured, *bandSize, out);
    return catalogue.clean ? LevelTool::OK : LevelTool::PROBLEMS;
}

} // namespace Game::leveltool
