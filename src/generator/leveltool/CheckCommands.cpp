/*
 * Runs the level tool's two checking commands over a catalogue file. Both load it with
 * LoadCatalogue, stop with PROBLEMS if it is unreadable, write one line per finding to out and end
 * with a summary. The exit code is OK only if the command found nothing and the loader had nothing
 * to report either.
 */
#include "generator/leveltool/CheckCommands.h"

#include <optional>
#include <ostream>

#include "generator/LevelChecks.h"
#include "generator/LevelTool.h"
#include "generator/PuzzleSolver.h"
#include "generator/leveltool/CatalogueInput.h"

namespace Game::leveltool {

int Validate(const Arguments& args, std::ostream& out, std::ostream& err) {
    std::string file = SingleFile(args, "validate");
    LevelCheckOptions options;
    if (auto max = args.Value("--max-value")) options.maxValue = ParseInt("--max-value", *max, 1, 2147483647);
    options.strict = args.Flag("--strict");
    auto catalogue = LoadCatalogue(file, err);
    // The reason is already on err, written by LoadCatalogue.
    if (!catalogue.readable) return LevelTool::PROBLEMS;
    auto problems = LevelChecks::CheckCatalogue(catalogue.levels, options);
    for (const auto& p : problems) out << p << "\n";
    out << file << ": " << catalogue.levels.size() << " levels, " << problems.size() << " problems\n";
    // A file whose remaining levels pass still ends in PROBLEMS when the loader complained, though
    // the summary may say 0 problems.
    return problems.empty() && catalogue.clean ? LevelTool::OK : LevelTool::PROBLEMS;
}

int Solve(const Arguments& args, std::ostream& out, std::ostream& err) {
    std::string file = SingleFile(args, "solve");
    std::optional<int> only;
    if (auto l = args.Value("--level")) only = ParseInt("--level", *l, -2147483647, 2147483647);
    auto catalogue = LoadCatalogue(file, err);
    if (!catalogue.readable) return LevelTool::PROBLEMS;
    int checked = 0, reported = 0;
    for (const auto& level : catalogue.levels) {
        if (only && level.level != *only) continue;
        ++checked;
        // The search needs to go no further than 2, since a second solution already settles the
        // answer.
        auto result = PuzzleSolver::CountSolutions(level.info, 2);
        std::string prefix = "level " + std::to_string(level.level) + ": ";
        if (!result.problem.empty()) {
            out << prefix << result.problem << "\n";
            ++reported;
        } else if (result.ways > 1) {
            out << prefix << "more than one way to fill the blanks\n";
            ++reported;
        } else if (result.ways == 0) {
            out << prefix << "no way to fill the blanks\n";
            ++reported;
        }
    }
    // Only a level number that was asked for and not found is an error; an empty catalogue without
    // --level goes on to a summary of 0 levels.
    if (only && checked == 0) {
        err << file << ": no level " << *only << "\n";
        return LevelTool::PROBLEMS;
    }
    // Each level is reported at most once, so the difference is the number with one solution: 10
    // checked and 3 reported leave 7.
    out << file << ": " << checked << " levels, " << checked - reported << " with exactly one solution\n";
    return reported == 0 && catalogue.clean ? LevelTool::OK : LevelTool::PROBLEMS;
}

} // namespace Game::leveltool
