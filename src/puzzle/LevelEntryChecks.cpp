/*
 * Checks one catalogue entry, given either as a Value from the reader or as a typed Level, and
 * gathers its problems as text instead of stopping at the first. Both routes run the same order of
 * rules: number, grid, holders, span, equations, and the playable rule only when nothing was found
 * before it. The holders are entered into the cell index of the shared CheckScratch, and the
 * equation rules then look their cells up there, so holders have to be done before equations. The
 * index describes one entry at a time and is reset at the start of the next one's info. The
 * outcome is an EntryCheck with the level as read, its number if one could be read, and the
 * problems.
 */
#include "puzzle/LevelEntryChecks.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "puzzle/SimpleEquationCalculator.h"

namespace Game {
namespace {

std::string Text(platform::Vector2Int v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

using CatalogueJson::Value;

// x is stored before y is tried, so a false return can leave `out` half filled.
bool ReadCoordinate(const std::optional<Value>& j, platform::Vector2Int& out) {
    if (!j || !j->IsObject()) return false;
    auto x = j->Find("x");
    auto y = j->Find("y");
    return x && y && x->GetInt(out.x) && y->GetInt(out.y);
}

bool IsNumberText(const std::string& value) {
    // The minus is skipped only when something follows it: a lone "-" keeps i at 0 and is refused
    // by the loop as a non-digit, which leaves it free to be an operator.
    std::size_t i = value.size() > 1 && value[0] == '-' ? 1 : 0;
    if (i == value.size()) return false;
    // Within the 32-bit range the evaluator parses.
    long long parsed = 0;
    for (std::size_t k = i; k < value.size(); ++k) {
        if (value[k] < '0' || value[k] > '9') return false;
        parsed = parsed * 10 + (value[k] - '0');
        // Tested at each digit, so `parsed` cannot overflow however long the text is. The limit is
        // one above the largest int to let the digits of "-2147483648" through; the return below
        // refuses the same digits without the minus.
        if (parsed > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return false;
    }
    return i == 1 ? -parsed >= std::numeric_limits<int>::min() : parsed <= std::numeric_limits<int>::max();
}

bool IsOperatorText(const std::string& value) {
    if (value.size() != 1) return false;
    char c = value[0];
    return c == '+' || c == '-' || c == 'x' || c == '*' || c == '/';
}

// Gives each text one role: "-5" is a number, "-" an operator. None means the text has no place on
// a board.
HolderRole RoleOf(const std::string& value) {
    if (IsNumberText(value)) return HolderRole::Number;
    if (IsOperatorText(value)) return HolderRole::Operator;
    return value == "=" ? HolderRole::Equals : HolderRole::None;
}

// Collects every problem of one entry into its EntryCheck: Read takes the
// fields through Value, Check takes them typed; both apply the same rules
// in the same order.
class EntryReader {
public:
    // `scratch` is borrowed and has to outlive the reader; its contents from an earlier entry are
    // dropped by the Reset in Check or ReadInfo.
    EntryReader(std::size_t index, CheckScratch& scratch) : _scratch(scratch) { _result.index = index; }

    // Moves the result out and can only be called on an rvalue, so the call itself shows that the
    // reader is spent.
    EntryCheck Result() && { return std::move(_result); }

    void Read(Value entry) {
        if (!entry.IsObject()) {
            Problem("the entry is not an object");
            return;
        }
        auto number = entry.Find("level");
        int value = 0;
        if (!number || !number->GetInt(value))
            Problem("level: missing or not a whole number");
        else
            NumberRule(value);
        // After an unreadable number the result's `number` stays unset, and Name falls back on the
        // list position. Reading goes on with the info either way, so that one pass reports the
        // problems of both.
        _level.level = value;

        auto info = entry.Find("info");
        if (!info || !info->IsObject()) {
            Problem("info: missing or not an object");
            return;
        }
        ReadInfo(*info);
    }

    // Takes the level over and judges it in place. The equation pointers must not be null, as they
    // are dereferenced here and in PlayableRule.
    void Check(Level&& level) {
        _level = std::move(level);
        NumberRule(_level.level);
        auto& puzzle = _level.info;
        bool haveGrid = GridRule();
        _scratch.cells.Reset(puzzle.gridSize);
        if (HolderCountRule(puzzle.holders.size())) {
            // Here a holder's place in the list and its place in the level are the same, so k is
            // passed for both. A holder whose value is refused is not indexed, and an equation
            // crossing it is reported as well.
            for (std::size_t k = 0; k < puzzle.holders.size(); ++k)
                if (auto role = HolderValueRule(puzzle.holders[k], k, true); role != HolderRole::None)
                    PlaceHolder(puzzle.holders[k], role, k, k, haveGrid);
            SpanRule();
        }
        if (EquationCountRule(puzzle.equations.size())) {
            for (std::size_t k = 0; k < puzzle.equations.size(); ++k) {
                const auto& equation = *puzzle.equations[k];
                bool ok = DirectionRule(static_cast<int>(equation.direction), k);
                // The rule is called before `&& ok` is looked at, so a bad direction does not hide
                // a bad count.
                ok = CellCountRule(equation, k) && ok;
                // Needs a defined direction, because ToVector raises an error for any other value.
                if (ok) EquationCellsRule(equation, k);
            }
        }
        // Runs only on an entry without problems: it looks up the equations' cells without testing
        // for a missing one.
        if (_result.problems.empty()) PlayableRule();
        // Comes last because the index was filled with the coordinates as stored, and PlayableRule
        // still looks cells up by them.
        TrimToHolders();
    }

private:
    void Problem(std::string text) { _result.problems.push_back(std::move(text)); }

    // The limit for the holders and also for the equations. The conversion comes first so that the
    // product is worked out in size_t.
    static constexpr std::size_t MAX_HOLDERS = std::size_t(PuzzleInfo::MAX_SIDE) * PuzzleInfo::MAX_SIDE;

    static std::string HolderField(std::size_t k) { return "info.holders[" + std::to_string(k) + "]"; }
    static std::string EquationField(std::size_t k) { return "info.equations[" + std::to_string(k) + "]"; }

    void ReadInfo(Value info) {
        auto& puzzle = _level.info;
        bool haveGrid = false;
        if (!ReadCoordinate(info.Find("gridSize"), puzzle.gridSize))
            Problem("info.gridSize: missing or not {x, y} whole numbers");
        else
            haveGrid = GridRule();
        // Covers an unreadable gridSize, where GridRule did not run and the flag would still have
        // its initial true.
        _fitsGrid = haveGrid;
        // Needed even when the holders turn out to be unusable: the equations are still walked,
        // and must meet an empty index instead of the previous entry's cells. Each one that reads
        // well is then reported as running off the holders at cell 0.
        _scratch.cells.Reset(puzzle.gridSize);

        auto holders = info.Find("holders");
        if (!holders || !holders->IsArray()) {
            Problem("info.holders: missing or not a list");
        } else if (HolderCountRule(holders->Size())) {
            // The count rule has passed, so the reservation is bounded by MAX_HOLDERS.
            puzzle.holders.reserve(holders->Size());
            std::size_t k = 0;
            for (auto item : *holders) {
                HolderInfo holder;
                if (auto role = ReadHolder(item, k, holder); role != HolderRole::None) {
                    // Placed before it is appended, so size() is the position it is about to get.
                    // Position and k part once an item is refused: if item 0 is dropped, item 1 is
                    // stored at position 0 but listed as 1. Lookups use the position, messages the
                    // listed number.
                    PlaceHolder(holder, role, puzzle.holders.size(), k, haveGrid);
                    puzzle.holders.push_back(std::move(holder));
                }
                // Counts refused items too, so that messages name the place in the document.
                ++k;
            }
            SpanRule();
        }

        auto equations = info.Find("equations");
        if (!equations || !equations->IsArray()) {
            Problem("info.equations: missing or not a list");
        } else if (EquationCountRule(equations->Size())) {
            puzzle.equations.reserve(equations->Size());
            std::size_t k = 0;
            for (auto item : *equations) {
                auto equation = std::make_shared<Equation>();
                if (ReadEquation(item, k, *equation)) {
                    EquationCellsRule(*equation, k);
                    puzzle.equations.push_back(std::move(equation));
                }
                ++k;
            }
        }
        if (_result.problems.empty()) PlayableRule();
        TrimToHolders();
    }

    // The holder's role, or None when it cannot be kept.
    HolderRole ReadHolder(Value j, std::size_t k, HolderInfo& holder) {
        if (!j.IsObject()) {
            Problem(HolderField(k) + ": not an object");
            return HolderRole::None;
        }
        // A failed coordinate or isFixed is only noted, so one holder can report several problems
        // before it is dropped.
        bool ok = true;
        if (!ReadCoordinate(j.Find("coordinate"), holder.coordinate)) {
            Problem(HolderField(k) + ".coordinate: missing or not {x, y} whole numbers");
            ok = false;
        }
        auto isFixed = j.Find("isFixed");
        if (!isFixed || !isFixed->IsBoolean()) {
            Problem(HolderField(k) + ".isFixed: missing or not true/false");
            ok = false;
        } else {
            holder.isFixed = isFixed->Boolean();
        }
        auto value = j.Find("value");
        if (!value || !value->IsString()) {
            Problem(HolderField(k) + ".value: missing or not a text");
            return HolderRole::None;
        }
        holder.value = value->Text();
        // `ok` tells the rule whether isFixed can be relied on. Unread, it holds its default
        // false, and a "+" would wrongly be reported as a blank as well.
        auto role = HolderValueRule(holder, k, ok);
        return ok ? role : HolderRole::None;
    }

    bool ReadEquation(Value j, std::size_t k, Equation& equation) {
        if (!j.IsObject()) {
            Problem(EquationField(k) + ": not an object");
            return false;
        }
        bool ok = true;
        if (!ReadCoordinate(j.Find("coordinate"), equation.coordinate)) {
            Problem(EquationField(k) + ".coordinate: missing or not {x, y} whole numbers");
            ok = false;
        }
        auto direction = j.Find("direction");
        int value = 0;
        if (!direction || !direction->GetInt(value)) {
            Problem(EquationField(k) + ".direction: missing or not a whole number");
            ok = false;
        } else if (!DirectionRule(value, k)) {
            ok = false;
        } else {
            // Set only after DirectionRule has accepted the value, so a kept equation always has a
            // direction ToVector knows.
            equation.direction = static_cast<Direction>(value);
        }
        auto count = j.Find("count");
        // The count may be left out. It then stays 0, CellCount makes that 5, and the rule below
        // passes; a count of the wrong type is a problem.
        if (count && !count->GetInt(equation.count)) {
            Problem(EquationField(k) + ".count: not a whole number");
            ok = false;
        } else if (!CellCountRule(equation, k)) {
            ok = false;
        }
        return ok;
    }

    // The rules, on fields already read.

    void NumberRule(int value) {
        // Stored before it is judged, so an entry numbered 0 is still named by that number in its
        // messages.
        _result.number = value;
        if (value < 1) Problem("level: the number must be 1 or more");
    }

    // Whether the stored size is a board the holders may be indexed on. It is
    // no rule of its own: play trims a level to its holders and ignores the
    // stored size, so a level whose holders do not fit it (a size of 0 x 0,
    // holders beyond it or at negative coordinates) is trimmed and played.
    bool GridRule() {
        const auto& size = _level.info.gridSize;
        _fitsGrid = size.x >= 1 && size.y >= 1 && size.x <= PuzzleInfo::MAX_SIDE && size.y <= PuzzleInfo::MAX_SIDE;
        return _fitsGrid;
    }

    // The board play gets is the holders' bounding box: it must not pass the largest one.
    void SpanRule() {
        const auto& holders = _level.info.holders;
        if (holders.empty()) return;
        // In 64 bits, since the coordinates may lie anywhere in the int range: from -2000000000 to
        // 2000000000 the width is 4000000001, which an int cannot hold.
        std::int64_t minX = holders[0].coordinate.x, maxX = minX, minY = holders[0].coordinate.y, maxY = minY;
        for (const auto& holder : holders) {
            minX = std::min<std::int64_t>(minX, holder.coordinate.x);
            maxX = std::max<std::int64_t>(maxX, holder.coordinate.x);
            minY = std::min<std::int64_t>(minY, holder.coordinate.y);
            maxY = std::max<std::int64_t>(maxY, holder.coordinate.y);
        }
        // Both ends count: holders at x 3 and 7 span 5 cells.
        const std::int64_t width = maxX - minX + 1, height = maxY - minY + 1;
        if (width > PuzzleInfo::MAX_SIDE || height > PuzzleInfo::MAX_SIDE)
            Problem("info.holders: they span " + std::to_string(width) + " x " + std::to_string(height) +
                    " cells, more than the largest board, " + std::to_string(PuzzleInfo::MAX_SIDE) + " x " +
                    std::to_string(PuzzleInfo::MAX_SIDE));
    }

    // A level kept whose holders did not fit its stored size is kept trimmed,
    // as play would trim it, so every reader of the catalogue sees one board.
    void TrimToHolders() {
        // An entry with problems is left as read.
        if (_result.problems.empty() && !_fitsGrid) _level.info = _level.info.Trim();
    }

    bool HolderCountRule(std::size_t count) {
        if (count == 0) {
            Problem("info.holders: the puzzle has no cell");
            return false;
        }
        if (count > MAX_HOLDERS) {
            Problem("info.holders: " + std::to_string(count) + " cells are more than the largest board holds (" +
                    std::to_string(MAX_HOLDERS) + ")");
            return false;
        }
        return true;
    }

    // The holder's role, or None after a problem. `othersRead`: its
    // coordinate and isFixed were read, so a blank can be told.
    HolderRole HolderValueRule(const HolderInfo& holder, std::size_t k, bool othersRead) {
        auto role = RoleOf(holder.value);
        if (role == HolderRole::None) {
            Problem(HolderField(k) + ".value: \"" + holder.value + "\" is not a number, an operator or \"=\"");
            return HolderRole::None;
        }
        // A number needs no such test, as it may be given or blank. Operators and "=" have to be
        // fixed.
        if (role != HolderRole::Number && othersRead && !holder.isFixed) {
            // Blanks become the player's movable number cells.
            Problem(HolderField(k) + ".value: the blank holds \"" + holder.value + "\", which is not a number");
            return HolderRole::None;
        }
        return role;
    }

    // Indexes a holder read well, one to a cell; one off the stored size has
    // the level trimmed.
    void PlaceHolder(const HolderInfo& holder, HolderRole role, std::size_t position, std::size_t k, bool haveGrid) {
        const auto& size = _level.info.gridSize;
        const auto at = holder.coordinate;
        // The flag is only ever lowered here, so a single holder off the board is enough to have
        // the level trimmed. On a width of 5 the columns are 0 to 4, and x = 5 is off.
        if (haveGrid && (at.x < 0 || at.y < 0 || at.x >= size.x || at.y >= size.y)) _fitsGrid = false;
        // The first holder keeps the cell; the later one is reported against the first one's
        // number in the document.
        if (auto taken = _scratch.cells.Add(at, {position, k, role}))
            Problem(HolderField(k) + ".coordinate: " + Text(at) + " is already used by info.holders[" +
                    std::to_string(taken->listed) + "]");
    }

    bool EquationCountRule(std::size_t count) {
        if (count == 0) {
            Problem("info.equations: the puzzle has no equation");
            return false;
        }
        if (count > MAX_HOLDERS) {
            Problem("info.equations: " + std::to_string(count) + " equations are more than the largest board holds (" +
                    std::to_string(MAX_HOLDERS) + ")");
            return false;
        }
        return true;
    }

    bool DirectionRule(int value, std::size_t k) {
        // The enumeration's underlying type is std::int32_t, so casting a value outside the named
        // ones is well defined and can be tested afterwards.
        if (DirectionExtensions::IsDefined(static_cast<Direction>(value))) return true;
        Problem(EquationField(k) + ".direction: " + std::to_string(value) +
                " is not a direction (0 right, 1 down, 2 left, 3 up)");
        return false;
    }

    bool CellCountRule(const Equation& equation, std::size_t k) {
        // Judges the effective count, not the stored one: 4 is raised to 5 and passes, 6 is
        // refused, 7 passes as number, operator, number, operator, number, "=", result.
        if (equation.CellCount() % 2 != 0) return true;
        Problem(EquationField(k) + ".count: " + std::to_string(equation.count) +
                " cells cannot form an equation (it needs an odd number)");
        return false;
    }

    // Every cell of the equation must be a holder, with numbers at even
    // positions, operators at odd ones, and "=" before the result.
    void EquationCellsRule(const Equation& equation, std::size_t k) {
        const auto& holders = _level.info.holders;
        // Raises an error for an undefined direction, so the callers have DirectionRule pass
        // first.
        auto step = ToVector(equation.direction);
        int n = equation.CellCount();
        // In 64 bits because the walk may start next to the end of the int range and step beyond
        // it; Find answers such a position with null.
        std::int64_t x = equation.coordinate.x;
        std::int64_t y = equation.coordinate.y;
        bool rolesReported = false;
        // A walk past the last holder stops at the first missing cell, so a
        // huge count costs no more than the holders.
        for (int i = 0; i < n; ++i, x += step.x, y += step.y) {
            const auto* found = _scratch.cells.Find(x, y);
            auto cell = [&] { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; };
            if (!found) {
                Problem(EquationField(k) + ": runs off the holders at cell " + std::to_string(i) + " " + cell());
                return;
            }
            // One wrong role is reported per equation, but the walk goes on to look for a missing
            // cell, so an equation adds at most two problems here.
            if (rolesReported) continue;
            const auto& value = holders[found->position].value;
            const char* expected = nullptr;
            // Tested first: n is odd, so n - 2 is odd too and would otherwise be taken for an
            // operator's place. With n = 5 the cells are number, operator, number, "=", number.
            if (i == n - 2) {
                if (found->role != HolderRole::Equals) expected = "\"=\"";
            } else if (i % 2 == 0) {
                if (found->role != HolderRole::Number) expected = "a number";
            } else if (found->role != HolderRole::Operator) {
                expected = "an operator";
            }
            if (expected) {
                Problem(EquationField(k) + ": cell " + std::to_string(i) + " " + cell() + " holds \"" + value +
                        "\" where " + expected + " belongs");
                rolesReported = true;
            }
        }
    }

    // A level that reads well can still never be completed: with no blank
    // there is nothing to place, and with answers that make an equation wrong
    // no placing turns it right. Judged by the game's own evaluator.
    void PlayableRule() {
        const auto& puzzle = _level.info;
        // The holder list is not empty here, as an empty one is already a problem, so all_of
        // cannot be true for want of holders.
        if (std::all_of(puzzle.holders.begin(), puzzle.holders.end(), [](const HolderInfo& h) { return h.isFixed; }))
            Problem("info.holders: no blank, so there is nothing to play");
        // One line for the level: the first wrong equation, and how many more.
        std::string first;
        int wrong = 0;
        auto& members = _scratch.members;
        for (std::size_t k = 0; k < puzzle.equations.size(); ++k) {
            const auto& equation = *puzzle.equations[k];
            auto step = ToVector(equation.direction);
            auto at = equation.coordinate;
            // Assigned in place, so the texts' storage is kept from equation to equation.
            members.resize(static_cast<std::size_t>(equation.CellCount()));
            for (std::size_t m = 0; m < members.size(); ++m) {
                // No step past the last cell: it may sit at the end of the coordinates.
                if (m > 0) at = at + step;
                // Find cannot return null here: EquationCellsRule has walked these same cells and
                // reported nothing. That holds only while the index and the holder list are as
                // they were during that walk.
                members[m] = puzzle.holders[_scratch.cells.Find(at.x, at.y)->position].value;
            }
            bool right = false;
            try {
                // An exception from the evaluator counts as a wrong equation, so it ends up as a
                // problem line and does not leave the check.
                right = SimpleEquationCalculator::IsRight(members);
            } catch (const std::exception&) {
                right = false;
            }
            if (right) continue;
            std::string text;
            for (const auto& member : members) text += (text.empty() ? "" : " ") + member;
            // For the members 7, +, 2, =, 8 the line reads "7 + 2 = 8 is wrong with the stored
            // answers" after the equation's field name.
            if (wrong++ == 0) first = EquationField(k) + ": " + text + " is wrong with the stored answers";
        }
        if (wrong > 1)
            first += " (and " + std::to_string(wrong - 1) + " more equation" + (wrong > 2 ? "s" : "") + ")";
        if (wrong > 0) Problem(first);
    }

    CheckScratch& _scratch;
    // Whether every holder lies on the stored gridSize.
    bool _fitsGrid = true;
    // Declared before _level, which refers into it. A copied reader would still refer to the
    // original's level, so a reader is used where it was built.
    EntryCheck _result;
    Level& _level = _result.level;
};

} // namespace

// Chooses the storage for one entry: a flat array for a size within the largest board, which
// bounds its length, and the map alone for any other size, where width and height become 0.
void CellIndex::Reset(platform::Vector2Int size) {
    bool flat = size.x >= 1 && size.y >= 1 && size.x <= PuzzleInfo::MAX_SIDE && size.y <= PuzzleInfo::MAX_SIDE;
    _width = flat ? size.x : 0;
    _height = flat ? size.y : 0;
    // A position of NONE marks a free cell; refilling the vector lets its storage serve entry
    // after entry.
    _cells.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), Entry{NONE, NONE, HolderRole::None});
    _outside.clear();
}

// Returns null when the cell was free and is now taken, else the entry already there, which is
// left unchanged. The pointer is good until the index is next changed.
const CellIndex::Entry* CellIndex::Add(platform::Vector2Int at, Entry entry) {
    if (Inside(at.x, at.y)) {
        auto& cell = _cells[Offset(at.x, at.y)];
        if (cell.position != NONE) return &cell;
        cell = entry;
        return nullptr;
    }
    auto [it, added] = _outside.emplace(at, entry);
    return added ? nullptr : &it->second;
}

const CellIndex::Entry* CellIndex::Find(std::int64_t x, std::int64_t y) const {
    if (Inside(x, y)) {
        const auto& cell = _cells[Offset(x, y)];
        return cell.position == NONE ? nullptr : &cell;
    }
    // Has to come before the casts below: a coordinate outside the int range would be narrowed to
    // a different one and could match a holder there.
    if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max() ||
        y < std::numeric_limits<int>::min() || y > std::numeric_limits<int>::max())
        return nullptr;
    auto it = _outside.find({static_cast<int>(x), static_cast<int>(y)});
    return it == _outside.end() ? nullptr : &it->second;
}

// Gives "level 12 (_levels[11])" when a number was read, else "_levels[11]".
std::string EntryCheck::Name() const {
    std::string at = "_levels[" + std::to_string(index) + "]";
    return number ? "level " + std::to_string(*number) + " (" + at + ")" : at;
}

EntryCheck CheckEntry(CatalogueJson::Value entry, std::size_t index, CheckScratch& scratch) {
    EntryReader reader(index, scratch);
    reader.Read(entry);
    return std::move(reader).Result();
}

// The level ends up in the result whether or not it passed, and the caller's object is left moved
// from.
EntryCheck CheckLevel(Level&& level, std::size_t index, CheckScratch& scratch) {
    EntryReader reader(index, scratch);
    reader.Check(std::move(level));
    return std::move(reader).Result();
}

} // namespace Game
