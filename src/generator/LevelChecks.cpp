/*
 * Checks levels by collecting every problem as a line of text instead of stopping at the first. A
 * level is read in two passes: the holders go into a map by coordinate, then each equation is
 * walked cell by cell through that map, split into numbers and operators, and worked out again.
 * The holder pass has to come first, because the walk sees the board only through the map. The
 * catalogue check looks at the numbering on its own and then appends what the level check finds
 * for each level in turn.
 */
#include "generator/LevelChecks.h"

#include <algorithm>
#include <map>
#include <set>

#include "generator/Arithmetic.h"
#include "generator/EquationRules.h"
#include "generator/PuzzleSolver.h"

namespace Game {

using platform::Vector2Int;

namespace {

std::string Text(Vector2Int c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

// Both "x" and "*" count as multiplication. The strict text below writes "*" as "x", so the two
// spellings compare as the same equation.
bool IsOperator(const std::string& v) { return v == "+" || v == "-" || v == "x" || v == "*" || v == "/"; }

} // namespace

std::vector<std::string> LevelChecks::CheckLevel(const Level& level, const LevelCheckOptions& options) {
    std::vector<std::string> problems;
    const std::string name = "level " + std::to_string(level.level) + ": ";
    auto problem = [&](const std::string& text) { problems.push_back(name + text); };
    const PuzzleInfo& info = level.info;
    auto inside = [&](Vector2Int c) { return c.x >= 0 && c.y >= 0 && c.x < info.gridSize.x && c.y < info.gridSize.y; };

    if (info.holders.empty()) problem("no holders");
    if (info.equations.empty()) problem("no equations");

    // The first holder at a coordinate stays in the map. A second one is reported, and equations
    // crossing that cell are still read against the first.
    std::map<Vector2Int, const HolderInfo*> holders;
    for (const auto& holder : info.holders) {
        if (!inside(holder.coordinate)) problem("holder " + Text(holder.coordinate) + " lies outside the board");
        if (!holders.emplace(holder.coordinate, &holder).second)
            problem("more than one holder at " + Text(holder.coordinate));
        bool number = Algorithm::Arithmetic::TryParse(holder.value).has_value();
        if (!number && !IsOperator(holder.value) && holder.value != "=")
            problem("holder " + Text(holder.coordinate) + " holds \"" + holder.value +
                    "\", not a number, an operator or \"=\"");
        // A number gets at most one complaint: zero or less is tested first, and the upper limit
        // applies only when maxValue is set.
        if (number) {
            int v = *Algorithm::Arithmetic::TryParse(holder.value);
            if (v <= 0) problem("holder " + Text(holder.coordinate) + " holds " + holder.value + ", not a positive number");
            else if (options.maxValue && v > *options.maxValue)
                problem("holder " + Text(holder.coordinate) + " holds " + holder.value + ", above the largest number " +
                        std::to_string(*options.maxValue));
        } else if (!holder.isFixed) {
            // The value of a blank is its answer, so an operator or "=" that is not fixed is a
            // problem even though its text is valid.
            problem("the blank at " + Text(holder.coordinate) + " holds \"" + holder.value + "\", not a number");
        }
    }

    std::set<Vector2Int> onEquation;
    std::map<std::string, std::string> seen; // equation text → the first equation with it
    for (std::size_t e = 0; e < info.equations.size(); ++e) {
        const auto& record = info.equations[e];
        // Null entries are passed over, but they still count in the numbering, which follows the
        // position in the list.
        if (!record) continue;
        std::string which = "equation " + std::to_string(e + 1) + " at " + Text(record->coordinate);
        if (record->direction != Direction::Right && record->direction != Direction::Down) {
            problem(which + " runs neither right nor down");
            continue;
        }
        // Numbers sit at even positions and signs at odd ones, which needs an odd length. Five
        // cells give numbers at 0, 2 and 4, the operator at 1 and "=" at 3; seven cells put "=" at
        // 5.
        if (record->CellCount() % 2 == 0) {
            problem(which + " has an even number of cells");
            continue;
        }
        auto coordinates = record->Coordinates();
        // Cleared when a cell cannot be read as what its position needs. That ends the walk and
        // skips the arithmetic, so one bad cell does not cause follow-on complaints.
        bool complete = true;
        std::vector<int> numbers;
        std::vector<char> operators;
        bool hasBlank = false;
        for (std::size_t i = 0; i < coordinates.size() && complete; ++i) {
            Vector2Int c = coordinates[i];
            onEquation.insert(c);
            auto it = holders.find(c);
            if (!inside(c) || it == holders.end()) {
                problem(which + (inside(c) ? " runs over " + Text(c) + ", which has no holder"
                                           : " runs off the board at " + Text(c)));
                complete = false;
                break;
            }
            const HolderInfo& holder = *it->second;
            // This test must precede the odd-position test, since "=" also sits at an odd
            // position. A wrong sign here leaves the equation complete, so its arithmetic is still
            // checked.
            if (i + 2 == coordinates.size()) {
                if (holder.value != "=") problem(which + " has \"" + holder.value + "\" where \"=\" belongs");
                continue;
            }
            if (i % 2 == 1) {
                if (!IsOperator(holder.value) || !holder.isFixed) {
                    problem(which + " has \"" + holder.value + "\" where an operator belongs");
                    complete = false;
                } else {
                    operators.push_back(holder.value[0]);
                }
                continue;
            }
            auto v = Algorithm::Arithmetic::TryParse(holder.value);
            if (!v) {
                problem(which + " has \"" + holder.value + "\" where a number belongs");
                complete = false;
                continue;
            }
            numbers.push_back(*v);
            hasBlank = hasBlank || !holder.isFixed;
        }
        if (!complete) continue;
        // The last number read is the result, and removing it leaves one operand more than there
        // are operators. For 12 / 4 = 3 the list 12, 4, 3 becomes result 3 with operands 12 and 4.
        int result = numbers.back();
        numbers.pop_back();
        int computed = 0;
        if (!EvaluateMembers(numbers, operators, computed) || computed != result)
            problem(which + " is not right with its blanks filled");
        if (options.strict) {
            if (!hasBlank) problem(which + " has no blank");
            std::string text;
            // Builds text such as "6 x 2 = 12", which serves both as the wording of the report and
            // as the key for repeats. Operand order matters: "2 + 3 = 5" and "3 + 2 = 5" are
            // different keys.
            for (std::size_t k = 0; k < operators.size(); ++k)
                text += std::to_string(numbers[k]) + " " + (operators[k] == '*' ? 'x' : operators[k]) + " ";
            text += std::to_string(numbers.back()) + " = " + std::to_string(result);
            // Each operator is judged with the two written numbers beside it, not with a running
            // result.
            for (std::size_t k = 0; k < operators.size(); ++k)
                if (auto op = Operation::FromSymbol(operators[k]))
                    if (const char* reason = WeakEquationReason(numbers[k], *op, numbers[k + 1]))
                        problem(which + " (" + text + ") " + reason);
            auto [first, added] = seen.emplace(text, which);
            if (!added) problem(which + " (" + text + ") repeats " + first->second);
        }
    }
    // Has to wait until all equations are walked, because a holder may be reached only by the last
    // one.
    if (options.strict)
        for (const auto& holder : info.holders)
            if (!onEquation.count(holder.coordinate))
                problem("holder " + Text(holder.coordinate) + " belongs to no equation");
    return problems;
}

std::vector<std::string> LevelChecks::CheckCatalogue(const std::vector<Level>& levels, const LevelCheckOptions& options) {
    std::vector<std::string> problems;
    std::map<int, int> uses;
    int highest = 0;
    for (const auto& level : levels) {
        ++uses[level.level];
        highest = std::max(highest, level.level);
    }
    if (levels.empty()) problems.push_back("the catalogue has no levels");
    for (const auto& [number, count] : uses) {
        // Numbers below 1 are reported here and skipped by the gap scan, which starts at 1.
        if (number < 1) problems.push_back("level " + std::to_string(number) + ": numbers start at 1");
        if (count > 1)
            problems.push_back("level " + std::to_string(number) + ": the number is used by " + std::to_string(count) +
                               " levels");
    }
    // One line a run of missing numbers, so the report grows with the file, not with its numbers.
    long long expected = 1;
    // Relies on the map giving its numbers in ascending order. With levels 1, 2 and 5, expected is
    // 3 when 5 arrives, so the line reads "levels 3-4"; with 1 and 3 it reads "level 2".
    for (const auto& [number, count] : uses) {
        if (number < 1) continue;
        if (number > expected) {
            const std::string which = number - 1 == expected ? "level " + std::to_string(expected)
                                                             : "levels " + std::to_string(expected) + "-" +
                                                                   std::to_string(number - 1);
            problems.push_back(which + ": missing (levels must run 1 … " + std::to_string(highest) +
                               " without gaps)");
        }
        // Widened before adding, so the largest int does not overflow.
        expected = static_cast<long long>(number) + 1;
    }
    for (const auto& level : levels) {
        auto found = CheckLevel(level, options);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

} // namespace Game
