#include "generator/PuzzleSolver.h"

#include <algorithm>
#include <cstdint>

#include "generator/Arithmetic.h"
#include "puzzle/Operation.h"

namespace Game {

using platform::Vector2Int;

namespace {

bool Apply(int a, char op, int b, int& out) {
    auto code = Operation::FromSymbol(op);
    return code && Operation::TryApply(a, *code, b, out);
}

char OperatorCode(const std::string& text) {
    if (text == "+" || text == "-" || text == "x" || text == "*" || text == "/") return text[0];
    return 0;
}

// One equation of the search: its number slots (a constant, or a blank by
// index), its operators, and the slot holding the result.
struct SearchEquation {
    std::vector<int> constant;
    std::vector<int> blank; // -1 for a constant
    std::vector<char> operators;
    int unassigned = 0;
};

class Search {
public:
    Search(std::vector<SearchEquation> equations, std::vector<std::vector<int>> blankEquations,
           std::vector<int> values, std::vector<int> counts, int limit)
        : _equations(std::move(equations)), _blankEquations(std::move(blankEquations)), _values(std::move(values)),
          _counts(std::move(counts)), _assigned(_blankEquations.size(), -1), _limit(limit) {
        for (auto& e : _equations)
            e.unassigned = static_cast<int>(std::count_if(e.blank.begin(), e.blank.end(), [](int b) { return b >= 0; }));
    }

    long Nodes() const { return _nodes; }

    int Run() {
        // Equations without blanks are decided before any search.
        for (auto& e : _equations)
            if (e.unassigned == 0 && !IsRight(e)) return 0;
        Walk(static_cast<int>(_blankEquations.size()));
        return _ways;
    }

private:
    bool IsRight(const SearchEquation& e) {
        if (e.operators.size() == 1) {
            // a op b = c, the shape of every generated equation.
            auto at = [&](std::size_t i) { return e.blank[i] >= 0 ? _values[_assigned[e.blank[i]]] : e.constant[i]; };
            int computed = 0;
            return Apply(at(0), e.operators[0], at(1), computed) && computed == at(2);
        }
        _numbers.clear();
        for (std::size_t i = 0; i < e.constant.size(); ++i)
            _numbers.push_back(e.blank[i] >= 0 ? _values[_assigned[e.blank[i]]] : e.constant[i]);
        int result = _numbers.back();
        _numbers.pop_back();
        int computed = 0;
        return EvaluateMembers(_numbers, e.operators, computed) && computed == result;
    }

    // The open blank whose equations are closest to complete: checking them
    // early cuts the search down to almost nothing.
    int ChooseBlank() const {
        int best = -1, bestScore = 1 << 30;
        for (std::size_t b = 0; b < _assigned.size(); ++b) {
            if (_assigned[b] >= 0) continue;
            int score = 1 << 20;
            for (int e : _blankEquations[b]) score = std::min(score, _equations[e].unassigned);
            if (score < bestScore) best = static_cast<int>(b), bestScore = score;
            if (bestScore <= 1) break;
        }
        return best;
    }

    void Walk(int open) {
        if (_ways >= _limit) return;
        if (open == 0) {
            ++_ways;
            return;
        }
        int blank = ChooseBlank();
        for (std::size_t v = 0; v < _values.size() && _ways < _limit; ++v) {
            if (_counts[v] == 0) continue;
            --_counts[v];
            ++_nodes;
            _assigned[blank] = static_cast<int>(v);
            bool ok = true;
            for (int e : _blankEquations[blank]) {
                if (--_equations[e].unassigned == 0 && ok && !IsRight(_equations[e])) ok = false;
            }
            if (ok) Walk(open - 1);
            for (int e : _blankEquations[blank]) ++_equations[e].unassigned;
            _assigned[blank] = -1;
            ++_counts[v];
        }
    }

    std::vector<SearchEquation> _equations;
    std::vector<std::vector<int>> _blankEquations;
    std::vector<int> _values;
    std::vector<int> _counts;
    std::vector<int> _assigned;
    std::vector<int> _numbers;
    int _limit;
    int _ways = 0;
    long _nodes = 0;
};

std::string Describe(Vector2Int c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }

} // namespace

bool EvaluateMembers(const std::vector<int>& numbers, const std::vector<char>& operators, int& result) {
    if (numbers.empty() || operators.size() + 1 != numbers.size()) return false;
    // Multiplications and divisions first, folding into running terms.
    int terms[16];
    char termOps[16];
    std::vector<int> bigTerms;
    std::vector<char> bigOps;
    int* t = terms;
    char* o = termOps;
    if (numbers.size() > 16) {
        bigTerms.resize(numbers.size());
        bigOps.resize(numbers.size());
        t = bigTerms.data();
        o = bigOps.data();
    }
    int count = 0;
    t[count++] = numbers[0];
    for (std::size_t i = 0; i < operators.size(); ++i) {
        char op = operators[i];
        if (op == 'x' || op == '*' || op == '/') {
            if (!Apply(t[count - 1], op, numbers[i + 1], t[count - 1])) return false;
        } else if (op == '+' || op == '-') {
            o[count - 1] = op;
            t[count++] = numbers[i + 1];
        } else {
            return false;
        }
    }
    int value = t[0];
    for (int i = 1; i < count; ++i) Apply(value, o[i - 1], t[i], value);
    result = value;
    return true;
}

PuzzleSolver::Result PuzzleSolver::CountSolutions(const PuzzleInfo& info, int limit) {
    Result result;
    // Holders by coordinate; of two at one coordinate the first counts.
    std::vector<std::pair<Vector2Int, std::size_t>> holderAt;
    holderAt.reserve(info.holders.size());
    for (std::size_t i = 0; i < info.holders.size(); ++i) holderAt.emplace_back(info.holders[i].coordinate, i);
    std::sort(holderAt.begin(), holderAt.end());
    auto findHolder = [&](Vector2Int c) -> const std::size_t* {
        auto it = std::lower_bound(holderAt.begin(), holderAt.end(), c,
                                   [](const auto& entry, Vector2Int key) { return entry.first < key; });
        return it != holderAt.end() && it->first == c ? &it->second : nullptr;
    };

    // Blanks by holder index (-1: given), and the pool's distinct values with their counts.
    std::vector<int> blankOf(info.holders.size(), -1);
    std::vector<int> values, counts;
    std::vector<int> blankValue;
    for (std::size_t i = 0; i < info.holders.size(); ++i) {
        const auto& holder = info.holders[i];
        if (holder.isFixed) continue;
        auto v = Algorithm::Arithmetic::TryParse(holder.value);
        if (!v) {
            result.problem = "the blank at " + Describe(holder.coordinate) + " holds \"" + holder.value + "\", not a number";
            return result;
        }
        blankOf[i] = static_cast<int>(blankValue.size());
        blankValue.push_back(*v);
        auto it = std::find(values.begin(), values.end(), *v);
        if (it == values.end()) {
            values.push_back(*v);
            counts.push_back(1);
        } else {
            ++counts[it - values.begin()];
        }
    }

    std::vector<SearchEquation> equations;
    equations.reserve(info.equations.size());
    std::vector<std::vector<int>> blankEquations(blankValue.size());
    for (const auto& record : info.equations) {
        if (!record) continue;
        auto coordinates = record->Coordinates();
        SearchEquation e;
        e.constant.reserve(coordinates.size() / 2);
        e.blank.reserve(coordinates.size() / 2);
        e.operators.reserve(coordinates.size() / 2);
        for (std::size_t i = 0; i < coordinates.size(); ++i) {
            const std::size_t* holderIndex = findHolder(coordinates[i]);
            if (!holderIndex) {
                result.problem = "the equation at " + Describe(record->coordinate) + " runs over " +
                                 Describe(coordinates[i]) + ", which has no holder";
                return result;
            }
            const auto& holder = info.holders[*holderIndex];
            bool isNumber = i % 2 == 0;
            bool isEquals = i + 2 == coordinates.size();
            if (isEquals) continue;
            if (!isNumber) {
                char op = OperatorCode(holder.value);
                if (!op || !holder.isFixed) {
                    result.problem = "the equation at " + Describe(record->coordinate) + " has \"" + holder.value +
                                     "\" where an operator belongs";
                    return result;
                }
                e.operators.push_back(op);
                continue;
            }
            if (int blank = blankOf[*holderIndex]; blank >= 0) {
                e.blank.push_back(blank);
                e.constant.push_back(0);
                auto& list = blankEquations[blank];
                if (std::find(list.begin(), list.end(), static_cast<int>(equations.size())) == list.end())
                    list.push_back(static_cast<int>(equations.size()));
            } else {
                auto v = Algorithm::Arithmetic::TryParse(holder.value);
                if (!v) {
                    result.problem = "the equation at " + Describe(record->coordinate) + " has \"" + holder.value +
                                     "\" where a number belongs";
                    return result;
                }
                e.blank.push_back(-1);
                e.constant.push_back(*v);
            }
        }
        equations.push_back(std::move(e));
    }
    Search search(std::move(equations), std::move(blankEquations), std::move(values), std::move(counts), limit);
    result.ways = search.Run();
    result.nodes = search.Nodes();
    return result;
}

} // namespace Game

