/*
 * Measures and grades every level the loader could read, then prints the results as text and
 * Markdown tables. One pass over the levels, sorted by number, fills two lists parallel to them
 * and adds up the totals. The table printers then look up all three by the same index, so none of
 * them may be reordered or filtered alone. With --bands the line per level gives way to tables by
 * band.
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
#include "reasoning/TechniqueSolver.h"

namespace Game::leveltool {

namespace {

// Formats in a stream of its own, so the precision set here does not stick to the caller's stream.
std::string Fixed(double value, int digits) {
    std::ostringstream s;
    s << std::fixed << std::setprecision(digits) << value;
    return s.str();
}

// Expects measured to match levels index by index. The share is a fraction printed as a whole
// percentage: 0.375 becomes 37.5 and rounds to 38%.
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

// Bands by tier: how many levels of each tier, the mean steps beyond singles
// and how woven the boards are (equations per cell of the played board).
void PrintTierBands(const std::vector<Level>& levels, const std::vector<LevelDifficulty>& measured,
                    const std::vector<Reasoning::Grade>& grades, int size, std::ostream& out) {
    using Reasoning::Tier;
    // The heading and the separator row each loop over the tiers, so the column count follows
    // TIER_COUNT; a column added to one has to be added to the other and to the rows below.
    out << "bands of " << size << " levels by tier:\n| levels |";
    for (int t = 0; t < Reasoning::TIER_COUNT; ++t) out << " " << Reasoning::TierName(static_cast<Tier>(t)) << " |";
    out << " harder steps (mean) | hardest rung (mean steps) | equations a cell |\n|---|";
    for (int t = 0; t < Reasoning::TIER_COUNT; ++t) out << "---|";
    out << "---|---|---|\n";
    // Bands are cut by position in the list, not by level number. The last one may be short: 25
    // levels in bands of 10 give 10, 10 and 5.
    for (std::size_t first = 0; first < levels.size(); first += static_cast<std::size_t>(size)) {
        std::size_t last = std::min(levels.size(), first + static_cast<std::size_t>(size));
        int tiers[Reasoning::TIER_COUNT] = {};
        double harder = 0, hardest = 0, woven = 0;
        for (std::size_t i = first; i < last; ++i) {
            ++tiers[static_cast<int>(Reasoning::TierOf(grades[i]))];
            harder += grades[i].harderSteps;
            hardest += grades[i].hardestSteps;
            int area = measured[i].width * measured[i].height;
            // A board with no area adds 0 instead of dividing by zero. As an example, 12 equations
            // on a played board of 8x6 add 12 / 48 = 0.25.
            woven += area > 0 ? static_cast<double>(levels[i].info.equations.size()) / area : 0.0;
        }
        // The real length of this band, so a short last band still gets a true mean. It is at
        // least 1, because first is below the level count.
        const double n = static_cast<double>(last - first);
        out << "| " << levels[first].level << "-" << levels[last - 1].level << " |";
        for (int count : tiers) out << " " << count << " |";
        out << " " << Fixed(harder / n, 1) << " | " << Fixed(hardest / n, 1) << " | " << Fixed(woven / n, 3)
            << " |\n";
    }
}

// Scans all levels once per tier. A tier without levels still gets its row, with dashes where a
// mean would divide by zero.
void PrintTiers(const std::vector<Level>& levels, const std::vector<Reasoning::Grade>& grades, std::ostream& out) {
    using Reasoning::Tier;
    out << "tiers:\n| tier | levels | first level | harder steps (mean) |\n|---|---|---|---|\n";
    for (int t = 0; t < Reasoning::TIER_COUNT; ++t) {
        int count = 0, first = 0;
        double harder = 0;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (static_cast<int>(Reasoning::TierOf(grades[i])) != t) continue;
            // The first match is the lowest level number of the tier because the caller passes the
            // levels in ascending order.
            if (count++ == 0) first = levels[i].level;
            harder += grades[i].harderSteps;
        }
        out << "| " << Reasoning::TierName(static_cast<Tier>(t)) << " | " << count << " | "
            << (count ? std::to_string(first) : std::string("-")) << " | " << (count ? Fixed(harder / count, 1) : "-")
            << " |\n";
    }
}

} // namespace

int Stats(const Arguments& args, std::ostream& out, std::ostream& err) {
    std::string file = SingleFile(args, "stats");
    std::optional<int> bandSize;
    if (auto b = args.Value("--bands")) bandSize = ParseInt("--bands", *b, 1, 1000000);
    auto catalogue = LoadCatalogue(file, err);
    // A readable catalogue with complaints is still measured; the complaints show up in the exit
    // code at the end.
    if (!catalogue.readable) return LevelTool::PROBLEMS;
    std::map<std::string, int> sizes;
    std::map<std::string, long> operators{{"+", 0}, {"-", 0}, {"x", 0}, {"/", 0}};
    const char* names[4] = {"+", "-", "x", "/"};
    long equations = 0, blanks = 0;
    double difficulty = 0.0;
    auto sorted = catalogue.levels;
    // Stable, so levels sharing a number keep their order from the file.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Level& a, const Level& b) { return a.level < b.level; });
    std::vector<LevelDifficulty> measured;
    measured.reserve(sorted.size());
    std::vector<Reasoning::Grade> grades;
    grades.reserve(sorted.size());
    for (const auto& level : sorted) {
        const auto& info = level.info;
        LevelDifficulty d = MeasureDifficulty(info);
        measured.push_back(d);
        grades.push_back(Reasoning::GradePuzzle(info));
        std::string size = std::to_string(info.gridSize.x) + "x" + std::to_string(info.gridSize.y);
        ++sizes[size];
        equations += static_cast<long>(info.equations.size());
        blanks += d.blanks;
        difficulty += d.score;
        // The names array has to follow the operator indexes of the measurement: 0 is +, 1 is -, 2
        // is x and 3 is /.
        for (int op = 0; op < 4; ++op) operators[names[op]] += d.operators[op];
        // Skips just the printed line. Totals, measurements and grades are already recorded above,
        // and the band tables need them.
        if (bandSize) continue;
        out << "level " << level.level << ": " << size << ", " << info.equations.size() << " equations, " << d.blanks
            << " blanks, operators";
        // In the order the summary lists them.
        for (int op : {0, 1, 3, 2}) out << " " << names[op] << " " << d.operators[op];
        out << ", played " << d.width << "x" << d.height << ", numbers " << d.smallest << "-" << d.largest
            << ", deduced " << d.deduced << " of " << d.blanks << ", search " << d.searchNodes << ", difficulty "
            << Fixed(d.score, 1) << ", tier " << Reasoning::TierName(Reasoning::TierOf(grades.back())) << ", "
            << grades.back().harderSteps << " harder steps\n";
    }
    std::size_t n = sorted.size();
    out << "summary: " << n << " levels";
    // Guards the averages, which divide by the number of levels; an empty catalogue prints
    // "summary: 0 levels" and no tables.
    if (n > 0) {
        // These two settings stay on the stream and give the plain averages two decimals. Values
        // passed through Fixed arrive as finished text and keep their single decimal.
        out << std::fixed << std::setprecision(2) << ", " << double(equations) / n << " equations and "
            << double(blanks) / n << " blanks a level on average, difficulty " << Fixed(difficulty / n, 1)
            << " on average\n  sizes:";
        // Sizes come out in text order, so 10x10 is listed before 9x9.
        for (const auto& [size, count] : sizes) out << " " << size << " " << count;
        out << "\n  operators:";
        // The map sorts by character code, giving +, -, / and x, which is the order the lines per
        // level imitate.
        for (const auto& [op, count] : operators) out << " " << op << " " << count;
    }
    out << "\n";
    if (n > 0) PrintTiers(sorted, grades, out);
    if (bandSize && n > 0) {
        PrintBands(sorted, measured, *bandSize, out);
        PrintTierBands(sorted, measured, grades, *bandSize, out);
    }
    return catalogue.clean ? LevelTool::OK : LevelTool::PROBLEMS;
}

} // namespace Game::leveltool
