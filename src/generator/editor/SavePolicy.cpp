// Save's checks and wording, apart from the editor screen that asks and writes.
#include "generator/editor/SavePolicy.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "generator/LevelChecks.h"
#include "generator/PuzzleSolver.h"
#include "generator/editor/CatalogueFile.h"
#include "generator/editor/DecimalText.h"
#include "generator/editor/EditorStatus.h"
#include "puzzle/Levels.h"

namespace Game::LevelEditor::SavePolicy {

// Equations are compared by index, so the same equations listed in another order count as a
// different puzzle.
bool SamePuzzle(const PuzzleInfo& a, const PuzzleInfo& b) {
    if (a.gridSize != b.gridSize || !(a.holders == b.holders) || a.equations.size() != b.equations.size())
        return false;
    for (std::size_t i = 0; i < a.equations.size(); ++i) {
        const auto& x = a.equations[i];
        const auto& y = b.equations[i];
        // With at least one side empty, x != y is true just when the other is not, so two empty
        // entries match and the fields below are read only when both exist.
        if (!x || !y) {
            if (x != y) return false;
            continue;
        }
        if (x->coordinate != y->coordinate || x->direction != y->direction || x->count != y->count) return false;
    }
    return true;
}

// The first check that applies gives the message, and nullopt means the save may go on to the
// warnings. The empty board has to be tested first: none_of is true for an empty list, so the
// no-blank message would otherwise appear for a board without cells.
std::optional<Refusal> Refuses(const PuzzleInfo& info, const std::string& name) {
    if (info.holders.empty())
        return Refusal{name + " not saved: the board has no cells yet (generate and fill a puzzle first)"};
    for (const auto& holder : info.holders) {
        // Given cells may hold text that is no number, so only blanks are parsed.
        if (!holder.isFixed && !ParseDecimal(holder.value))
            return Refusal{name + " not saved: the blank at " + EditorStatus::CoordinateText(holder.coordinate) +
                           " holds \"" + holder.value + "\"; only numbers can be blanks (click it to make it given)"};
    }
    // With no blank the pool is empty and the level can never be completed.
    if (std::none_of(info.holders.begin(), info.holders.end(), [](const HolderInfo& h) { return !h.isFixed; }))
        return Refusal{name + " not saved: it has no blank, so there is nothing to play. Click number "
                              "cells to make them blanks, or set Box Count and press Pick Boxes",
                       true};
    // The load check comes last and only its first problem is quoted, to keep the message to one
    // line.
    auto problems = CatalogueFile::LoadProblems(info);
    if (!problems.empty()) return Refusal{name + " not saved: it would not load back (" + problems.front() + ")"};
    return std::nullopt;
}

std::vector<std::string> Warnings(const PuzzleInfo& info, int level) {
    LevelCheckOptions strict;
    strict.strict = true;
    auto warnings = LevelChecks::CheckLevel(Level{info, level}, strict);
    // A limit of 2 is enough to tell none, one and several solutions apart without counting them
    // all. A problem reported by the solver is given in place of the count, so at most one solver
    // line is added.
    const PuzzleSolver::Result solved = PuzzleSolver::CountSolutions(info, 2);
    const std::string prefix = "level " + std::to_string(level) + ": ";
    if (!solved.problem.empty()) warnings.push_back(prefix + "the solver cannot read it (" + solved.problem + ")");
    else if (solved.ways == 0) warnings.push_back(prefix + "no placing of the pool's numbers makes every equation right");
    else if (solved.ways > 1) warnings.push_back(prefix + "it has more than one solution");
    return warnings;
}

// With name "Level 3", overOther true and two warnings, the first being "level 3: it has more than
// one solution", this gives "Level 3 already holds another puzzle; also, it has more than one
// solution (1 more in the log): press Save again to replace it". With overOther false, the same
// warnings follow "Level 3: " and the text ends with "Press Save again to save it anyway".
std::string Question(const std::string& name, int level, bool overOther, const std::vector<std::string>& warnings) {
    const std::string prefix = "level " + std::to_string(level) + ": ";
    std::string question = overOther ? name + " already holds another puzzle" : name;
    if (!warnings.empty()) {
        const std::string& first = warnings.front();
        question += std::string(overOther ? "; also, " : ": ") +
                    (first.rfind(prefix, 0) == 0 ? first.substr(prefix.size()) : first);
        if (warnings.size() > 1) question += " (" + std::to_string(warnings.size() - 1) + " more in the log)";
    }
    question += overOther ? ": press Save again to replace it" : ". Press Save again to save it anyway";
    return question;
}

std::string WriteFailure(const Levels& levels, const std::string& name, const std::string& error) {
    std::string message = name + " is kept in the editor but was NOT written to " + CatalogueFile::Path().string() +
                          ": " + error + ".";
    // Until the catalogue can be written, a copy elsewhere keeps the work
    // should the editor be closed.
    std::filesystem::path rescue;
    std::string rescueError;
    // The path is used only on success and the error text only on failure, when the open editor
    // holds the work and the message says not to close it.
    if (CatalogueFile::SaveRescueCopy(levels, &rescue, &rescueError))
        message += " A copy of the whole catalogue is in " + rescue.string() + ".";
    else
        message += " No copy could be written either (" + rescueError + "): do not close the editor.";
    message += " Press Save again once fixed.";
    return message;
}

std::optional<std::string> GapWarning(const Levels& levels, int level) {
    // Play walks the levels from 1 up: a number past a gap is never reached.
    std::set<int> below;
    // The set counts a number stored twice once, and numbers below 1 are left out because play
    // starts at 1.
    for (const auto& stored : levels)
        if (stored.level >= 1 && stored.level < level) below.insert(stored.level);
    // With level 5 and stored levels 1, 2, 2 and 7, the set is {1, 2} and 5 - 1 - 2 leaves 2
    // missing. For level 1 or lower the result is never positive, so there is no warning; 64 bits
    // keep the subtraction from overflowing for very low numbers.
    const long long missing = static_cast<long long>(level) - 1 - static_cast<long long>(below.size());
    if (missing <= 0) return std::nullopt;
    return EditorStatus::Count(missing, "level", "levels") + " below " + std::to_string(level) +
           " are missing, so play will not reach it";
}

std::string SavedMessage(bool replacing, const std::string& name, const std::vector<std::string>& warnings) {
    std::string message = (replacing ? "Replaced " : "Saved new ") + name + " in " + CatalogueFile::Path().string() +
                          " (the previous file is kept as " +
                          CatalogueFile::BackupPathOf(CatalogueFile::Path()).filename().string() + ")";
    // As in Question, the first warning is quoted and the others are only counted: three warnings
    // end in "(2 more in the log)".
    if (!warnings.empty())
        message += "; warning: " + warnings.front() +
                   (warnings.size() > 1 ? " (" + std::to_string(warnings.size() - 1) + " more in the log)" : "");
    return message;
}

} // namespace Game::LevelEditor::SavePolicy
