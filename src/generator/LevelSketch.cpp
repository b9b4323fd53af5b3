#include "generator/LevelSketch.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "generator/CellHolder.h"
#include "generator/EquationRules.h"
#include "generator/PuzzleConversion.h"
#include "generator/RandomPick.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "puzzle/Operation.h"

namespace Game::Algorithm {

using platform::Vector2Int;

namespace {

constexpr const char* OPERATOR_TEXT[4] = {"+", "-", "x", "/"};

// One operation on two numbers, failing as the evaluator does on a missing
// number or a division by zero.
int Calculate(bool hasFirst, int first, Operation::Op op, bool hasSecond, int second) {
    if (!hasFirst || !hasSecond) throw platform::FormatError::NotAWholeNumber("");
    int value = 0;
    if (!Operation::TryApply(first, op, second, value)) throw platform::DivideByZeroError(std::to_string(first) + "/0");
    return value;
}

// The sketch's operator codes are the kernel's, in its order.
Operation::Op OpOf(int code) { return static_cast<Operation::Op>(code); }

} // namespace

LevelSketch::LevelSketch(Vector2Int size) : _size(size) {
    // The allowances are kept as one word of bits per row and per column.
    if (size.x > 64 || size.y > 64)
        throw platform::ArgumentError("The board size must be at most 64 in each direction, not " +
                                          std::to_string(size.x) + "x" + std::to_string(size.y) + ".",
                                      "size");
    int tiles = std::max(size.x, 0) * std::max(size.y, 0);
    _windowStart.assign(static_cast<std::size_t>(tiles) * 6, -1);
    _cellAt.assign(static_cast<std::size_t>(tiles), NO_CELL);
    _column.resize(static_cast<std::size_t>(tiles));
    _row.resize(static_cast<std::size_t>(tiles));
    for (int tile = 0; tile < tiles; ++tile) _column[tile] = tile % size.x, _row[tile] = tile / size.x;
    for (int o = 0; o < 2; ++o) {
        std::size_t count = static_cast<std::size_t>(std::max(o == ACROSS ? size.y : size.x, 0));
        for (auto* bits : {&_lines[o].blocked, &_lines[o].open, &_lines[o].dirty}) bits->assign(count, 0);
    }
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            for (int d = 0; d < 2; ++d) {
                Direction direction = d == 0 ? Direction::Vertical : Direction::Horizontal;
                for (int i = 0; i < 3; ++i) {
                    auto window = Grid::GetEquationCoordinates(direction, {x, y}, Grid::ALL_ALLOWED_POSITIONS[i]);
                    bool fits = std::all_of(window.begin(), window.end(), [&](Vector2Int c) {
                        return c.x >= 0 && c.x < size.x && c.y >= 0 && c.y < size.y;
                    });
                    if (fits) _windowStart[(x + y * size.x) * 6 + d * 3 + i] = window[0].x + window[0].y * size.x;
                }
            }
        }
    }
}

// --- Layout ----------------------------------------------------------------

void LevelSketch::Reset() {
    for (const auto& cell : _cells) _cellAt[cell.tile] = NO_CELL;
    for (Lines& lines : _lines) {
        for (auto* bits : {&lines.blocked, &lines.open, &lines.dirty}) std::fill(bits->begin(), bits->end(), 0);
        lines.dirtyLines = 0;
    }
    _cells.clear();
    _open.clear();
    _equations.clear();
    _equationCount = 0;
    _broken = false;
}

int LevelSketch::Layout(int count) {
    Reset();
    if (count <= 0) return 0;
    Direction direction = Grid::FirstDirection(_size);

    int anchor = 0;
    std::array<int, 3> positions{};
    int positionCount = 0;
    while (positionCount == 0) {
        anchor = RandomIndex(_cellAt.size());
        for (int i = 0; i < 3; ++i)
            if (WindowStart(anchor, direction, i) >= 0) positions[positionCount++] = Grid::ALL_ALLOWED_POSITIONS[i];
    }
    if (!Insert(anchor, positions[RandomIndex(positionCount)], direction)) return 0;

    for (int step = 1; step < count; ++step) {
        // The open cells in board order, as the model lists its holders.
        if (_open.empty()) break;
        const SketchCell& chosen = _cells[_cellAt[_open[RandomIndex(_open.size())]]];
        int position = chosen.positions[RandomIndex(chosen.positionCount)];
        if (!Insert(chosen.tile, position, chosen.direction)) return 0;
    }
    return EquationCount();
}

bool LevelSketch::SpansBoard() const {
    if (_cells.empty()) return false;
    int minX = _size.x, minY = _size.y, maxX = -1, maxY = -1;
    for (const auto& cell : _cells) {
        Vector2Int c = CoordinateOf(cell.tile);
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    return minX == 0 && minY == 0 && maxX == _size.x - 1 && maxY == _size.y - 1;
}

namespace {

// The bits lo … hi of a line (clipped to it): where the cells lie whose
// windows can reach a tile four bits away or nearer.
std::uint64_t Bits(int lo, int hi) {
    lo = std::max(lo, 0), hi = std::min(hi, 63);
    return (~std::uint64_t{0} >> (63 - hi)) & (~std::uint64_t{0} << lo);
}

} // namespace

// Places the equation in which `tile` takes `position`, then settles the
// allowances. False when it would share a cell between a number and an
// operator or "=" position; the sketch is then unusable until the next Layout.
bool LevelSketch::Insert(int tile, int position, Direction direction) {
    const int along = direction == Direction::Horizontal ? ACROSS : DOWN, side = 1 - along;
    const int stride = along == ACROSS ? 1 : _size.x;
    const int start = tile - stride * position;
    // The equation's line, its first bit there, and the side lines its cells lie on.
    const int x = _column[start], y = _row[start];
    const int line = along == ACROSS ? y : x, first = along == ACROSS ? x : y;
    SketchEquation equation;
    const int index = static_cast<int>(_equations.size());
    for (int i = 0, t = start; i < 5; ++i, t += stride) {
        int c = _cellAt[t];
        const bool number = i % 2 == 0;
        if (c != NO_CELL) {
            SketchCell& existing = _cells[c];
            if (existing.isNumber != number || existing.equationCount >= 2) {
                _broken = true;
                return false;
            }
            if (existing.direction != Direction::None) Close(existing);
            existing.positionCount = 0;
        } else {
            c = static_cast<int>(_cells.size());
            // Made in place: a cell put together on the stack and copied in
            // costs a stalled load for every insert.
            SketchCell& cell = _cells.emplace_back();
            cell.tile = t;
            cell.isNumber = number;
            cell.direction = number ? DirectionExtensions::Opposite(direction) : Direction::None;
            _cellAt[t] = c;
            if (number) {
                // Open along the side line, and to be recomputed for its first allowances.
                Lines& lines = _lines[side];
                lines.open[first + i] |= std::uint64_t{1} << line;
                lines.dirty[first + i] |= std::uint64_t{1} << line;
                lines.dirtyLines |= std::uint64_t{1} << (first + i);
                Open(t);
            } else {
                Block(side, first + i, line);
            }
        }
        SketchCell& cell = _cells[c];
        cell.equations[cell.equationCount++] = static_cast<std::int16_t>(index);
        equation[i] = static_cast<std::int16_t>(c);
    }
    // Every cell of the equation now goes across its line or along none.
    Lines& lines = _lines[along];
    lines.blocked[line] |= std::uint64_t{0x1F} << first;
    if (std::uint64_t near = lines.open[line] & Bits(first - 4, first + 8))
        lines.dirty[line] |= near, lines.dirtyLines |= std::uint64_t{1} << line;
    _equations.push_back(equation);
    ++_equationCount;
    Settle();
    return true;
}

// No window along line `line` of orientation `o` through bit `at` is free any
// more; the open cells on the line whose windows may reach it are to be
// recomputed.
void LevelSketch::Block(int o, int line, int at) {
    Lines& lines = _lines[o];
    lines.blocked[line] |= std::uint64_t{1} << at;
    if (std::uint64_t near = lines.open[line] & Bits(at - 4, at + 4))
        lines.dirty[line] |= near, lines.dirtyLines |= std::uint64_t{1} << line;
}

// The open tiles stay in board order; there are only ever a few.
void LevelSketch::Open(int tile) {
    _open.push_back(tile);
    std::size_t i = _open.size() - 1;
    for (; i > 0 && _open[i - 1] > tile; --i) _open[i] = _open[i - 1];
    _open[i] = tile;
}

// The cell gives up its direction; across its own line it blocked already.
void LevelSketch::Close(SketchCell& cell) {
    const int x = _column[cell.tile], y = _row[cell.tile];
    const int o = cell.direction == Direction::Horizontal ? ACROSS : DOWN;
    const int line = o == ACROSS ? y : x, at = o == ACROSS ? x : y;
    _lines[o].open[line] &= ~(std::uint64_t{1} << at);
    Block(o, line, at);
    cell.direction = Direction::None;
    std::size_t i = 0;
    while (_open[i] != cell.tile) ++i;
    for (; i + 1 < _open.size(); ++i) _open[i] = _open[i + 1];
    _open.pop_back();
}

// Brings the allowances to rest after an insert: the open cells whose windows
// the insert or a closing reached are recomputed until none is left. Closing
// only ever closes more, so the order does not matter: the rest is the one
// that recomputing every open cell until none changes reaches.
void LevelSketch::Settle() {
    for (int o = ACROSS;; o = 1 - o) {
        Lines& lines = _lines[o];
        if (lines.dirtyLines == 0) {
            if (_lines[1 - o].dirtyLines == 0) return;
            continue;
        }
        const int line = std::countr_zero(lines.dirtyLines);
        lines.dirtyLines &= lines.dirtyLines - 1;
        // A closing below may dirty this line again; it then comes round again.
        std::uint64_t cells = lines.dirty[line] & lines.open[line];
        lines.dirty[line] = 0;
        for (; cells != 0; cells &= cells - 1) {
            const int at = std::countr_zero(cells);
            if (!((lines.open[line] >> at) & 1)) continue;
            Recompute(_cells[_cellAt[o == ACROSS ? at + line * _size.x : line + at * _size.x]], lines.blocked[line], at,
                      o == ACROSS ? _size.x : _size.y);
        }
    }
}

// The free windows along the open cell's direction, as the model's walk
// computes them, from the blocked bits of its line and its bit there; a cell
// left with none closes.
void LevelSketch::Recompute(SketchCell& cell, std::uint64_t blocked, int at, int extent) {
    cell.positionCount = 0;
    for (int position : Grid::ALL_ALLOWED_POSITIONS) {
        const int start = at - position;
        if (start < 0 || start + 5 > extent) continue;
        if (((blocked >> start) & 0x1F) == 0) cell.positions[cell.positionCount++] = static_cast<std::int8_t>(position);
    }
    if (cell.positionCount == 0) Close(cell);
}

void LevelSketch::BuildModel(Grid& model) const {
    model.Reset();
    std::vector<CellPtr> made(_cells.size());
    for (std::size_t c = 0; c < _cells.size(); ++c) {
        const SketchCell& cell = _cells[c];
        auto item = std::make_shared<Cell>();
        item->AllowedDirection = cell.direction;
        item->AllowedPositions.assign(cell.positions.begin(), cell.positions.begin() + cell.positionCount);
        model(_column[cell.tile], _row[cell.tile]).SetItem(item);
        made[c] = std::move(item);
    }
    std::vector<EquationPtr> equations;
    equations.reserve(_equations.size());
    for (const auto& equation : _equations) {
        std::vector<CellPtr> cells;
        cells.reserve(5);
        for (auto c : equation) cells.push_back(made[c]);
        equations.push_back(std::make_shared<Equation>(cells));
    }
    model.SetEquationList(std::move(equations));
}

std::string LevelSketch::Text(const SketchCell& cell) const {
    if (!cell.hasValue) return {};
    if (cell.isNumber) return std::to_string(cell.value);
    return cell.value < 0 ? "=" : OPERATOR_TEXT[cell.value];
}

void LevelSketch::WriteValues(Grid& model) const {
    for (const auto& cell : _cells) {
        const CellPtr& item = model(_column[cell.tile], _row[cell.tile]).Item();
        if (item) item->Value = Text(cell);
    }
}

std::vector<::EquationPtr> LevelSketch::StoredEquations() const {
    std::vector<::EquationPtr> records;
    records.reserve(_equations.size());
    for (const auto& equation : _equations) {
        Vector2Int first = CoordinateOf(_cells[equation[0]].tile), second = CoordinateOf(_cells[equation[1]].tile);
        records.push_back(::Equation::Create(first, first.x == second.x ? Game::Direction::Down : Game::Direction::Right,
                                             Equation::CELL_COUNT));
    }
    return records;
}

// Algorithm::PickBoxes over the sketch's own cells, drawing the same: a
// record holds a number when one of its five cells is that number's cell.
std::vector<Vector2Int> LevelSketch::PickBoxes(int count) {
    std::vector<Vector2Int> blanks;
    _picked.assign(_cells.size(), 0);
    _pickOpen.clear();
    for (int e = 0; e < EquationCount(); ++e) _pickOpen.push_back(e);
    while (count > 0 && !_pickOpen.empty()) {
        const SketchEquation& record = _equations[_pickOpen[RandomIndex(_pickOpen.size())]];
        const int chosen = record[2 * RandomIndex(3)];
        if (!_picked[chosen]) {
            _picked[chosen] = 1;
            blanks.push_back(CoordinateOf(_cells[chosen].tile));
        }
        std::erase_if(_pickOpen, [&](int e) {
            const SketchEquation& cells = _equations[e];
            return std::find(cells.begin(), cells.end(), chosen) != cells.end();
        });
        --count;
    }
    if (count <= 0) return blanks;
    // What is left of the count goes to numbers not yet picked, each drawn
    // from those left over.
    _pickOpen.clear();
    for (const auto& equation : _equations) {
        for (int i : {0, 2, 4}) {
            if (_picked[equation[i]]) continue;
            _picked[equation[i]] = 2;
            _pickOpen.push_back(equation[i]);
        }
    }
    for (int extra = std::min(static_cast<int>(_pickOpen.size()), count); extra > 0; --extra) {
        const auto at = _pickOpen.begin() + RandomIndex(_pickOpen.size());
        blanks.push_back(CoordinateOf(_cells[*at].tile));
        _pickOpen.erase(at);
    }
    return blanks;
}

// _picked marks the cells among `blanks`.
void LevelSketch::MarkBlanks(std::span<const Vector2Int> blanks) {
    _picked.assign(_cells.size(), 0);
    for (Vector2Int b : blanks)
        if (b.x >= 0 && b.x < _size.x && b.y >= 0 && b.y < _size.y && _cellAt[b.x + b.y * _size.x] != NO_CELL)
            _picked[_cellAt[b.x + b.y * _size.x]] = 1;
}

bool LevelSketch::Covers(std::span<const Vector2Int> blanks) {
    MarkBlanks(blanks);
    return std::all_of(_equations.begin(), _equations.end(), [&](const SketchEquation& equation) {
        return _picked[equation[0]] || _picked[equation[2]] || _picked[equation[4]];
    });
}

void LevelSketch::Describe(std::span<const Vector2Int> blanks, PuzzleSolver& solver) {
    solver.Clear();
    _blankTiles.clear();
    for (Vector2Int b : blanks)
        if (b.x >= 0 && b.x < _size.x && b.y >= 0 && b.y < _size.y && _cellAt[b.x + b.y * _size.x] != NO_CELL)
            _blankTiles.push_back(b.x + b.y * _size.x);
    std::sort(_blankTiles.begin(), _blankTiles.end());
    _blankTiles.erase(std::unique(_blankTiles.begin(), _blankTiles.end()), _blankTiles.end());
    _blankOf.assign(_cells.size(), -1);
    for (int tile : _blankTiles) _blankOf[_cellAt[tile]] = solver.AddBlank(_cells[_cellAt[tile]].value);
    for (const auto& equation : _equations) {
        for (int i : {0, 2, 4}) {
            if (i == 2) solver.AddOperator(OpOf(_cells[equation[1]].value));
            int c = equation[i];
            if (_blankOf[c] >= 0)
                solver.AddBlankNumber(_blankOf[c]);
            else
                solver.AddConstant(_cells[c].value);
        }
        solver.EndEquation();
    }
}

PuzzleInfo LevelSketch::ToPuzzleInfo(std::span<const Vector2Int> blanks) {
    MarkBlanks(blanks);
    PuzzleInfo info;
    info.gridSize = _size;
    info.holders.reserve(_cells.size());
    for (int tile = 0; tile < static_cast<int>(_cellAt.size()); ++tile) {
        const int c = _cellAt[tile];
        if (c == NO_CELL) continue;
        info.holders.push_back(HolderInfo{CoordinateOf(tile), Text(_cells[c]), !_picked[c]});
    }
    info.equations = StoredEquations();
    return info;
}

// --- Filling -----------------------------------------------------------------
// Each step below is the one of GridEquationGenerator and its commands with
// the same name; "=" cells hold the value -1.

bool LevelSketch::Fill(const GridEquationGenerator::WeightMap& weights, int maxAttempts) {
    if (_broken) return false;
    for (int op = 0; op < 4; ++op) {
        auto it = weights.find(OPERATOR_TEXT[op]);
        _weighted[op] = it != weights.end();
        _weights[op] = _weighted[op] ? it->second : 0.0f;
    }
    if (_weighted[PLUS]) _weights[PLUS] = std::max(_weights[PLUS], 0.1f);
    _numberCells.clear();
    for (const auto& equation : _equations)
        for (int i : {0, 2, 4})
            if (std::find(_numberCells.begin(), _numberCells.end(), equation[i]) == _numberCells.end())
                _numberCells.push_back(equation[i]);
    // The filling order: crossing non-results, crossing results, the other
    // non-results, the other results.
    _fillOrder.clear();
    for (int group = 0; group < 4; ++group) {
        for (int c : _numberCells) {
            const SketchCell& cell = _cells[c];
            bool crossing = cell.equationCount == 2;
            bool result = false;
            for (int k = 0; k < cell.equationCount; ++k) result = result || _equations[cell.equations[k]][4] == c;
            if ((crossing ? (result ? 1 : 0) : (result ? 3 : 2)) == group) _fillOrder.push_back(c);
        }
    }
    _visited.assign(_equations.size(), 0);
    _missing.assign(_equations.size(), 3);

    int attempts = 0;
    auto anyAbove = [&] {
        return std::any_of(_numberCells.begin(), _numberCells.end(), [&](int c) {
            return _cells[c].hasValue && _cells[c].value > GridEquationGenerator::LARGE_VALUE;
        });
    };
    while (true) {
        do {
            Attempt();
            ++attempts;
            if (OutOfSteps()) return false;
        } while (attempts < GridEquationGenerator::REPEAT_ATTEMPTS && attempts < maxAttempts && anyAbove());
        bool allRight = true;
        for (int e = 0; e < EquationCount() && allRight; ++e) allRight = IsRight(e);
        if (allRight) return true;
        if (attempts >= maxAttempts) return false;
    }
}

bool LevelSketch::ValuesAcceptable(int maxValue, bool noTrivial) const {
    for (std::size_t e = 0; e < _equations.size(); ++e) {
        const SketchEquation& equation = _equations[e];
        for (int i : {0, 1, 2, 4}) {
            const SketchCell& cell = _cells[equation[i]];
            if (!cell.hasValue || (i != 1 && (cell.value < 1 || cell.value > maxValue))) return false;
        }
        int a = _cells[equation[0]].value, b = _cells[equation[2]].value;
        Operation::Op op = OpOf(_cells[equation[1]].value);
        // What we make divides exactly, whatever else the recipe allows.
        if (!Operation::IsExact(a, op, b)) return false;
        if (!noTrivial) continue;
        if (WeakEquationReason(a, op, b)) return false;
        for (std::size_t earlier = 0; earlier < e; ++earlier) {
            bool same = true;
            for (int i : {0, 1, 2, 4}) same = same && _cells[_equations[earlier][i]].value == _cells[equation[i]].value;
            if (same) return false;
        }
    }
    return true;
}

void LevelSketch::Attempt() {
    _missingOperators = EquationCount();
    for (const auto& equation : _equations) {
        for (int i : {0, 1, 2, 4}) _cells[equation[i]].hasValue = false;
        _cells[equation[3]].hasValue = true;
        _cells[equation[3]].value = -1;
    }
    std::fill(_missing.begin(), _missing.end(), 3);
    for (int c : _fillOrder)
        if (!_cells[c].hasValue) FillNumber(c);

    for (int pass = 0; pass < GridEquationGenerator::REPAIR_PASSES; ++pass) {
        int cell = FirstNonPositive();
        if (cell == NO_CELL) break;
        UpdateWithNewValue(cell, RandomFreeNumber());
    }
}

// ProcessGenerateNoValueCell: the fill command, an update of every cell it
// wrote, then a new value for the first number that is not positive.
void LevelSketch::FillNumber(int cell) {
    _written.clear();
    AssignOperatorForEquationThatNeeded();
    int value = 0;
    if (!IsConstraintCell(cell, value)) value = RandomFreeNumber();
    Write(cell, value);
    _written.push_back(cell);
    const SketchCell& filled = _cells[cell];
    for (int k = 0; k < filled.equationCount; ++k) {
        int equation = filled.equations[k];
        if (_missing[equation] != 1) continue;
        AssignOperatorForEquationThatNeeded();
        int target = FirstEmptyCell(equation);
        if (target == NO_CELL) continue;
        Write(target, SolveMissing(equation));
        _written.push_back(target);
    }
    for (std::size_t i = 0; i < _written.size(); ++i) {
        int c = _written[i];
        Write(c, _cells[c].value);
        FillRelated(c, false);
    }
    int nonPositive = FirstNonPositive();
    if (nonPositive != NO_CELL) UpdateWithNewValue(nonPositive, RandomFreeNumber());
}

void LevelSketch::Write(int cell, int value) {
    SketchCell& written = _cells[cell];
    if (!written.hasValue && written.isNumber)
        for (int k = 0; k < written.equationCount; ++k) --_missing[written.equations[k]];
    written.hasValue = true;
    written.value = value;
}

void LevelSketch::Clear(int cell) {
    SketchCell& cleared = _cells[cell];
    if (cleared.hasValue && cleared.isNumber)
        for (int k = 0; k < cleared.equationCount; ++k) ++_missing[cleared.equations[k]];
    cleared.hasValue = false;
}

// The update command's completion: depth first, each filled cell recorded
// after the cells its own completion filled.
void LevelSketch::FillRelated(int cell, bool record) {
    for (int k = 0; k < _cells[cell].equationCount; ++k) {
        int equation = _cells[cell].equations[k];
        if (_missing[equation] != 1) continue;
        AssignOperatorForEquationThatNeeded();
        int target = FirstEmptyCell(equation);
        if (target == NO_CELL) continue;
        Write(target, SolveMissing(equation));
        FillRelated(target, record);
        if (record) _stack.push_back(target);
    }
}

// UpdateCellWithNewValue: the update command, then a fix of every equation
// it left wrong, then the same for each number a fix re-computed. Its own
// records and fixes lie on `_stack` above those of the calls around it.
void LevelSketch::UpdateWithNewValue(int target, int value) {
    for (int e : _visitedList) _visited[e] = 0;
    _visitedList.clear();
    _stack.clear();
    UpdateWithNewValue(target, value, 0);
}

void LevelSketch::UpdateWithNewValue(int target, int value, int depth) {
    if (_stepLimit != 0 && ++_steps > _stepLimit) return;
    const std::size_t base = _stack.size();
    _stack.push_back(target);
    Write(target, value);
    FillRelated(target, true);
    const std::size_t recordedEnd = _stack.size();

    bool goesOn = false;
    for (std::size_t i = base; i < recordedEnd && !goesOn; ++i) {
        const SketchCell& cell = _cells[_stack[i]];
        for (int k = 0; k < cell.equationCount && !goesOn; ++k)
            goesOn = IsFilled(cell.equations[k]) && !_visited[cell.equations[k]];
    }
    if (goesOn) {
        for (std::size_t i = base; i < recordedEnd; ++i) {
            int c = _stack[i];
            for (int k = 0; k < _cells[c].equationCount; ++k) {
                int equation = _cells[c].equations[k];
                if (!IsFilled(equation) || IsRight(equation)) continue;
                if (!_visited[equation]) {
                    _visited[equation] = 1;
                    _visitedList.push_back(equation);
                }
                int fixed = NO_CELL, newValue = 0;
                Fix(equation, target, fixed, newValue);
                _stack.push_back(fixed);
                _stack.push_back(newValue);
            }
        }
        const std::size_t fixesEnd = _stack.size();
        if (depth <= EquationCount() + 1) {
            for (std::size_t i = recordedEnd; i < fixesEnd; i += 2)
                if (_stack[i] != NO_CELL) UpdateWithNewValue(_stack[i], _stack[i + 1], depth + 1);
        }
    }
    _stack.resize(base);
}

// FixCurrentEquationCommand: a new operator where the old one cannot stay,
// then one of the other numbers re-computed.
void LevelSketch::Fix(int equation, int updatedCell, int& fixedCell, int& newValue) {
    const SketchEquation& cells = _equations[equation];
    if (!IsFilled(equation)) throw platform::InvalidOperationError("Cannot fix an equation with an empty cell.");
    std::array<int, 3> others{};
    int otherCount = 0;
    for (int i : {0, 2, 4})
        if (cells[i] != updatedCell) others[otherCount++] = cells[i];

    const SketchCell& updated = _cells[updatedCell];
    if (_cells[cells[1]].value == TIMES && (updatedCell == cells[4] || (updated.hasValue && updated.value == 0)))
        AssignOperator(equation);
    if (_cells[cells[1]].value == DIVIDE &&
        (updatedCell == cells[0] || (_cells[cells[2]].hasValue && _cells[cells[2]].value == 0))) {
        AssignOperator(equation);
        std::string text = "Try assign operator when division not satisfied:";
        for (auto c : cells) text += Text(_cells[c]);
        platform::Log::Info(text);
    }
    fixedCell = NO_CELL;
    if (otherCount == 0) return;
    int op = _cells[cells[1]].value;
    int other = op == TIMES ? others[otherCount - 1] : op == DIVIDE ? others[0] : others[RandomIndex(otherCount)];
    Clear(other);
    fixedCell = other;
    AssignOperatorForEquationThatNeeded();
    newValue = SolveMissing(equation);
    Write(other, newValue);
}

void LevelSketch::AssignOperatorForEquationThatNeeded() {
    if (_missingOperators == 0) return;
    for (int e = 0; e < EquationCount(); ++e)
        if (!_cells[_equations[e][1]].hasValue && _missing[e] == 1) AssignOperator(e);
}

int LevelSketch::Copies(int op) const {
    if (!_weighted[op]) return 0;
    float copies = _weights[op] * 100.0f;
    if (!(copies >= 0.0f) || !std::isfinite(copies) || copies >= static_cast<float>(INT_MAX))
        throw platform::ArgumentOutOfRangeError("count", std::to_string(_weights[op]),
                                                std::string("The weight of \"") + OPERATOR_TEXT[op] +
                                                    "\" must be a number between 0 and 1, not " +
                                                    std::to_string(_weights[op]) + ".");
    return static_cast<int>(copies);
}

void LevelSketch::AssignOperator(int equation) {
    const SketchEquation& cells = _equations[equation];
    bool admitsMultiply = !_cells[cells[4]].hasValue;
    bool admitsDivide = !_cells[cells[0]].hasValue;
    for (int i : {0, 2, 4}) {
        const SketchCell& cell = _cells[cells[i]];
        if (!cell.hasValue) continue;
        admitsMultiply = admitsMultiply && cell.value < 20 && cell.value != 0;
        admitsDivide = admitsDivide && cell.value != 0;
    }
    int copies[4] = {Copies(PLUS), Copies(MINUS), 0, 0};
    if (_weighted[TIMES] && admitsMultiply) copies[TIMES] = Copies(TIMES);
    if (_weighted[DIVIDE] && admitsDivide) copies[DIVIDE] = Copies(DIVIDE);
    long long total = 0;
    for (int c : copies) total += c;
    if (total > INT_MAX) throw platform::ArgumentOutOfRangeError("count", std::to_string(total), "The operator pool is too large.");
    int index = RandomIndex(static_cast<std::size_t>(total));
    for (int op = 0; op < 4; ++op) {
        if (index < copies[op]) {
            if (!_cells[cells[1]].hasValue) --_missingOperators;
            Write(cells[1], op);
            return;
        }
        index -= copies[op];
    }
}

bool LevelSketch::IsConstraintCell(int cell, int& value) const {
    int found = NO_CELL, complete = 0;
    const SketchCell& self = _cells[cell];
    for (int k = 0; k < self.equationCount; ++k) {
        int equation = self.equations[k];
        bool othersFilled = true;
        for (auto c : _equations[equation])
            if (c != cell && !_cells[c].hasValue) othersFilled = false;
        if (!othersFilled) continue;
        ++complete;
        if (found == NO_CELL) found = equation;
    }
    if (found == NO_CELL) {
        value = -1;
        return false;
    }
    value = SolveMissing(found);
    if (complete == 2) {
        int x = _column[self.tile], y = _row[self.tile];
        platform::Log::Info("More Than two constraint." + std::to_string(x) + "," + std::to_string(y));
    }
    return true;
}



int LevelSketch::FirstEmptyCell(int equation) const {
    for (auto c : _equations[equation])
        if (!_cells[c].hasValue) return c;
    return NO_CELL;
}

// The "=" cells hold their value throughout a filling.
bool LevelSketch::IsFilled(int equation) const {
    return _missing[equation] == 0 && _cells[_equations[equation][1]].hasValue;
}

bool LevelSketch::IsRight(int equation) const {
    if (!IsFilled(equation)) return false;
    const SketchEquation& cells = _equations[equation];
    const SketchCell &a = _cells[cells[0]], &b = _cells[cells[2]], &c = _cells[cells[4]];
    return Operation::Holds(a.value, OpOf(_cells[cells[1]].value), b.value, c.value);
}

// CalculateEmptyForNormal over the equation's values: the first empty one of
// a, operator, b, c is the one computed.
int LevelSketch::SolveMissing(int equation) const {
    using Operation::Op;
    const SketchEquation& cells = _equations[equation];
    const SketchCell &a = _cells[cells[0]], &opCell = _cells[cells[1]], &b = _cells[cells[2]], &c = _cells[cells[4]];
    int missing = !a.hasValue ? 0 : !opCell.hasValue ? 1 : !b.hasValue ? 2 : !c.hasValue ? 4 : -1;
    if (missing == 4) return Calculate(a.hasValue, a.value, OpOf(opCell.value), b.hasValue, b.value);
    if (!opCell.hasValue)
        throw platform::ArgumentOutOfRangeError(missing == 0 ? "op" : "", "",
                                                missing == 0 ? "" : "The equation has no operator to work out its missing number with");
    int op = opCell.value;
    if (missing != 0) {
        switch (op) {
        case PLUS: return Calculate(c.hasValue, c.value, Op::Subtract, a.hasValue, a.value);
        case MINUS: return Calculate(a.hasValue, a.value, Op::Subtract, c.hasValue, c.value);
        case TIMES: return Calculate(c.hasValue, c.value, Op::Divide, a.hasValue, a.value);
        default: return Calculate(a.hasValue, a.value, Op::Divide, c.hasValue, c.value);
        }
    }
    // The first operand: c with the inverse operation and b.
    switch (op) {
    case PLUS: return Calculate(c.hasValue, c.value, Op::Subtract, b.hasValue, b.value);
    case MINUS: return Calculate(c.hasValue, c.value, Op::Add, b.hasValue, b.value);
    case TIMES: return Calculate(c.hasValue, c.value, Op::Divide, b.hasValue, b.value);
    default: return Calculate(c.hasValue, c.value, Op::Multiply, b.hasValue, b.value);
    }
}

int LevelSketch::FirstNonPositive() const {
    for (int c : _numberCells)
        if (_cells[c].hasValue && _cells[c].value <= 0) return c;
    return NO_CELL;
}

} // namespace Game::Algorithm

namespace Game::Algorithm {

// --- The level maker's own drawing -------------------------------------------

bool LevelSketch::FitsDense(int start, Direction direction, bool chains) const {
    const bool horizontal = direction == Direction::Horizontal;
    const int x = _column[start], y = _row[start];
    if (horizontal ? x + 5 > _size.x : y + 5 > _size.y) return false;
    const int stride = horizontal ? 1 : _size.x, across = horizontal ? _size.x : 1;
    const std::uint8_t line = horizontal ? 1 : 2, otherLine = horizontal ? 2 : 1;
    int shared = 0;
    bool chainStart = false, chainEnd = false;
    for (int i = 0; i < 5; ++i) {
        const int t = start + stride * i;
        const int c = _cellAt[t];
        if (c != NO_CELL) {
            const SketchCell& cell = _cells[c];
            if (!cell.isNumber || i % 2 != 0 || cell.equationCount >= 4) return false;
            if (cell.lines & line) {
                // Only a chain goes on in the same line: from a result into
                // a first number, or the other way round.
                if (!chains) return false;
                if (i == 0 && (cell.ends & line) && !(cell.starts & line))
                    chainStart = true;
                else if (i == 4 && (cell.starts & line) && !(cell.ends & line))
                    chainEnd = true;
                else
                    return false;
            }
            ++shared;
            continue;
        }
        // A new cell beside the line must not make another equation read on.
        const int ax = _column[t], ay = _row[t];
        const int sideCoordinate = horizontal ? ay : ax, sideLimit = horizontal ? _size.y : _size.x;
        if (sideCoordinate > 0) {
            const int n = _cellAt[t - across];
            if (n != NO_CELL && (_cells[n].lines & otherLine)) return false;
        }
        if (sideCoordinate + 1 < sideLimit) {
            const int n = _cellAt[t + across];
            if (n != NO_CELL && (_cells[n].lines & otherLine)) return false;
        }
    }
    if (shared == 0) return false;
    // Nothing just before or after the line, but the equation a chain goes on from.
    const bool hasBefore = horizontal ? x > 0 : y > 0;
    const bool hasAfter = horizontal ? x + 5 < _size.x : y + 5 < _size.y;
    if (hasBefore && _cellAt[start - stride] != NO_CELL && !chainStart) return false;
    if (hasAfter && _cellAt[start + 5 * stride] != NO_CELL && !chainEnd) return false;
    return true;
}

// Lays the equation from `start` along `direction`, sharing the cells there.
void LevelSketch::Attach(int start, Direction direction) {
    const int stride = direction == Direction::Horizontal ? 1 : _size.x;
    SketchEquation equation;
    const auto index = static_cast<std::int16_t>(_equations.size());
    for (int i = 0; i < 5; ++i) {
        const int t = start + stride * i;
        int c = _cellAt[t];
        if (c == NO_CELL) {
            c = static_cast<int>(_cells.size());
            SketchCell cell;
            cell.tile = t;
            cell.isNumber = i % 2 == 0;
            _cells.push_back(cell);
            _cellAt[t] = c;
        }
        SketchCell& cell = _cells[c];
        cell.equations[cell.equationCount++] = index;
        const std::uint8_t line = direction == Direction::Horizontal ? 1 : 2;
        cell.lines |= line;
        if (i == 0) cell.starts |= line;
        if (i == 4) cell.ends |= line;
        equation[i] = static_cast<std::int16_t>(c);
    }
    _equations.push_back(equation);
    ++_equationCount;
}

void LevelSketch::Save(std::size_t depth) {
    if (_history.size() <= depth) _history.resize(depth + 1);
    LayoutState& state = _history[depth];
    state.cells = _cells;
    state.equations = _equations;
}

void LevelSketch::Restore(std::size_t depth) {
    for (const auto& cell : _cells) _cellAt[cell.tile] = NO_CELL;
    const LayoutState& state = _history[depth];
    _cells = state.cells;
    _equations = state.equations;
    _equationCount = static_cast<int>(_equations.size());
    for (std::size_t c = 0; c < _cells.size(); ++c) _cellAt[_cells[c].tile] = static_cast<int>(c);
}

int LevelSketch::GrowDense(int count, int steps) {
    const bool chains = true;
    Reset();
    if (count <= 0) return 0;
    const Direction first = Grid::FirstDirection(_size);
    const bool horizontal = first == Direction::Horizontal;
    if (horizontal ? _size.x < 5 : _size.y < 5) return 0;
    // The first equation anywhere it fits.
    const int spanX = horizontal ? _size.x - 4 : _size.x, spanY = horizontal ? _size.y : _size.y - 4;
    const int pick = RandomIndex(static_cast<std::size_t>(spanX) * spanY);
    Attach(pick % spanX + pick / spanX * _size.x, first);
    Save(1);
    int deadEnds = 0, best = 1;
    while (_equationCount < count && steps-- > 0) {
        _placings.clear();
        for (const auto& cell : _cells) {
            if (!cell.isNumber || cell.equationCount >= 4 || (cell.lines == 3 && cell.starts == cell.ends)) continue;
            for (Direction direction : {Direction::Vertical, Direction::Horizontal}) {
                const int stride = direction == Direction::Horizontal ? 1 : _size.x;
                for (int position : {0, 2, 4}) {
                    const int start = cell.tile - stride * position;
                    if (start < 0 || (direction == Direction::Horizontal && _column[cell.tile] < position)) continue;
                    if (FitsDense(start, direction, chains)) _placings.push_back({start, direction});
                }
            }
        }
        if (_placings.empty()) {
            // A dead end: the last equations go, more at each dead end, and
            // what is left grows on.
            if (_equationCount <= 1) break;
            ++deadEnds;
            Restore(static_cast<std::size_t>(std::max(1, _equationCount - 1 - deadEnds / 2)));
            continue;
        }
        const Placing& chosen = _placings[RandomIndex(_placings.size())];
        Attach(chosen.start, chosen.direction);
        Save(static_cast<std::size_t>(_equationCount));
        if (_equationCount > best) best = _equationCount, deadEnds = 0;
    }
    return _equationCount;
}

void LevelSketch::PrepareFill(const GridEquationGenerator::WeightMap& weights) {
    for (int op = 0; op < 4; ++op) {
        auto it = weights.find(OPERATOR_TEXT[op]);
        _weighted[op] = it != weights.end();
        _weights[op] = _weighted[op] ? it->second : 0.0f;
    }
    if (_weighted[PLUS]) _weights[PLUS] = std::max(_weights[PLUS], 0.1f);
    for (int op = 0; op < 4; ++op) _copies[op] = Copies(op);
    // Equations in the order they are reached from the first through shared
    // numbers, so that each one after the first of its group meets a number
    // already drawn.
    _equationOrder.clear();
    _visited.assign(_equations.size(), 0);
    for (std::size_t root = 0; root < _equations.size(); ++root) {
        if (_visited[root]) continue;
        _visited[root] = 1;
        std::size_t next = _equationOrder.size();
        _equationOrder.push_back(static_cast<int>(root));
        for (; next < _equationOrder.size(); ++next) {
            for (int i : {0, 2, 4}) {
                const SketchCell& cell = _cells[_equations[_equationOrder[next]][i]];
                for (int k = 0; k < cell.equationCount; ++k) {
                    int other = cell.equations[k];
                    if (_visited[other]) continue;
                    _visited[other] = 1;
                    _equationOrder.push_back(other);
                }
            }
        }
    }
}

bool LevelSketch::FillWithin(const GridEquationGenerator::WeightMap& weights, int maxValue, bool noTrivial,
                             bool mostKnownFirst) {
    if (_broken) return false;
    _mostKnownFirst = mostKnownFirst;
    PrepareFill(weights);
    _maxValue = maxValue;
    _noTrivial = noTrivial;
    for (const auto& equation : _equations) {
        for (int i : {0, 1, 2, 4}) _cells[equation[i]].hasValue = false;
        _cells[equation[3]].hasValue = true;
        _cells[equation[3]].value = -1;
    }
    _undo.clear();
    _fillBudget = 40 * EquationCount() + 64;
    return Place(0);
}

// Draws the equation at `index` of the order and the ones after it; each
// draw that leads nowhere is taken back and drawn again, a few times.
bool LevelSketch::Place(std::size_t index) {
    if (index == _equationOrder.size()) return true;
    if (_mostKnownFirst) {
        // The equation with the most numbers already drawn goes next: on a
        // dense board the equations closing a loop are drawn while they can
        // still be kept.
        std::size_t best = index;
        int bestKnown = -1;
        for (std::size_t i = index; i < _equationOrder.size() && bestKnown < 3; ++i) {
            const SketchEquation& cells = _equations[_equationOrder[i]];
            int known = _cells[cells[0]].hasValue + _cells[cells[2]].hasValue + _cells[cells[4]].hasValue;
            if (known > bestKnown) best = i, bestKnown = known;
        }
        std::swap(_equationOrder[index], _equationOrder[best]);
    }
    for (int tries = 0; tries < 4; ++tries) {
        if (--_fillBudget < 0) return false;
        if (_stepLimit != 0 && ++_steps > _stepLimit) return false;
        const std::size_t mark = _undo.size();
        if (!Draw(_equationOrder[index])) return false;
        if (StillPossible(mark) && !(_mostKnownFirst && _noTrivial && Repeats(_equationOrder[index], index)) &&
            Place(index + 1))
            return true;
        for (; _undo.size() > mark; _undo.pop_back()) _cells[_undo.back()].hasValue = false;
    }
    return false;
}

// Whether the equation just drawn reads like one drawn before it (the first
// `drawn` of the order).
bool LevelSketch::Repeats(int equation, std::size_t drawn) const {
    const SketchEquation& cells = _equations[equation];
    for (std::size_t i = 0; i < drawn; ++i) {
        const SketchEquation& other = _equations[_equationOrder[i]];
        bool same = true;
        for (int k : {0, 1, 2, 4}) same = same && _cells[other[k]].value == _cells[cells[k]].value;
        if (same) return true;
    }
    return false;
}

// Whether every equation that a number written since `mark` shares can still
// be kept right by some operator: two numbers known leave one to work out,
// three leave none, and either may already be out of reach.
bool LevelSketch::StillPossible(std::size_t mark) const {
    for (std::size_t u = mark; u < _undo.size(); ++u) {
        const SketchCell& cell = _cells[_undo[u]];
        if (!cell.isNumber) continue;
        for (int k = 0; k < cell.equationCount; ++k) {
            const SketchEquation& cells = _equations[cell.equations[k]];
            if (_cells[cells[1]].hasValue) continue;
            std::array<int, 3> values{};
            int unknown = -1, unknownCount = 0;
            for (int i = 0; i < 3; ++i) {
                const SketchCell& number = _cells[cells[2 * i]];
                if (number.hasValue)
                    values[i] = number.value;
                else
                    unknown = i, ++unknownCount;
            }
            if (unknownCount > 1) continue;
            bool possible = false;
            for (int op = 0; op < 4 && !possible; ++op) {
                if (_copies[op] == 0) continue;
                std::array<int, 3> trial = values;
                possible = (unknownCount == 0 || Complete(op, trial, unknown)) && Keeps(trial[0], op, trial[1], trial[2]);
            }
            if (!possible) return false;
        }
    }
    return true;
}

bool LevelSketch::Keeps(int a, int op, int b, int c) const {
    if (a < 1 || b < 1 || c < 1 || a > _maxValue || b > _maxValue || c > _maxValue) return false;
    Operation::Op code = OpOf(op);
    return Operation::Holds(a, code, b, c) && Operation::IsExact(a, code, b) &&
           !(_noTrivial && WeakEquationReason(a, code, b));
}

// values[unknown] from the other two of a op b = c; false where no whole
// number does it.
bool LevelSketch::Complete(int op, std::array<int, 3>& values, int unknown) const {
    std::int64_t a = values[0], b = values[1], c = values[2], v = 0;
    switch (unknown) {
    case 2:
        v = op == PLUS ? a + b : op == MINUS ? a - b : op == TIMES ? a * b : b != 0 && a % b == 0 ? a / b : 0;
        break;
    case 0:
        v = op == PLUS ? c - b : op == MINUS ? c + b : op == TIMES ? (b != 0 && c % b == 0 ? c / b : 0) : c * b;
        break;
    default:
        v = op == PLUS ? c - a : op == MINUS ? a - c : op == TIMES ? (a != 0 && c % a == 0 ? c / a : 0)
                                                                   : (c != 0 && a % c == 0 ? a / c : 0);
        break;
    }
    if (v < 1 || v > _maxValue) return false;
    values[unknown] = static_cast<int>(v);
    return true;
}

// The two numbers of a op b = c other than values[knownSlot], drawn evenly
// from those in 1 … maxValue that keep it right and exact: each case is a run
// of whole numbers to draw one from (or the divisors of the known number), and
// the few weak ones in a run are drawn again.
bool LevelSketch::DrawPair(int op, std::array<int, 3>& values, int knownSlot) {
    const int k = values[knownSlot], m = _maxValue;
    int& a = values[0];
    int& b = values[1];
    int& c = values[2];
    auto fromRun = [&](int lo, int hi, auto set) {
        if (lo > hi) return false;
        for (int draw = 0; draw < 8; ++draw) {
            set(lo + RandomIndex(static_cast<std::size_t>(hi - lo) + 1));
            if (Keeps(a, op, b, c)) return true;
        }
        return false;
    };
    auto fromDivisors = [&](auto set) {
        _choices.clear();
        for (int d = 1; d * d <= k; ++d) {
            if (k % d != 0) continue;
            for (int divisor : {d, k / d}) {
                set(divisor);
                if (Keeps(a, op, b, c)) _choices.push_back(divisor);
                if (d * d == k) break;
            }
        }
        if (_choices.empty()) return false;
        set(_choices[RandomIndex(_choices.size())]);
        return true;
    };
    switch (knownSlot) {
    case 0: // a known: b runs, c follows
        switch (op) {
        case PLUS: return fromRun(1, m - k, [&](int t) { b = t, c = k + t; });
        case MINUS: return fromRun(1, k - 1, [&](int t) { b = t, c = k - t; });
        case TIMES: return fromRun(1, m / k, [&](int t) { b = t, c = k * t; });
        default: return fromDivisors([&](int t) { b = t, c = k / t; });
        }
    case 1: // b known: a runs (or c, for a quotient), the other follows
        switch (op) {
        case PLUS: return fromRun(1, m - k, [&](int t) { a = t, c = t + k; });
        case MINUS: return fromRun(k + 1, m, [&](int t) { a = t, c = t - k; });
        case TIMES: return fromRun(1, m / k, [&](int t) { a = t, c = t * k; });
        default: return fromRun(1, m / k, [&](int t) { c = t, a = t * k; });
        }
    default: // c known
        switch (op) {
        case PLUS: return fromRun(1, k - 1, [&](int t) { a = t, b = k - t; });
        case MINUS: return fromRun(1, m - k, [&](int t) { b = t, a = k + t; });
        case TIMES: return fromDivisors([&](int t) { a = t, b = k / t; });
        default: return fromRun(1, m / k, [&](int t) { b = t, a = k * t; });
        }
    }
}

// One equation: an operator by weight among those that can still be kept,
// and for the numbers not yet drawn one of the values that keep it.
bool LevelSketch::Draw(int equation) {
    const SketchEquation& cells = _equations[equation];
    const int slots[3] = {cells[0], cells[2], cells[4]};
    std::array<int, 3> known{};
    int unknown[3], unknownCount = 0;
    for (int i = 0; i < 3; ++i) {
        const SketchCell& cell = _cells[slots[i]];
        if (cell.hasValue)
            known[i] = cell.value;
        else
            unknown[unknownCount++] = i;
    }
    int copies[4];
    long long total = 0;
    for (int op = 0; op < 4; ++op) total += copies[op] = _copies[op];
    while (total > 0) {
        int index = RandomIndex(static_cast<std::size_t>(total));
        int op = 0;
        while (index >= copies[op]) index -= copies[op++];
        total -= copies[op];
        copies[op] = 0;

        std::array<int, 3> values = known;
        bool kept = false;
        if (unknownCount == 0) {
            kept = Keeps(values[0], op, values[1], values[2]);
        } else if (unknownCount == 1) {
            kept = Complete(op, values, unknown[0]) && Keeps(values[0], op, values[1], values[2]);
        } else {
            // A new group's first equation draws its first number freely.
            int knownSlot = unknownCount == 3 ? 0 : 3 - unknown[0] - unknown[1];
            if (unknownCount == 3) values[0] = 1 + RandomIndex(static_cast<std::size_t>(_maxValue));
            kept = DrawPair(op, values, knownSlot);
        }
        if (!kept) continue;
        auto write = [&](int c, int value) {
            _cells[c].hasValue = true;
            _cells[c].value = value;
            _undo.push_back(c);
        };
        write(cells[1], op);
        for (int i = 0; i < 3; ++i)
            if (!_cells[slots[i]].hasValue) write(slots[i], values[i]);
        return true;
    }
    return false;
}

} // namespace Game::Algorithm
