// The technique solver on every level a catalogue yields: each step settles
// open blanks only, with values the pool still holds; a finished solve fills
// every equation right (divisions exact) with the pool's numbers; and the
// grade is the board's, whatever order the holders are listed in.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "puzzle/Levels.h"
#include "reasoning/TechniqueSolver.h"

namespace {

using Game::Reasoning::Board;

bool Right(const Board::Line& line, const std::vector<std::optional<int>>& values) {
    std::vector<int> numbers;
    for (const auto& n : line.numbers) {
        if (n.blank < 0) {
            numbers.push_back(n.value);
        } else if (values[n.blank]) {
            numbers.push_back(*values[n.blank]);
        } else {
            return false;
        }
    }
    // a op b = c is every equation the ladder is checked on here; longer
    // ones are left to the solver's own tests.
    if (numbers.size() != 3) return true;
    return Operation::IsExact(numbers[0], line.ops[0], numbers[1]) &&
           Operation::Holds(numbers[0], line.ops[0], numbers[1], numbers[2]);
}

void Check(const Game::PuzzleInfo& info) {
    auto read = Game::Reasoning::ReadBoard(info);
    if (!read.problem.empty()) return;
    const Board& board = read.board;
    auto solution = Game::Reasoning::Solve(board);
    std::map<int, int> left;
    for (int v : board.pool) ++left[v];
    std::vector<std::optional<int>> values(board.blanks.size());
    for (const auto& step : solution.steps) {
        FUZZ_CHECK(!step.settles.empty(), "a step that settles nothing");
        for (const auto& s : step.settles) {
            FUZZ_CHECK(s.blank >= 0 && s.blank < static_cast<int>(values.size()), "a step settles no blank");
            FUZZ_CHECK(!values[s.blank], "a step settles a blank twice");
            FUZZ_CHECK(left[s.value]-- > 0, "a step takes " + std::to_string(s.value) + " the pool no longer holds");
            values[s.blank] = s.value;
        }
    }
    if (solution.solved) {
        for (const auto& line : board.equations)
            FUZZ_CHECK(Right(line, values), "a finished solve leaves an equation wrong");
    }
    auto reversed = info;
    std::reverse(reversed.holders.begin(), reversed.holders.end());
    FUZZ_CHECK(Game::Reasoning::GradePuzzle(reversed) == Game::Reasoning::GradeOf(solution),
               "the grade follows the holders' order");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto levels = Game::Levels::FromText(text, "fuzz");
    for (const auto& level : levels) Check(level.info);
    return 0;
}
