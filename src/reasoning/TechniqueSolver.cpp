/*
 * Solves a board by deduction, grades it by the hardest step used and puts steps into words.
 * ReadBoard turns a stored puzzle into blanks, a pool and equation lines; Solve hands these to an
 * Engine, which looks for the next step from the simplest technique upward and fills in what it
 * settles. The reasoning rests on the Fitter, which finds the ways one equation can be right with
 * the numbers left. Its results sit in buffers that the next Fit overwrites, so they must be read
 * before that. GradeOf works from the finished Solution, Explain from a single Step.
 */
#include "reasoning/TechniqueSolver.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <map>

namespace Game::Reasoning {

using Operation::Op;
using platform::Vector2Int;

std::string_view TechniqueName(Technique technique) {
    switch (technique) {
    case Technique::Single: return "single";
    case Technique::LoneFit: return "lone fit";
    case Technique::Crossing: return "crossing";
    case Technique::PoolCount: return "pool count";
    case Technique::Contradiction: return "contradiction";
    }
    return "?";
}

namespace {

// The whole text must be the number: empty text, "+5", " 5", "7a" and values beyond int all give
// nullopt. A leading minus is fine.
std::optional<int> ParseNumber(const std::string& text) {
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') return std::nullopt;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

std::string At(Vector2Int c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

// [n, op, n, …] with "x" and "/" before "+" and "-", each level left to
// right; false on a division that is by zero or leaves a remainder.
bool Evaluate(const int* numbers, const Op* ops, std::size_t opCount, int& result) {
    if (opCount == 1) {
        if (!Operation::IsExact(numbers[0], ops[0], numbers[1])) return false;
        return Operation::TryApply(numbers[0], ops[0], numbers[1], result);
    }
    int total = 0;
    Op pending = Op::Add;
    int term = numbers[0];
    for (std::size_t i = 0; i < opCount; ++i) {
        Op op = ops[i];
        if (op == Op::Multiply || op == Op::Divide) {
            // IsExact also refuses a zero divisor, so the TryApply after it cannot fail and its
            // return value can be dropped.
            if (!Operation::IsExact(term, op, numbers[i + 1])) return false;
            Operation::TryApply(term, op, numbers[i + 1], term);
        } else {
            Operation::TryApply(total, pending, term, total);
            pending = op;
            term = numbers[i + 1];
        }
    }
    Operation::TryApply(total, pending, term, total);
    result = total;
    return true;
}

// The board on integers: values by index into the sorted distinct pool
// values, each equation's numbers as a blank or a given value.
struct Problem {
    // The three lists describe one line: `blank` and `given` run in parallel with the result last,
    // and `ops` is two shorter. 2 x 3 + 4 = 10 has 4 numbers and 2 operators.
    struct Eq {
        std::vector<int> blank; // per number: blank index or -1
        std::vector<int> given; // per number: the given value
        std::vector<Op> ops;
    };
    std::vector<int> values; // distinct, ascending
    std::vector<Eq> equations;
    std::vector<std::vector<int>> blankEquations; // per blank, each equation once
    int blanks = 0;

    // Needs `values` sorted. A number that does not occur in the pool gives -1, which callers must
    // test before using it as an index.
    int IndexOf(int value) const {
        auto it = std::lower_bound(values.begin(), values.end(), value);
        return it != values.end() && *it == value ? static_cast<int>(it - values.begin()) : -1;
    }
};

// `open` equals the number of -1 entries in `at`, and `copies` counts what is not placed yet.
// Assign changes the three together; a trial runs on a copy of the whole.
struct State {
    std::vector<int> at;     // per blank: value index, or -1 while open
    std::vector<int> copies; // per value index: copies left in the pool
    int open = 0;
};

// Enumerates the ways one equation can be right with its open blanks drawn
// from the pool (each value as often as it has copies) and from `domain`
// (per blank, one byte per value; null: any). Marks the values that take
// part in some way in `support` (per open blank, in the order of `open`).
class Fitter {
public:
    // Bounds a single Fit, counted in values tried plus candidate endings evaluated.
    static constexpr long WORK_LIMIT = 400000;

    // Keeps a reference, so the problem may be filled in after the Fitter is built, as Engine
    // does.
    Fitter(const Problem& problem) : _p(problem) {}

    // Ways found (counting stops early at `stopAt` when no support is
    // wanted), or -1 when the work limit was reached (nothing learnt then).
    long Fit(int e, State& state, const std::vector<std::uint8_t>* domain, bool wantSupport) {
        const auto& eq = _p.equations[e];
        const int n = static_cast<int>(eq.blank.size());
        const int values = static_cast<int>(_p.values.size());
        // Open positions are collected in ascending order, so an open result is the last entry.
        // Walk relies on that.
        open.clear();
        _numbers.resize(n);
        for (int i = 0; i < n; ++i) {
            int b = eq.blank[i];
            if (b < 0) {
                _numbers[i] = eq.given[i];
            } else if (state.at[b] >= 0) {
                _numbers[i] = _p.values[state.at[b]];
            } else {
                open.push_back(i);
            }
        }
        support.assign(open.size() * static_cast<std::size_t>(values), 0);
        _choice.assign(open.size(), -1);
        _work = 0;
        _ways = 0;
        _wantSupport = wantSupport;
        _eq = &eq;
        _state = &state;
        _domain = domain;
        Walk(0);
        // Once the limit is hit, a count of 0 would prove nothing and the support would lack
        // values, so neither may be used. Callers test for 0 and for negative separately.
        if (_work > WORK_LIMIT) return -1;
        return _ways;
    }

    // Number positions of the equation's open blanks, from the last Fit.
    std::vector<int> open;
    // Row k belongs to open[k] and has one byte per pool value. The domain is laid out
    // differently, with a row for each blank of the board, so the two need different indices.
    std::vector<std::uint8_t> support;

private:
    // `copies` is lowered while Walk goes deeper, so a value with a single copy cannot be taken
    // twice within one way.
    bool Allowed(int blank, int v) const {
        return _state->copies[v] > 0 && (!_domain || (*_domain)[blank * _p.values.size() + v]);
    }

    // Expects `_choice` to be filled for each open position, since it records the complete way and
    // not just its last pick.
    void Mark() {
        ++_ways;
        if (!_wantSupport) return;
        const std::size_t values = _p.values.size();
        for (std::size_t k = 0; k < open.size(); ++k) support[k * values + _choice[k]] = 1;
    }

    bool Right() {
        int result = 0;
        return Evaluate(_numbers.data(), _eq->ops.data(), _eq->ops.size(), result) && result == _numbers.back();
    }

    // Fills the open positions depth first. Without support wanted, one way is enough and the walk
    // ends there, so Fit then returns 0 or 1 unless it gave up. With no open blanks it just checks
    // the finished equation.
    void Walk(std::size_t k) {
        if (_work > WORK_LIMIT || (!_wantSupport && _ways > 0)) return;
        if (k == open.size()) {
            ++_work;
            if (Right()) Mark();
            return;
        }
        const int position = open[k];
        const int blank = _eq->blank[position];
        const int last = static_cast<int>(_numbers.size()) - 1;
        // Saves a whole level of trying. The copies already reflect the earlier picks: for 0 + □ =
        // □ with a single 5 in the pool, picking 5 leaves none for the result 5, so that way is
        // refused.
        if (k + 1 == open.size() && position == last) {
            // The result is the last open number: work it out and look it up.
            ++_work;
            int result = 0;
            if (!Evaluate(_numbers.data(), _eq->ops.data(), _eq->ops.size(), result)) return;
            int v = _p.IndexOf(result);
            if (v < 0 || !Allowed(blank, v)) return;
            _choice[k] = v;
            Mark();
            return;
        }
        const int values = static_cast<int>(_p.values.size());
        for (int v = 0; v < values; ++v) {
            if (!Allowed(blank, v)) continue;
            ++_work;
            // Takes the copy out of the caller's own state for the deeper levels.
            --_state->copies[v];
            _choice[k] = v;
            _numbers[position] = _p.values[v];
            Walk(k + 1);
            // The copy goes back before the limit is tested, so the state is unchanged after Fit
            // even when the search is given up.
            ++_state->copies[v];
            if (_work > WORK_LIMIT) return;
        }
    }

    const Problem& _p;
    // These pointers are borrowed from the caller and set afresh by each Fit; they are followed
    // only while it runs.
    const Problem::Eq* _eq = nullptr;
    State* _state = nullptr;
    const std::vector<std::uint8_t>* _domain = nullptr;
    std::vector<int> _numbers;
    std::vector<int> _choice;
    long _work = 0;
    long _ways = 0;
    bool _wantSupport = true;
};

// Keeps the order of first appearance, which decides which equations Explain shows when it has to
// cut the list.
void AddUnique(std::vector<int>& into, const std::vector<int>& from) {
    for (int x : from)
        if (std::find(into.begin(), into.end(), x) == into.end()) into.push_back(x);
}

// Holds the progress of one solve. The board is held by reference and must outlive the engine. The
// Fitter refers to this object's own `_p`, so a copied engine would still reason on the problem of
// the first.
class Engine {
public:
    Engine(const Board& board, const SolveOptions& options) : _board(board), _options(options), _fit(_p) {}

    Solution Run() {
        Solution solution;
        if (!Read(solution)) return solution;
        while (_state.open > 0) {
            // A maxSteps of 0 or less sets no limit.
            if (_options.maxSteps > 0 && static_cast<int>(solution.steps.size()) >= _options.maxSteps) break;
            int broken = -1;
            std::optional<Step> step = Next(broken);
            // An empty step means either stuck or broken; `broken` tells them apart, so it is
            // tested first.
            if (broken >= 0) {
                solution.brokenEquation = broken;
                return solution;
            }
            if (!step) break;
            // The values go into the state before the step is moved into the solution, which would
            // empty its list.
            for (const auto& s : step->settles) Assign(_state, s.blank, _p.IndexOf(s.value));
            solution.steps.push_back(std::move(*step));
        }
        // A step checks the equations it reasons on; one it filled on the
        // way (a blank of another equation) is checked here, so a board
        // whose numbers cannot all be right never counts as solved.
        if (_state.open == 0)
            for (std::size_t e = 0; e < _p.equations.size(); ++e)
                if (_fit.Fit(static_cast<int>(e), _state, nullptr, false) == 0) {
                    solution.brokenEquation = static_cast<int>(e);
                    return solution;
                }
        solution.solved = _state.open == 0;
        return solution;
    }

private:
    // Translates the board into indices and places what is already known. False means the board
    // cannot be worked on; the solution then names the equation at fault where there is one.
    bool Read(Solution& solution) {
        _p.blanks = static_cast<int>(_board.blanks.size());
        // Blanks are looked at in board order (row by row), so the steps do
        // not depend on the order the pool lists them in.
        _byPlace.resize(_p.blanks);
        for (int b = 0; b < _p.blanks; ++b) _byPlace[b] = b;
        std::stable_sort(_byPlace.begin(), _byPlace.end(),
                         [&](int a, int b) { return _board.blanks[a] < _board.blanks[b]; });
        // A pool of 5, 3, 3 becomes values [3, 5] with copies [2, 1]. Sorting also drops the
        // pairing of pool entries with blanks, so the solver does not see which number was stored
        // where.
        _p.values = _board.pool;
        std::sort(_p.values.begin(), _p.values.end());
        _p.values.erase(std::unique(_p.values.begin(), _p.values.end()), _p.values.end());
        _state.copies.assign(_p.values.size(), 0);
        for (int v : _board.pool) ++_state.copies[_p.IndexOf(v)];
        _state.at.assign(_p.blanks, -1);
        _state.open = _p.blanks;
        _p.blankEquations.assign(_p.blanks, {});
        for (std::size_t e = 0; e < _board.equations.size(); ++e) {
            const auto& line = _board.equations[e];
            Problem::Eq eq;
            eq.ops = line.ops;
            for (const auto& number : line.numbers) {
                // A blank number outside the board's range is taken as a given, with the value
                // stored beside it.
                eq.blank.push_back(number.blank >= 0 && number.blank < _p.blanks ? number.blank : -1);
                eq.given.push_back(number.value);
                if (eq.blank.back() >= 0) AddUnique(_p.blankEquations[number.blank], {static_cast<int>(e)});
            }
            // The Fitter reads numbers by operator count and compares with the last one, so lists
            // of other lengths must not get through.
            if (eq.blank.size() < 2 || eq.ops.size() + 2 != eq.blank.size()) {
                solution.brokenEquation = static_cast<int>(e);
                return false;
            }
            _p.equations.push_back(std::move(eq));
        }
        // The placed list may be empty or shorter than the blanks; what it does not cover stays
        // open.
        for (std::size_t b = 0; b < _board.placed.size() && static_cast<int>(b) < _p.blanks; ++b) {
            if (!_board.placed[b]) continue;
            int v = _p.IndexOf(*_board.placed[b]);
            // Refuses a number the pool lacks, or one placed more often than it has copies. A
            // blank that no equation crosses leaves the broken equation at -1.
            if (v < 0 || _state.copies[v] == 0) {
                solution.brokenEquation = _p.blankEquations[b].empty() ? -1 : _p.blankEquations[b][0];
                return false;
            }
            Assign(_state, static_cast<int>(b), v);
        }
        // Wrong placements show up here, before the first step. An equation too large to decide
        // gives -1 and passes.
        for (std::size_t e = 0; e < _p.equations.size(); ++e) {
            if (_fit.Fit(static_cast<int>(e), _state, nullptr, false) == 0) {
                solution.brokenEquation = static_cast<int>(e);
                return false;
            }
        }
        return true;
    }

    // The blank must be open and the value must have a copy left; neither is checked here.
    static void Assign(State& state, int blank, int v) {
        state.at[blank] = v;
        --state.copies[v];
        --state.open;
    }

    int OpenIn(const State& state, int e) const {
        int open = 0;
        for (int b : _p.equations[e].blank)
            if (b >= 0 && state.at[b] < 0) ++open;
        return open;
    }

    // The values of the blank at open position k of the last Fit that it supports.
    std::vector<int> Supported(std::size_t k) const {
        std::vector<int> out;
        const std::size_t values = _p.values.size();
        for (std::size_t v = 0; v < values; ++v)
            if (_fit.support[k * values + v]) out.push_back(static_cast<int>(v));
        return out;
    }

    // Tries the techniques in rising order, each only if the ceiling admits it, so the enum order
    // is the order of difficulty. Narrow must run before the last three searches because they read
    // the candidates it leaves.
    std::optional<Step> Next(int& broken) {
        if (auto step = FindSingle(_state, broken); step || broken >= 0) return step;
        if (_options.ceiling < Technique::LoneFit) return std::nullopt;
        if (auto step = FindLoneFit(broken); step || broken >= 0) return step;
        if (_options.ceiling < Technique::Crossing) return std::nullopt;
        if (!Narrow(broken)) return std::nullopt;
        if (auto step = FindCrossing()) return step;
        if (_options.ceiling < Technique::PoolCount) return std::nullopt;
        if (auto step = FindPoolCount()) return step;
        if (_options.ceiling < Technique::Contradiction) return std::nullopt;
        return FindContradiction();
    }

    Step Make(Technique technique, std::vector<Settle> settles, std::vector<int> equations) const {
        Step step;
        step.technique = technique;
        step.settles = std::move(settles);
        step.equations = std::move(equations);
        return step;
    }

    std::optional<Step> FindSingle(State& state, int& broken) {
        for (int e = 0; e < static_cast<int>(_p.equations.size()); ++e) {
            if (OpenIn(state, e) != 1) continue;
            long ways = _fit.Fit(e, state, nullptr, true);
            if (ways == 0) {
                broken = e;
                return std::nullopt;
            }
            if (ways < 0) continue;
            // Having ways is not enough: 0 x □ = 0 with 3 and 5 in the pool supports both, so the
            // equation settles nothing.
            auto values = Supported(0);
            if (values.size() != 1) continue;
            int blank = _p.equations[e].blank[_fit.open[0]];
            return Make(Technique::Single, {{blank, _p.values[values[0]]}}, {e});
        }
        return std::nullopt;
    }

    // Looks for blanks that take the same value in each way the equation can be right. With 5, 5
    // and 1 in the pool, □ + □ = 10 settles both at 5. With 4 and 6, both orders work, so each
    // blank has two values and nothing is settled. Other blanks of the equation may stay open.
    std::optional<Step> FindLoneFit(int& broken) {
        for (int e = 0; e < static_cast<int>(_p.equations.size()); ++e) {
            if (OpenIn(_state, e) < 2) continue;
            long ways = _fit.Fit(e, _state, nullptr, true);
            if (ways == 0) {
                broken = e;
                return std::nullopt;
            }
            if (ways < 0) continue;
            std::vector<Settle> settles;
            for (std::size_t k = 0; k < _fit.open.size(); ++k) {
                auto values = Supported(k);
                if (values.size() == 1) settles.push_back({_p.equations[e].blank[_fit.open[k]], _p.values[values[0]]});
            }
            if (!settles.empty()) return Make(Technique::LoneFit, std::move(settles), {e});
        }
        return std::nullopt;
    }

    // Candidates of every open blank narrowed by all equations against each
    // other until nothing changes; each blank keeps the equations that
    // narrowed it (directly or through a neighbour). False when it breaks.
    bool Narrow(int& broken) {
        const std::size_t values = _p.values.size();
        if (!_narrowed) {
            _domain.assign(static_cast<std::size_t>(_p.blanks) * values, 1);
            _reasons.assign(_p.blanks, {});
            _narrowed = true;
        }
        // Settling only takes ways away, so the candidates of the last
        // narrowing still hold every value the new one can leave, and the
        // narrowing goes on from them (to the same end, for less work).
        for (int b = 0; b < _p.blanks; ++b)
            if (_state.at[b] < 0)
                for (std::size_t v = 0; v < values; ++v)
                    if (_state.copies[v] == 0) _domain[b * values + v] = 0;
        std::vector<int> queue;
        // Marks equations waiting in the queue so none waits twice. The mark is cleared on taking
        // one out, so it can come back later.
        std::vector<std::uint8_t> queued(_p.equations.size(), 0);
        for (int e = 0; e < static_cast<int>(_p.equations.size()); ++e)
            if (OpenIn(_state, e) > 0) queue.push_back(e), queued[e] = 1;
        std::size_t head = 0;
        // Ends because an equation returns only after some candidate was struck out, and no
        // candidate is ever restored here.
        while (head < queue.size()) {
            int e = queue[head++];
            queued[e] = 0;
            long ways = _fit.Fit(e, _state, &_domain, true);
            if (ways == 0) {
                broken = e;
                return false;
            }
            // Incomplete support would strike out values that are still possible, so the
            // candidates stay as they are.
            if (ways < 0) continue;
            const auto& eq = _p.equations[e];
            std::vector<int> changed;
            for (std::size_t k = 0; k < _fit.open.size(); ++k) {
                int b = eq.blank[_fit.open[k]];
                bool narrowed = false;
                for (std::size_t v = 0; v < values; ++v) {
                    if (_domain[b * values + v] && !_fit.support[k * values + v]) {
                        _domain[b * values + v] = 0;
                        narrowed = true;
                    }
                }
                if (narrowed) changed.push_back(b);
            }
            if (changed.empty()) continue;
            // The result of this Fit depends on the candidates of all its open blanks, so the
            // equations that narrowed those are reasons too. They are gathered before any of the
            // changed blanks gets its new list.
            std::vector<int> because{e};
            for (std::size_t k = 0; k < _fit.open.size(); ++k) AddUnique(because, _reasons[eq.blank[_fit.open[k]]]);
            for (int b : changed) {
                AddUnique(_reasons[b], because);
                // The equation just fitted is left out: what remains is exactly what it supports.
                // The other equations through this blank now have fewer values to work with.
                for (int other : _p.blankEquations[b])
                    if (other != e && !queued[other]) queue.push_back(other), queued[other] = 1;
            }
        }
        return true;
    }

    // The bytes are 0 or 1, so their sum is the number of candidates.
    int DomainSize(int b) const {
        const std::size_t values = _p.values.size();
        int n = 0;
        for (std::size_t v = 0; v < values; ++v) n += _domain[b * values + v];
        return n;
    }
    // Returns the lowest remaining candidate, so it names the answer just when DomainSize is 1.
    int OnlyValue(int b) const {
        const std::size_t values = _p.values.size();
        for (std::size_t v = 0; v < values; ++v)
            if (_domain[b * values + v]) return static_cast<int>(v);
        return -1;
    }

    std::optional<Step> FindCrossing() {
        int best = -1;
        for (int b : _byPlace) {
            if (_state.at[b] >= 0 || DomainSize(b) != 1) continue;
            // Prefers the blank with the shortest list of reasons. The strict comparison leaves
            // ties to the earlier blank in board order.
            if (best < 0 || _reasons[b].size() < _reasons[best].size()) best = b;
        }
        if (best < 0) return std::nullopt;
        // Equations through the blank itself come first and the more distant reasons follow, since
        // Explain shows no more than three.
        std::vector<int> equations;
        for (int e : _p.blankEquations[best])
            if (std::find(_reasons[best].begin(), _reasons[best].end(), e) != _reasons[best].end())
                equations.push_back(e);
        AddUnique(equations, _reasons[best]);
        return Make(Technique::Crossing, {{best, _p.values[OnlyValue(best)]}}, std::move(equations));
    }

    // If 7 has two copies left and just two open blanks can still take it, both must be 7. That
    // rests on each pool number having a place on the board; ReadBoard adds one to the pool for
    // each blank.
    std::optional<Step> FindPoolCount() {
        const std::size_t values = _p.values.size();
        for (std::size_t v = 0; v < values; ++v) {
            if (_state.copies[v] == 0) continue;
            std::vector<int> takers;
            bool news = false;
            for (int b : _byPlace) {
                if (_state.at[b] >= 0 || !_domain[b * values + v]) continue;
                takers.push_back(b);
                news = news || DomainSize(b) > 1;
            }
            // `news` asks that at least one of the blanks still had another candidate, so the step
            // tells more than the narrowing did.
            if (static_cast<int>(takers.size()) != _state.copies[v] || !news) continue;
            std::vector<Settle> settles;
            std::vector<int> equations;
            for (int b : takers) {
                settles.push_back({b, _p.values[v]});
                AddUnique(equations, _p.blankEquations[b]);
            }
            return Make(Technique::PoolCount, std::move(settles), std::move(equations));
        }
        return std::nullopt;
    }

    // Where the trial b = v leads: the equation that breaks (or -1), and the
    // singles followed on the way. Only equations the trial reaches are
    // looked at: those of the blank tried and of each single it sets off.
    int Trial(int blank, int v, std::vector<Settle>& chain) {
        State state = _state;
        chain.clear();
        Assign(state, blank, v);
        // The list grows while it is walked, so it is read by index and the entry is copied out; a
        // reference could dangle after a push_back.
        std::vector<int> work(_p.blankEquations[blank]);
        for (std::size_t head = 0; head < work.size(); ++head) {
            const int e = work[head];
            const int open = OpenIn(state, e);
            if (open != 1) {
                // Covers a finished equation, which is checked, and one with several open blanks,
                // which needs just one possible way.
                if (_fit.Fit(e, state, nullptr, false) == 0) return e;
                continue;
            }
            long ways = _fit.Fit(e, state, nullptr, true);
            if (ways == 0) return e;
            // With the chain full, an equation with one open blank is still tested for breaking,
            // but its single is no longer followed.
            if (ways < 0 || static_cast<int>(chain.size()) >= _options.chainLength) continue;
            auto values = Supported(0);
            if (values.size() != 1) continue;
            const int next = _p.equations[e].blank[_fit.open[0]];
            Assign(state, next, values[0]);
            chain.push_back({next, _p.values[values[0]]});
            // The equation that gave the single is complete and was fitted with that value, so it
            // is not queued again.
            for (int other : _p.blankEquations[next])
                if (other != e) work.push_back(other);
        }
        // No contradiction was found within the chain length; that does not prove the value right.
        return -1;
    }

    // Tries the candidates of one blank in turn and settles it when exactly one does not break.
    // Narrow must have run just before, because the candidates come from `_domain`.
    std::optional<Step> FindContradiction() {
        std::vector<std::pair<int, int>> order; // (candidates, blank)
        for (int b : _byPlace) {
            if (_state.at[b] >= 0) continue;
            int size = DomainSize(b);
            if (size >= 2 && size <= 4) order.emplace_back(size, b);
        }
        // Blanks with fewer candidates are tried first; the stable sort keeps board order among
        // equals.
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        const std::size_t values = _p.values.size();
        std::vector<Settle> chain;
        for (auto [size, b] : order) {
            Step step;
            step.technique = Technique::Contradiction;
            // -1 means no candidate has held yet, -2 that a second one did, and other values are
            // the index of the one that held. Of 3, 5 and 8, if 3 and 8 break, 5 is settled; if 3
            // and 5 both hold, the loop ends without trying 8.
            int survivor = -1;
            bool firstChain = true;
            for (std::size_t v = 0; v < values && survivor != -2; ++v) {
                if (!_domain[b * values + v]) continue;
                int broken = Trial(b, static_cast<int>(v), chain);
                if (broken < 0) {
                    survivor = survivor == -1 ? static_cast<int>(v) : -2;
                    continue;
                }
                step.ruledOut.push_back(_p.values[v]);
                AddUnique(step.equations, {broken});
                // Keeps the singles that led to the first value ruled out. A copy is needed
                // because the next trial clears `chain`.
                if (firstChain) step.chain = chain, firstChain = false;
            }
            if (survivor < 0) continue;
            step.settles = {{b, _p.values[survivor]}};
            return step;
        }
        return std::nullopt;
    }

    const Board& _board;
    SolveOptions _options;
    Problem _p;
    State _state;
    Fitter _fit;
    // One row per blank, one byte per value. Rows of settled blanks are no longer kept up to date,
    // so readers test `_state.at` first.
    std::vector<std::uint8_t> _domain;
    // Per blank, the equations behind its narrowing. Like the candidates, they carry over from one
    // step to the next.
    std::vector<std::vector<int>> _reasons;
    std::vector<int> _byPlace;
    bool _narrowed = false;
};

} // namespace

BoardRead ReadBoard(const PuzzleInfo& info) { return ReadBoard(info, {}); }

// On failure `problem` is set and the board is only partly filled, so callers must look at
// `problem` before using it.
BoardRead ReadBoard(const PuzzleInfo& info, const std::vector<std::pair<Vector2Int, int>>& placed) {
    BoardRead read;
    Board& board = read.board;
    std::map<Vector2Int, std::size_t> holderAt;
    for (std::size_t i = 0; i < info.holders.size(); ++i) holderAt.emplace(info.holders[i].coordinate, i);
    // Leads from a holder's index to its blank number, with -1 for fixed holders.
    std::vector<int> blankOf(info.holders.size(), -1);
    for (std::size_t i = 0; i < info.holders.size(); ++i) {
        const auto& holder = info.holders[i];
        if (holder.isFixed) continue;
        auto value = ParseNumber(holder.value);
        if (!value) {
            read.problem = "the blank at " + At(holder.coordinate) + " holds \"" + holder.value + "\", not a number";
            return read;
        }
        // Taken before the push, so it is the position the blank is about to get. Blanks and pool
        // grow together and share that numbering.
        blankOf[i] = static_cast<int>(board.blanks.size());
        board.blanks.push_back(holder.coordinate);
        board.pool.push_back(*value);
    }
    for (std::size_t r = 0; r < info.equations.size(); ++r) {
        const auto& record = info.equations[r];
        if (!record) continue;
        Board::Line line;
        line.record = static_cast<int>(r);
        auto cells = record->Coordinates();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            auto it = holderAt.find(cells[i]);
            if (it == holderAt.end()) {
                read.problem = "the equation at " + At(record->coordinate) + " runs over " + At(cells[i]) +
                               ", which has no holder";
                return read;
            }
            const auto& holder = info.holders[it->second];
            // Must come before the operator test: in [a, op, b, =, c] the "=" stands at 3, also an
            // odd position, and would be refused as an operator. Its text is not examined, but its
            // cell still needs a holder.
            if (i + 2 == cells.size()) continue; // "="
            if (i % 2 == 1) {
                auto op = Operation::FromText(holder.value);
                if (!op || !holder.isFixed) {
                    read.problem = "the equation at " + At(record->coordinate) + " has \"" + holder.value +
                                   "\" where an operator belongs";
                    return read;
                }
                line.ops.push_back(*op);
                continue;
            }
            if (int blank = blankOf[it->second]; blank >= 0) {
                // The 0 is a filler; for a blank the number is found through its index.
                line.numbers.push_back({blank, 0});
                continue;
            }
            auto value = ParseNumber(holder.value);
            if (!value) {
                read.problem = "the equation at " + At(record->coordinate) + " has \"" + holder.value +
                               "\" where a number belongs";
                return read;
            }
            line.numbers.push_back({-1, *value});
        }
        board.equations.push_back(std::move(line));
    }
    if (!placed.empty()) {
        // One entry per blank, empty until a placement names it. Whether the pool has the number
        // is settled later, when the engine reads the board. If a cell is listed twice, the later
        // value stands.
        board.placed.assign(board.blanks.size(), std::nullopt);
        for (const auto& [cell, value] : placed) {
            auto it = std::find(board.blanks.begin(), board.blanks.end(), cell);
            if (it == board.blanks.end()) {
                read.problem = "nothing can be placed at " + At(cell) + ", which is no blank";
                return read;
            }
            board.placed[it - board.blanks.begin()] = value;
        }
    }
    return read;
}

// Builds a new engine for each call, so nothing learnt about one board reaches the next.
Solution Solve(const Board& board, const SolveOptions& options) { return Engine(board, options).Run(); }

// A full board, a broken one and one where no technique helps all give nullopt.
std::optional<Step> NextStep(const Board& board) {
    SolveOptions options;
    options.maxSteps = 1;
    auto solution = Solve(board, options);
    if (solution.steps.empty()) return std::nullopt;
    return solution.steps.front();
}

Grade GradeOf(const Solution& solution) {
    Grade grade;
    grade.solved = solution.solved;
    for (const auto& step : solution.steps) {
        ++grade.steps[static_cast<int>(step.technique)];
        if (step.technique != Technique::Single) ++grade.harderSteps;
        if (step.technique > grade.hardest) grade.hardest = step.technique;
    }
    // Read after the loop, when the hardest technique is final. Three singles and one crossing
    // give a hardest of crossing with a count of 1.
    grade.hardestSteps = grade.steps[static_cast<int>(grade.hardest)];
    return grade;
}

Grade GradePuzzle(const PuzzleInfo& info) {
    auto read = ReadBoard(info);
    // A board that cannot be read gets the default grade instead of an error.
    if (!read.problem.empty()) return Grade{};
    return GradeOf(Solve(read.board));
}

// An unsolved board is Master whatever steps it got. Otherwise the cast pairs technique and tier
// by number, as TechniqueOf does the other way round, so both enums must keep matching orders.
Tier TierOf(const Grade& grade) {
    if (!grade.solved) return Tier::Master;
    return static_cast<Tier>(static_cast<int>(grade.hardest));
}

Technique TechniqueOf(Tier tier) { return static_cast<Technique>(static_cast<int>(tier)); }

std::string_view TierName(Tier tier) {
    // Indexed by the tier's number, so the names must follow the enum's order.
    constexpr std::string_view NAMES[] = {"Easy", "Medium", "Hard", "Expert", "Master"};
    return NAMES[static_cast<int>(tier)];
}

std::optional<Tier> TierFromName(std::string_view name) {
    for (int t = 0; t < TIER_COUNT; ++t) {
        std::string_view known = TierName(static_cast<Tier>(t));
        // Unequal lengths cannot match, and equal ones keep known[i] within bounds. The comparison
        // ignores case.
        if (known.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) == std::tolower(static_cast<unsigned char>(known[i]));
        if (same) return static_cast<Tier>(t);
    }
    return std::nullopt;
}

std::string EquationText(const Board& board, int equation, const std::vector<std::optional<int>>& known) {
    // An index of -1, as a solution without a broken equation may carry, gives empty text.
    if (equation < 0 || equation >= static_cast<int>(board.equations.size())) return {};
    const auto& line = board.equations[equation];
    std::string text;
    for (std::size_t i = 0; i < line.numbers.size(); ++i) {
        if (i > 0) {
            text += ' ';
            // Operator i - 1 stands between numbers i - 1 and i. The last gap has no operator, so
            // it must be caught first: 9, 8, 17 with one "+" reads "9 + 8 = 17".
            text += i + 1 == line.numbers.size() ? '=' : Operation::Symbol(line.ops[i - 1]);
            text += ' ';
        }
        const auto& number = line.numbers[i];
        if (number.blank < 0) {
            text += std::to_string(number.value);
        } else if (number.blank < static_cast<int>(known.size()) && known[number.blank]) {
            text += std::to_string(*known[number.blank]);
        } else {
            text += "\u25a1";
        }
    }
    return text;
}

// `known` should hold the values from before the step, so that the blank being settled still
// appears as the square the sentence speaks of.
std::string Explain(const Board& board, const Step& step, const std::vector<std::optional<int>>& known) {
    auto equations = [&](std::size_t limit) {
        std::string text;
        for (std::size_t i = 0; i < step.equations.size() && i < limit; ++i) {
            // Five equations under a limit of 3 read "A, B and C"; two read "A and B".
            if (i > 0) text += i + 1 == std::min(limit, step.equations.size()) ? " and " : ", ";
            text += EquationText(board, step.equations[i], known);
        }
        return text;
    };
    auto values = [&] {
        std::string text;
        for (std::size_t i = 0; i < step.settles.size(); ++i) {
            if (i > 0) text += ", ";
            text += std::to_string(step.settles[i].value);
        }
        return text;
    };
    switch (step.technique) {
    case Technique::Single: return equations(1) + ", so \u25a1 is " + values();
    case Technique::LoneFit: return "only one way from the pool fits " + equations(1) + ": \u25a1 is " + values();
    case Technique::Crossing: return equations(3) + " cross: \u25a1 is " + values();
    case Technique::PoolCount:
        // Needs at least one settled blank; FindPoolCount provides one for each copy left, and
        // skips values with none.
        return std::to_string(step.settles.front().value) + " is left " + std::to_string(step.settles.size()) +
               (step.settles.size() == 1 ? " time" : " times") + " and only so many blanks can take it";
    case Technique::Contradiction: {
        std::string tried;
        for (std::size_t i = 0; i < step.ruledOut.size(); ++i)
            tried += (i > 0 ? " or " : "") + std::to_string(step.ruledOut[i]);
        return "if \u25a1 were " + tried + ", " + equations(2) + " would break: \u25a1 is " + values();
    }
    }
    return {};
}

} // namespace Game::Reasoning
