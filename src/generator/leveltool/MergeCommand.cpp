/*
 * Joins the input catalogues in the order they are named and writes one file. All inputs are
 * loaded before the output is written, so one with problems ends the merge without touching the
 * output file.
 */
#include "generator/leveltool/MergeCommand.h"

#include <algorithm>
#include <ostream>

#include "generator/LevelTool.h"
#include "generator/leveltool/CatalogueInput.h"
#include "puzzle/Levels.h"

namespace Game::leveltool {

int Merge(const Arguments& args, std::ostream& out, std::ostream& err) {
    std::string file = args.Required("--out");
    if (args.Positional().empty()) throw UsageError("merge needs at least one input FILE");
    std::vector<Level> merged;
    for (const auto& input : args.Positional()) {
        auto catalogue = LoadCatalogue(input, err);
        if (!catalogue.clean) return LevelTool::PROBLEMS;
        auto sorted = catalogue.levels;
        // Sorts within this input only; levels with equal numbers keep their order in the file.
        std::stable_sort(sorted.begin(), sorted.end(), [](const Level& a, const Level& b) { return a.level < b.level; });
        for (auto& level : sorted) {
            // Numbers run on across inputs: after a first file of 3 levels, the next one's start
            // at 4.
            level.level = static_cast<int>(merged.size()) + 1;
            merged.push_back(std::move(level));
        }
    }
    std::string error;
    if (!Levels(merged).WriteToFile(file, &error)) {
        err << "error: " << file << ": " << error << "\n";
        return LevelTool::PROBLEMS;
    }
    out << "wrote " << merged.size() << " levels to " << file << "\n";
    return LevelTool::OK;
}

} // namespace Game::leveltool
