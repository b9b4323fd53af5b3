/*
 * Counts by backtracking how many ways a pool of numbers can fill the blanks of a set of
 * equations. The puzzle is described first: blanks are registered by value, the members of each
 * equation are appended to shared flat arrays, and EndEquation closes the range they take there.
 * Count then lists the equations of each blank and starts the recursive Walk, which fills one open
 * blank at a time and checks an equation as soon as its last blank is filled. CountSolutions
 * drives the same steps from a stored puzzle and stops with a problem text at the first cell it
 * cannot use.
 */
#include "generator/PuzzleSolver.h"

#include <algorithm>
#include <cstdint>

#include "generator/Arithmetic.h"
#include "puzzle/Operation.h"

namespace Game {

using platform::Vector2Int;

namespace {

// [n, op, n, …] with multiplications and divisions first, folding into running
// terms that are then added and subtracted left to right; `terms` is scratch.
bool Evaluate(const int* numbers, const Operation::Op* ops, std::size_t opCount, std::vector<int>& terms,
              std::vector<Operation::Op>& termOps, int& result) {
    using Operation::Op;
    terms.clear();
    termOps.clear();
    terms.push_back(numbers[0]);
    // For 2 + 3 x 4 the terms go [2], [2, 3], then [2, 12] as the product folds into the last
    // term; the second pass adds them to 14.
    for (std::size_t i = 0; i < opCount; ++i) {
        Op op = ops[i];
        if (op == Op::Multiply || op == Op::Divide) {
            if (!Operation::TryApply(terms.back(), op, numbers[i + 1], terms.back())) return false;
        } else {
            termOps.push_back(op);
            terms.push_back(numbers[i + 1]);
        }
    }
    int value = terms[0];
    // Multiply and Divide never reach termOps, so the division by zero that ends the first pass
    // cannot come up here and the answer of TryApply is not needed.
    for (std::size_t i = 1; i < terms.size(); ++i) Operation::TryApply(value, termOps[i - 1], terms[i], value);
    result = value;
    return true;
}

std::string Describe(Vector2Int c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

} // namespace

bool EvaluateMembers(const std::vector<int>& numbers, const std::vector<char>& operators, int& result) {
    // One number more than operators keeps numbers[i + 1] inside the vector in Evaluate; a lone
    // number without operators evaluates to itself.
    if (numbers.empty() || operators.size() + 1 != numbers.size()) return false;
    std::vector<Operation::Op> ops;
    ops.reserve(operators.size());
    for (char symbol : operators) {
        auto op = Operation::FromSymbol(symbol);
        if (!op) return false;
        ops.push_back(*op);
    }
    std::vector<int> terms;
    std::vector<Operation::Op> termOps;
    return Evaluate(numbers.data(), ops.data(), ops.size(), terms, termOps, result);
}

void PuzzleSolver::Clear() {
    // Only the description is emptied; the blank-to-equation lists, the assignments and the
    // counters are rebuilt by each Count.
    _slots.clear();
    _ops.clear();
    _equations.clear();
    _slotBegin = _opBegin = 0;
    _blankValue.clear();
    _values.clear();
    _counts.clear();
}

int PuzzleSolver::AddBlank(int value) {
    // The pool is kept as distinct values with a stock: adding 7, 3, 7 gives _values [7, 3] and
    // _counts [2, 1]. Walk tries a distinct value once per blank, which is why swapping equal
    // numbers does not count as another way.
    auto it = std::find(_values.begin(), _values.end(), value);
    if (it == _values.end()) {
        _values.push_back(value);
        _counts.push_back(1);
        // push_back may have moved the storage, so the old iterator cannot be used any more.
        it = _values.end() - 1;
    } else {
        ++_counts[it - _values.begin()];
    }
    _blankValue.push_back(static_cast<int>(it - _values.begin()));
    return static_cast<int>(_blankValue.size()) - 1;
}

void PuzzleSolver::AddConstant(int value) { _slots.push_back({-1, value}); }
void PuzzleSolver::AddBlankNumber(int blank) { _slots.push_back({blank, 0}); }
void PuzzleSolver::AddOperator(Operation::Op op) { _ops.push_back(op); }

void PuzzleSolver::EndEquation() {
    int slotEnd = static_cast<int>(_slots.size());
    int opEnd = static_cast<int>(_ops.size());
    // The equation owns whatever was added since the previous EndEquation; members that are never
    // closed this way take no part in the count. Count fills in the number of open blanks.
    _equations.push_back({_slotBegin, slotEnd, _opBegin, opEnd, 0});
    _slotBegin = slotEnd;
    _opBegin = opEnd;
}

int PuzzleSolver::Count(int limit) {
    const int blanks = static_cast<int>(_blankValue.size());
    // Each blank's equations, in equation order, each once.
    _blankEquationStart.assign(static_cast<std::size_t>(blanks) + 1, 0);
    _assigned.assign(static_cast<std::size_t>(blanks), -1); // here: the last equation counted for the blank
    for (std::size_t e = 0; e < _equations.size(); ++e) {
        auto& equation = _equations[e];
        equation.unassigned = 0;
        for (int s = equation.slotBegin; s < equation.slotEnd; ++s) {
            int b = _slots[s].blank;
            // A blank standing twice in one equation counts once. Walk lowers the counter once per
            // listed equation, so a double count would never reach 0 and the equation would go
            // unchecked.
            if (b < 0 || _assigned[b] == static_cast<int>(e)) continue;
            _assigned[b] = static_cast<int>(e);
            ++equation.unassigned;
            ++_blankEquationStart[b + 1];
        }
    }
    // Counts were stored one place to the right, so running sums turn them into start offsets:
    // blanks with 2, 1 and 1 equations give [0, 2, 1, 1], then [0, 2, 3, 4].
    for (int b = 0; b < blanks; ++b) _blankEquationStart[b + 1] += _blankEquationStart[b];
    _blankEquations.resize(static_cast<std::size_t>(_blankEquationStart[blanks]));
    // The second pass repeats the duplicate test from scratch; a leftover mark could make it skip
    // an equation that was counted.
    std::fill(_assigned.begin(), _assigned.end(), -1);
    _terms.assign(static_cast<std::size_t>(blanks), 0); // here: how many of each blank's equations are listed
    for (std::size_t e = 0; e < _equations.size(); ++e) {
        const auto& equation = _equations[e];
        for (int s = equation.slotBegin; s < equation.slotEnd; ++s) {
            int b = _slots[s].blank;
            if (b < 0 || _assigned[b] == static_cast<int>(e)) continue;
            _assigned[b] = static_cast<int>(e);
            _blankEquations[_blankEquationStart[b] + _terms[b]++] = static_cast<int>(e);
        }
    }
    // From here on an entry is the index in _values of the number the blank holds, or -1 while it
    // is open.
    std::fill(_assigned.begin(), _assigned.end(), -1);

    _limit = limit;
    _ways = 0;
    _nodes = 0;
    // Equations without blanks are decided before any search.
    for (const auto& e : _equations)
        if (e.unassigned == 0 && !IsRight(e)) return 0;
    // Walk checks an equation only when its counter drops to 0, which is why those that start at 0
    // had to be decided above.
    Walk(blanks);
    return _ways;
}

bool PuzzleSolver::IsRight(const SearchEquation& e) const {
    // Every blank of the equation must be assigned by now, since an open one would index _values
    // with -1.
    auto at = [&](int s) { return _slots[s].blank >= 0 ? _values[_assigned[_slots[s].blank]] : _slots[s].value; };
    int numbers = e.slotEnd - e.slotBegin;
    // The result is a slot too, so there are two operators fewer than slots: a op b = c has three
    // slots and one operator. Two slots without an operator hold when both are equal.
    if (numbers < 2 || e.opEnd - e.opBegin != numbers - 2) return false;
    if (numbers == 3) {
        // a op b = c, the shape of every generated equation.
        return Operation::Holds(at(e.slotBegin), _ops[e.opBegin], at(e.slotBegin + 1), at(e.slotBegin + 2));
    }
    _numbers.clear();
    for (int s = e.slotBegin; s < e.slotEnd; ++s) _numbers.push_back(at(s));
    int computed = 0;
    // For 2 + 3 x 4 = 14 the list is [2, 3, 4, 14]; two operators make Evaluate stop after the 4,
    // and the 14 is left for the comparison.
    return Evaluate(_numbers.data(), _ops.data() + e.opBegin, static_cast<std::size_t>(numbers - 2), _terms,
                    _termOps, computed) &&
           computed == _numbers.back();
}

// The open blank whose equations are closest to complete: checking them
// early cuts the search down to almost nothing.
int PuzzleSolver::ChooseBlank() const {
    int best = -1, bestScore = 1 << 30;
    for (std::size_t b = 0; b < _assigned.size(); ++b) {
        if (_assigned[b] >= 0) continue;
        // A blank that no equation uses keeps this score, which is still below the starting
        // bestScore, so it gets chosen once nothing better is open.
        int score = 1 << 20;
        for (int k = _blankEquationStart[b]; k < _blankEquationStart[b + 1]; ++k)
            score = std::min(score, _equations[_blankEquations[k]].unassigned);
        if (score < bestScore) best = static_cast<int>(b), bestScore = score;
        // An open blank is itself counted in each of its equations, so no score can be lower than
        // 1 and looking further gains nothing.
        if (bestScore <= 1) break;
    }
    return best;
}

void PuzzleSolver::Walk(int open) {
    if (_ways >= _limit) return;
    // Each equation was checked when its last blank was filled, so a full assignment is a valid
    // way without another test.
    if (open == 0) {
        ++_ways;
        return;
    }
    int blank = ChooseBlank();
    const int first = _blankEquationStart[blank], last = _blankEquationStart[blank + 1];
    for (std::size_t v = 0; v < _values.size() && _ways < _limit; ++v) {
        if (_counts[v] == 0) continue;
        --_counts[v];
        ++_nodes;
        _assigned[blank] = static_cast<int>(v);
        bool ok = true;
        for (int k = first; k < last; ++k) {
            auto& e = _equations[_blankEquations[k]];
            // The counters go down for all equations of the blank even after one has failed,
            // because the loop below raises all of them again.
            if (--e.unassigned == 0 && ok && !IsRight(e)) ok = false;
        }
        if (ok) Walk(open - 1);
        // Counters, assignment and stock return to what they were before the try, so the next
        // value and the caller find the state unchanged.
        for (int k = first; k < last; ++k) ++_equations[_blankEquations[k]].unassigned;
        _assigned[blank] = -1;
        ++_counts[v];
    }
}

PuzzleSolver::Result PuzzleSolver::CountSolutions(const PuzzleInfo& info, int limit) {
    Result result;
    // Holders by coordinate; of two at one coordinate the first counts.
    std::vector<std::pair<Vector2Int, std::size_t>> holderAt;
    holderAt.reserve(info.holders.size());
    for (std::size_t i = 0; i < info.holders.size(); ++i) holderAt.emplace_back(info.holders[i].coordinate, i);
    // Pairs sort by coordinate and then by index, so lower_bound lands on the lowest index among
    // holders sharing a coordinate.
    std::sort(holderAt.begin(), holderAt.end());
    auto findHolder = [&](Vector2Int c) -> const std::size_t* {
        auto it = std::lower_bound(holderAt.begin(), holderAt.end(), c,
                                   [](const auto& entry, Vector2Int key) { return entry.first < key; });
        return it != holderAt.end() && it->first == c ? &it->second : nullptr;
    };

    PuzzleSolver solver;
    // Blanks by holder index (-1: given).
    std::vector<int> blankOf(info.holders.size(), -1);
    // All blanks are registered before any equation is read, including those no equation crosses,
    // because their values belong to the pool as well.
    for (std::size_t i = 0; i < info.holders.size(); ++i) {
        const auto& holder = info.holders[i];
        if (holder.isFixed) continue;
        auto v = Algorithm::Arithmetic::TryParse(holder.value);
        if (!v) {
            result.problem = "the blank at " + Describe(holder.coordinate) + " holds \"" + holder.value + "\", not a number";
            return result;
        }
        blankOf[i] = solver.AddBlank(*v);
    }

    for (const auto& record : info.equations) {
        if (!record) continue;
        auto coordinates = record->Coordinates();
        for (std::size_t i = 0; i < coordinates.size(); ++i) {
            const std::size_t* holderIndex = findHolder(coordinates[i]);
            if (!holderIndex) {
                result.problem = "the equation at " + Describe(record->coordinate) + " runs over " +
                                 Describe(coordinates[i]) + ", which has no holder";
                return result;
            }
            const auto& holder = info.holders[*holderIndex];
            // Members alternate along the record: with five cells, 0, 2 and 4 are numbers, 1 is
            // the operator and 3, the last but one, is the equals sign.
            bool isNumber = i % 2 == 0;
            bool isEquals = i + 2 == coordinates.size();
            if (isEquals) continue;
            if (!isNumber) {
                auto op = Operation::FromText(holder.value);
                if (!op || !holder.isFixed) {
                    result.problem = "the equation at " + Describe(record->coordinate) + " has \"" + holder.value +
                                     "\" where an operator belongs";
                    return result;
                }
                solver.AddOperator(*op);
                continue;
            }
            if (int blank = blankOf[*holderIndex]; blank >= 0) {
                solver.AddBlankNumber(blank);
            } else {
                auto v = Algorithm::Arithmetic::TryParse(holder.value);
                if (!v) {
                    result.problem = "the equation at " + Describe(record->coordinate) + " has \"" + holder.value +
                                     "\" where a number belongs";
                    return result;
                }
                solver.AddConstant(*v);
            }
        }
        solver.EndEquation();
    }
    result.ways = solver.Count(limit);
    result.nodes = solver.Nodes();
    return result;
}

} // namespace Game
