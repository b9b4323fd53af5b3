#include "puzzle/Levels.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <unordered_map>

#include "platform/Assets.h"
#include "platform/Log.h"
#include "puzzle/CatalogueJson.h"
#include "puzzle/SimpleEquationCalculator.h"

namespace Game {
namespace {

std::string Text(platform::Vector2Int v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

using CatalogueJson::Value;

bool ReadCoordinate(const std::optional<Value>& j, platform::Vector2Int& out) {
    if (!j || !j->IsObject()) return false;
    auto x = j->Find("x");
    auto y = j->Find("y");
    return x && y && x->GetInt(out.x) && y->GetInt(out.y);
}

bool IsNumberText(const std::string& value) {
    std::size_t i = value.size() > 1 && value[0] == '-' ? 1 : 0;
    if (i == value.size()) return false;
    // Within the 32-bit range the evaluator parses.
    long long parsed = 0;
    for (std::size_t k = i; k < value.size(); ++k) {
        if (value[k] < '0' || value[k] > '9') return false;
        parsed = parsed * 10 + (value[k] - '0');
        if (parsed > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return false;
    }
    return i == 1 ? -parsed >= std::numeric_limits<int>::min() : parsed <= std::numeric_limits<int>::max();
}

bool IsOperatorText(const std::string& value) {
    if (value.size() != 1) return false;
    char c = value[0];
    return c == '+' || c == '-' || c == 'x' || c == '*' || c == '/';
}

// What a holder's text is, told once per holder.
enum class Role : std::uint8_t { None, Number, Operator, Equals };

Role RoleOf(const std::string& value) {
    if (IsNumberText(value)) return Role::Number;
    if (IsOperatorText(value)) return Role::Operator;
    return value == "=" ? Role::Equals : Role::None;
}

// Holders by coordinate: where each sits in the level's holders and in the
// file's list (a holder that cannot be read is not kept, so the two differ).
// Cells on the board are a flat table reused from level to level; the few
// outside it (each already a problem) go to a map.
class CellIndex {
public:
    struct Entry {
        std::size_t position;
        std::size_t listed;
        Role role;
    };

    void Reset(platform::Vector2Int size) {
        bool flat = size.x >= 1 && size.y >= 1 && size.x <= PuzzleInfo::MAX_SIDE && size.y <= PuzzleInfo::MAX_SIDE;
        _width = flat ? size.x : 0;
        _height = flat ? size.y : 0;
        _cells.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), Entry{NONE, NONE, Role::None});
        _outside.clear();
    }

    // Null after adding `entry` at `at`, or the entry already there.
    const Entry* Add(platform::Vector2Int at, Entry entry) {
        if (Inside(at.x, at.y)) {
            auto& cell = _cells[Offset(at.x, at.y)];
            if (cell.position != NONE) return &cell;
            cell = entry;
            return nullptr;
        }
        auto [it, added] = _outside.emplace(at, entry);
        return added ? nullptr : &it->second;
    }

    const Entry* Find(std::int64_t x, std::int64_t y) const {
        if (Inside(x, y)) {
            const auto& cell = _cells[Offset(x, y)];
            return cell.position == NONE ? nullptr : &cell;
        }
        if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max() ||
            y < std::numeric_limits<int>::min() || y > std::numeric_limits<int>::max())
            return nullptr;
        auto it = _outside.find({static_cast<int>(x), static_cast<int>(y)});
        return it == _outside.end() ? nullptr : &it->second;
    }

private:
    static constexpr std::size_t NONE = std::numeric_limits<std::size_t>::max();

    bool Inside(std::int64_t x, std::int64_t y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
    std::size_t Offset(std::int64_t x, std::int64_t y) const { return static_cast<std::size_t>(y * _width + x); }

    int _width = 0;
    int _height = 0;
    std::vector<Entry> _cells;
    std::unordered_map<platform::Vector2Int, Entry> _outside;
};

// What checking a level needs besides the level, kept from entry to entry.
struct CheckScratch {
    CellIndex cells;
    std::vector<std::string> members;
};

// Checks one catalogue entry, collecting every problem that would break play.
// An entry of any shape is read field by field through Value (Read); one the
// reader already took in the plain shape has its fields typed (Check). Both
// apply the same rules in the same order.
class LevelReader {
public:
    LevelReader(std::size_t index, CheckScratch& scratch) : _index(index), _scratch(scratch) {}

    std::optional<int> Number() const { return _number; }
    const std::vector<std::string>& Problems() const { return _problems; }
    Level TakeResult() { return std::move(_level); }

    std::string Name() const {
        std::string at = "_levels[" + std::to_string(_index) + "]";
        return _number ? "level " + std::to_string(*_number) + " (" + at + ")" : at;
    }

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
        _level.level = value;

        auto info = entry.Find("info");
        if (!info || !info->IsObject()) {
            Problem("info: missing or not an object");
            return;
        }
        ReadInfo(*info);
    }

    void Check(Level&& level) {
        _level = std::move(level);
        NumberRule(_level.level);
        auto& puzzle = _level.info;
        bool haveGrid = GridRule();
        _scratch.cells.Reset(puzzle.gridSize);
        if (HolderCountRule(puzzle.holders.size())) {
            for (std::size_t k = 0; k < puzzle.holders.size(); ++k)
                if (auto role = HolderValueRule(puzzle.holders[k], k, true); role != Role::None)
                    PlaceHolder(puzzle.holders[k], role, k, k, haveGrid);
        }
        if (EquationCountRule(puzzle.equations.size())) {
            for (std::size_t k = 0; k < puzzle.equations.size(); ++k) {
                const auto& equation = *puzzle.equations[k];
                bool ok = DirectionRule(static_cast<int>(equation.direction), k);
                ok = CellCountRule(equation, k) && ok;
                if (ok) EquationCellsRule(equation, k);
            }
        }
        if (_problems.empty()) PlayableRule();
    }

    void Problem(std::string text) { _problems.push_back(std::move(text)); }

private:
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
        _scratch.cells.Reset(puzzle.gridSize);

        auto holders = info.Find("holders");
        if (!holders || !holders->IsArray()) {
            Problem("info.holders: missing or not a list");
        } else if (HolderCountRule(holders->Size())) {
            puzzle.holders.reserve(holders->Size());
            std::size_t k = 0;
            for (auto item : *holders) {
                HolderInfo holder;
                if (auto role = ReadHolder(item, k, holder); role != Role::None) {
                    PlaceHolder(holder, role, puzzle.holders.size(), k, haveGrid);
                    puzzle.holders.push_back(std::move(holder));
                }
                ++k;
            }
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
        if (_problems.empty()) PlayableRule();
    }

    // The holder's role, or None when it cannot be kept.
    Role ReadHolder(Value j, std::size_t k, HolderInfo& holder) {
        if (!j.IsObject()) {
            Problem(HolderField(k) + ": not an object");
            return Role::None;
        }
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
            return Role::None;
        }
        holder.value = value->Text();
        auto role = HolderValueRule(holder, k, ok);
        return ok ? role : Role::None;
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
            equation.direction = static_cast<Direction>(value);
        }
        auto count = j.Find("count");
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
        _number = value;
        if (value < 1) Problem("level: the number must be 1 or more");
    }

    bool GridRule() {
        const auto& size = _level.info.gridSize;
        if (size.x < 1 || size.y < 1) {
            Problem("info.gridSize: " + Text(size) + " has no room for a cell");
            return false;
        }
        if (size.x > PuzzleInfo::MAX_SIDE || size.y > PuzzleInfo::MAX_SIDE) {
            Problem("info.gridSize: " + Text(size) + " is larger than the largest board, " +
                    std::to_string(PuzzleInfo::MAX_SIDE) + " x " + std::to_string(PuzzleInfo::MAX_SIDE));
            return false;
        }
        return true;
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
    Role HolderValueRule(const HolderInfo& holder, std::size_t k, bool othersRead) {
        auto role = RoleOf(holder.value);
        if (role == Role::None) {
            Problem(HolderField(k) + ".value: \"" + holder.value + "\" is not a number, an operator or \"=\"");
            return Role::None;
        }
        if (role != Role::Number && othersRead && !holder.isFixed) {
            // Blanks become the player's movable number cells.
            Problem(HolderField(k) + ".value: the blank holds \"" + holder.value + "\", which is not a number");
            return Role::None;
        }
        return role;
    }

    // Indexes a holder read well: it must lie on the board, one to a cell.
    void PlaceHolder(const HolderInfo& holder, Role role, std::size_t position, std::size_t k, bool haveGrid) {
        const auto& size = _level.info.gridSize;
        const auto at = holder.coordinate;
        if (haveGrid && (at.x < 0 || at.y < 0 || at.x >= size.x || at.y >= size.y))
            Problem(HolderField(k) + ".coordinate: " + Text(at) + " lies outside gridSize " + Text(size));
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
        if (DirectionExtensions::IsDefined(static_cast<Direction>(value))) return true;
        Problem(EquationField(k) + ".direction: " + std::to_string(value) +
                " is not a direction (0 right, 1 down, 2 left, 3 up)");
        return false;
    }

    bool CellCountRule(const Equation& equation, std::size_t k) {
        if (equation.CellCount() % 2 != 0) return true;
        Problem(EquationField(k) + ".count: " + std::to_string(equation.count) +
                " cells cannot form an equation (it needs an odd number)");
        return false;
    }

    // Every cell of the equation must be a holder, with numbers at even
    // positions, operators at odd ones, and "=" before the result.
    void EquationCellsRule(const Equation& equation, std::size_t k) {
        const auto& holders = _level.info.holders;
        auto step = ToVector(equation.direction);
        int n = equation.CellCount();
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
            if (rolesReported) continue;
            const auto& value = holders[found->position].value;
            const char* expected = nullptr;
            if (i == n - 2) {
                if (found->role != Role::Equals) expected = "\"=\"";
            } else if (i % 2 == 0) {
                if (found->role != Role::Number) expected = "a number";
            } else if (found->role != Role::Operator) {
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
            for (auto& member : members) {
                member = puzzle.holders[_scratch.cells.Find(at.x, at.y)->position].value;
                at = at + step;
            }
            bool right = false;
            try {
                right = SimpleEquationCalculator::IsRight(members);
            } catch (const std::exception&) {
                right = false;
            }
            if (right) continue;
            std::string text;
            for (const auto& member : members) text += (text.empty() ? "" : " ") + member;
            if (wrong++ == 0) first = EquationField(k) + ": " + text + " is wrong with the stored answers";
        }
        if (wrong > 1)
            first += " (and " + std::to_string(wrong - 1) + " more equation" + (wrong > 2 ? "s" : "") + ")";
        if (wrong > 0) Problem(first);
    }

    std::size_t _index;
    CheckScratch& _scratch;
    std::optional<int> _number;
    std::vector<std::string> _problems;
    Level _level;
};

// Checks entries one by one into the catalogue's two lists, then reports gaps.
class CatalogueBuilder : public CatalogueJson::EntrySink {
public:
    explicit CatalogueBuilder(std::string source) : _source(std::move(source)) {}

    // A plain entry that passes every check is kept as read; any other is
    // read again through Value, which says what is wrong with it.
    bool Plain(Level& level, std::size_t index) override {
        LevelReader reader(index, _scratch);
        reader.Check(std::move(level));
        if (!reader.Problems().empty() || !_firstIndex.emplace(*reader.Number(), index).second) return false;
        _levels.push_back(reader.TakeResult());
        return true;
    }

    void Entry(CatalogueJson::Value entry, std::size_t index) override { Add(entry, index); }

    void Add(CatalogueJson::Value entry, std::size_t index) {
        LevelReader reader(index, _scratch);
        reader.Read(entry);
        if (auto number = reader.Number(); number && *number >= 1) {
            auto [it, added] = _firstIndex.emplace(*number, index);
            if (!added)
                reader.Problem("level: " + std::to_string(*number) + " is already used by _levels[" +
                               std::to_string(it->second) + "]");
        }
        if (reader.Problems().empty()) {
            _levels.push_back(reader.TakeResult());
            return;
        }
        for (const auto& problem : reader.Problems())
            _lines.push_back(_source + ": " + reader.Name() + ": " + problem + "; level left out");
        _leftOut.push_back(entry.ToDocument());
    }

    // Logs the problems found, then the gaps.
    void Finish(std::vector<Level>& levels, std::vector<nlohmann::json>& leftOut) {
        for (const auto& line : _lines) platform::Log::Error(line);
        // Play walks levels 1, 2, 3, ...: report each run of numbers the file
        // lacks once (a level left out above already has its own lines).
        int expected = 1;
        for (const auto& [number, index] : _firstIndex) {
            if (number > expected) {
                std::string what = number - 1 == expected ? "level " + std::to_string(expected) + " is"
                                                          : "levels " + std::to_string(expected) + "-" +
                                                                std::to_string(number - 1) + " are";
                platform::Log::Error(_source + ": _levels: " + what +
                                     " missing; level numbers must run from 1 without gaps");
            }
            expected = number + 1;
        }
        levels = std::move(_levels);
        leftOut = std::move(_leftOut);
    }

private:
    std::string _source;
    std::map<int, std::size_t> _firstIndex;
    std::vector<std::string> _lines;
    std::vector<Level> _levels;
    std::vector<nlohmann::json> _leftOut;
    CheckScratch _scratch;
};

} // namespace

Levels::Levels(std::vector<Level> levels) : _levels(std::move(levels)) {}

std::shared_ptr<Levels> Levels::Default() {
    if (auto cached = platform::Assets::Find<Levels>(ASSET_NAME)) return cached;
    std::shared_ptr<Levels> levels;
    try {
        levels = Load(platform::Assets::PathOf(ASSET_NAME));
    } catch (const std::exception& e) {
        // Kept like a loaded catalogue, so every later lookup answers at once.
        platform::Log::Error(platform::Assets::PathOf(ASSET_NAME).string() + ": cannot be read (" + e.what() +
                             "); no level loaded");
        levels = std::make_shared<Levels>();
        levels->_unreadable = true;
    }
    platform::Assets::Put(ASSET_NAME, levels);
    return levels;
}

Level Levels::GetLevel(int level) const {
    for (const auto& stored : _levels)
        if (stored.level == level) return stored;
    return Level{};
}

void Levels::AddOrUpdateLevel(const PuzzleInfo& info, int level) {
    auto it = std::find_if(_levels.begin(), _levels.end(), [level](const Level& l) { return l.level == level; });
    if (it == _levels.end())
        _levels.push_back(Level{info, level});
    else
        *it = Level{info, level};
    Updated.Raise();
}

std::vector<PuzzleInfo> Levels::PuzzleInfos() const {
    std::vector<const Level*> ordered;
    ordered.reserve(_levels.size());
    for (const auto& level : _levels) ordered.push_back(&level);
    std::stable_sort(ordered.begin(), ordered.end(), [](const Level* a, const Level* b) { return a->level < b->level; });
    std::vector<PuzzleInfo> infos;
    infos.reserve(ordered.size());
    for (const auto* level : ordered) infos.push_back(level->info);
    return infos;
}

Levels Levels::FromJson(const nlohmann::json& json, const std::string& source) {
    Levels levels;
    if (CatalogueJson::NestedTooDeep(json)) {
        // Refused as the streamed reader refuses such a text, so a file reads
        // alike whichever way it is read.
        platform::Log::Error(source + ": malformed JSON: " + CatalogueJson::TooDeepError() + "; no level loaded");
        levels._unreadable = true;
        return levels;
    }
    auto list = json.is_object() ? json.find("_levels") : json.end();
    if (!json.is_object() || list == json.end() || !list->is_array()) {
        platform::Log::Error(source + ": _levels: missing or not a list; no level loaded");
        return levels;
    }
    CatalogueBuilder builder(source);
    CatalogueJson::Tree tree;
    std::size_t index = 0;
    for (const auto& entry : *list) {
        tree.Assign(entry);
        builder.Add(tree.Root(), index++);
    }
    builder.Finish(levels._levels, levels._leftOut);
    return levels;
}

std::shared_ptr<Levels> Levels::Load(const std::filesystem::path& file) {
    auto levels = std::make_shared<Levels>();
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        // A folder opens like a file here but has no size to read.
        platform::Log::Error(file.string() + ": is a folder, not a level catalogue; no level loaded");
        levels->_unreadable = true;
        return levels;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        platform::Log::Error(file.string() + ": cannot open asset \"" + ASSET_NAME + "\"");
        return levels;
    }
    std::string text;
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), size);
        text.resize(static_cast<std::size_t>(in.gcount()));
    }

    *levels = FromText(text, file.string());
    return levels;
}

Levels Levels::FromText(std::string_view text, const std::string& source, std::string* malformed) {
    Levels levels;
    CatalogueBuilder builder(source);
    std::string error;
    auto result = CatalogueJson::StreamCatalogue(text, builder, error);
    if (result == CatalogueJson::StreamResult::Malformed) {
        if (malformed)
            *malformed = error;
        else
            platform::Log::Error(source + ": malformed JSON: " + error + "; no level loaded");
        levels._unreadable = true;
    } else if (result == CatalogueJson::StreamResult::NotACatalogue) {
        platform::Log::Error(source + ": _levels: missing or not a list; no level loaded");
    } else if (result == CatalogueJson::StreamResult::RepeatedLevels) {
        levels = FromJson(nlohmann::json::parse(text), source);
    } else {
        builder.Finish(levels._levels, levels._leftOut);
    }
    return levels;
}

nlohmann::json Levels::ToJson() const {
    auto list = nlohmann::json::array();
    for (const auto& level : _levels) list.push_back(level);
    // After the stored levels, so a level stored since under the same number
    // still comes first when the file is read again.
    for (const auto& entry : _leftOut) list.push_back(entry);
    auto json = nlohmann::json::object();
    json["_levels"] = std::move(list);
    return json;
}

std::string Levels::ToText() const {
    // One level a line, without spaces: the shipped catalogue is downloaded by
    // the browser build, and a change to a level still shows as a change to
    // its own line.
    std::string out = "{\"_levels\":[";
    bool first = true;
    auto line = [&](const nlohmann::json& entry) {
        out += first ? "\n" : ",\n";
        first = false;
        out += entry.dump();
    };
    for (const auto& level : _levels) {
        // The members in the order a reader expects them, number first.
        auto equations = nlohmann::json::array();
        for (const auto& equation : level.info.equations)
            if (equation) equations.push_back(*equation);
        out += first ? "\n" : ",\n";
        first = false;
        out += "{\"level\":" + std::to_string(level.level) + ",\"info\":{\"gridSize\":" +
               nlohmann::json(level.info.gridSize).dump() + ",\"holders\":" + nlohmann::json(level.info.holders).dump() +
               ",\"equations\":" + equations.dump() + "}}";
    }
    for (const auto& entry : _leftOut) line(entry);
    out += first ? "]}\n" : "\n]}\n";
    return out;
}

bool Levels::WriteToFile(const std::filesystem::path& file, std::string* error) const {
    return platform::WriteFileAtomically(file, ToText(), error);
}

bool Levels::Save(std::string* error) const {
    auto file = platform::Assets::PathOf(ASSET_NAME);
    if (_unreadable) {
        // Saving now would replace every level of that file with what little was read.
        if (error) *error = file.string() + " could not be read when the catalogue was loaded; fix or move it first";
        return false;
    }
    return WriteToFile(file, error);
}

void to_json(nlohmann::json& j, const Levels& levels) { j = levels.ToJson(); }

void from_json(const nlohmann::json& j, Levels& levels) {
    levels = Levels::FromJson(j, platform::Assets::PathOf(Levels::ASSET_NAME).string());
}

} // namespace Game
