#pragma once
// Solves a board the way a person does, one deduction at a time, and says
// which deduction each step took. The techniques form a ladder; at every
// point the solver takes the lowest rung that settles something, so the
// hardest rung a solve used is the hardest the puzzle needs.
//
//   Single         an equation with one blank left: 7 + □ = 9, so □ is 2.
//   LoneFit        one equation with several blanks, tried against what is
//                  left in the pool: of every way the pool fills □ x □ = 12,
//                  only one puts a given value in a given blank.
//   Crossing       candidates of crossing equations narrowed against each
//                  other (two or more equations) until a blank has one left.
//   PoolCount      a value with k copies left in the pool that only k open
//                  blanks can take: those blanks are that value.
//   Contradiction  a short chain: if this blank were v, the singles that
//                  follow break an equation (or run the pool dry), so it is
//                  the one value that does not.
//
// A division counts as right only when it leaves no remainder. The ladder is
// documented in docs/ARCHITECTURE.md ("Technique solver").
//
// Everything that asks "how hard" or "why" asks this module: the level
// maker and the daily grade with it, the level tool prints its tables, the
// hints explain with its steps. It reads a Board, which the stored puzzle or
// the board on screen (blanks, pool, what stands in the blanks now) fills.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Types.h"
#include "puzzle/Operation.h"
#include "puzzle/PuzzleInfo.h"

namespace Game::Reasoning {

enum class Technique : std::uint8_t { Single, LoneFit, Crossing, PoolCount, Contradiction };
inline constexpr int TECHNIQUE_COUNT = 5;

// "single", "lone fit", "crossing", "pool count", "contradiction".
std::string_view TechniqueName(Technique technique);

// A board as the solver reads it: numbered blanks, the equations over them
// and the pool the blanks are filled from.
struct Board {
    // A number of an equation: a given value, or blank number `blank`.
    struct Number {
        int blank = -1; // -1: given
        int value = 0;  // the given value (unused for a blank)
    };
    struct Line {
        // Operands left to right, the result last; ops.size() == numbers.size() - 2.
        std::vector<Number> numbers;
        std::vector<Operation::Op> ops;
        // The index of the equation in the stored puzzle it came from (-1: none).
        int record = -1;
    };

    // The board position of each blank.
    std::vector<platform::Vector2Int> blanks;
    std::vector<Line> equations;
    // Every value the blanks are filled from, one per blank (values standing
    // in a blank now included).
    std::vector<int> pool;
    // Per blank (same length as `blanks`, or empty for none): the value the
    // player has put there, taken from the pool. The solver reasons on from
    // these as if they were right.
    std::vector<std::optional<int>> placed;
};

// A stored puzzle as a board: blanks in holder order (blank i answers pool
// slot i), the pool their answers, nothing placed. Empty `problem` when read.
struct BoardRead {
    Board board;
    std::string problem;
};
BoardRead ReadBoard(const PuzzleInfo& info);
// The same with the numbers standing on the board now, by position; a
// position that is not a blank is reported as a problem.
BoardRead ReadBoard(const PuzzleInfo& info, const std::vector<std::pair<platform::Vector2Int, int>>& placed);

struct Settle {
    int blank = 0;
    int value = 0;
};

struct Step {
    Technique technique = Technique::Single;
    // The blanks this step settles, with their values (at least one).
    std::vector<Settle> settles;
    // The equations the step used (indices into Board::equations): for a
    // single or a lone fit the one equation; for a crossing the settled
    // blank's own equations first, then those that narrowed its neighbours;
    // for a pool count the settled blanks' equations; for a contradiction
    // the equation that broke.
    std::vector<int> equations;
    // Contradiction only: the values tried in the settled blank that broke
    // (with the singles each trial set off in `chain`, of the first trial).
    std::vector<int> ruledOut;
    std::vector<Settle> chain;
};

struct SolveOptions {
    // The highest rung the solver may use; it stops where that is not enough.
    Technique ceiling = Technique::Contradiction;
    // Stop after this many steps (0: no limit).
    int maxSteps = 0;
    // Singles a contradiction trial follows before giving up on it.
    int chainLength = 6;
};

struct Solution {
    std::vector<Step> steps;
    // Every blank settled.
    bool solved = false;
    // What stands on the board cannot be right: an equation (index) that no
    // value from the pool can make right, or -1 when nothing is broken.
    int brokenEquation = -1;
};

Solution Solve(const Board& board, const SolveOptions& options = {});
// The next step a player could take from where the board stands; none when
// the board is finished, stuck beyond the ladder or broken (Solve with
// maxSteps 1 tells which: its brokenEquation).
std::optional<Step> NextStep(const Board& board);

// How hard a puzzle is: the hardest rung its solve needed, how many steps
// took that rung and how many went beyond singles.
struct Grade {
    bool solved = false;
    Technique hardest = Technique::Single;
    int hardestSteps = 0;
    int harderSteps = 0;
    std::array<int, TECHNIQUE_COUNT> steps{};

    bool operator==(const Grade&) const = default;
};
Grade GradeOf(const Solution& solution);
// Unreadable puzzles grade as unsolved.
Grade GradePuzzle(const PuzzleInfo& info);

// The names a player sees for how hard a puzzle is, one a rung: a puzzle's
// tier is the hardest rung it needs (a board the ladder does not finish is
// a Master one too).
enum class Tier : std::uint8_t { Easy, Medium, Hard, Expert, Master };
inline constexpr int TIER_COUNT = 5;
Tier TierOf(const Grade& grade);
// The rung a tier is defined by.
Technique TechniqueOf(Tier tier);
// "Easy", "Medium", "Hard", "Expert", "Master": the words recipes and the
// level tool use (the game shows its own preset texts).
std::string_view TierName(Tier tier);
// The tier of a name as TierName writes it, any letter case.
std::optional<Tier> TierFromName(std::string_view name);

// An equation as text, with the values known so far and □ for an open
// blank: "7 + □ = 9". `known` is indexed by blank (missing: open).
std::string EquationText(const Board& board, int equation, const std::vector<std::optional<int>>& known);
// The step in words, in English, for the level tool and the editor:
// "7 + □ = 9, so □ is 2". `known` holds the values before the step.
std::string Explain(const Board& board, const Step& step, const std::vector<std::optional<int>>& known);

} // namespace Game::Reasoning
