#include "puzzle/CatalogueJson.h"

#include <limits>

namespace Game::CatalogueJson {

using Kind = Tree::Kind;

bool Value::IsObject() const { return _tree->At(_index).kind == Kind::Object; }
bool Value::IsArray() const { return _tree->At(_index).kind == Kind::Array; }
bool Value::IsString() const { return _tree->At(_index).kind == Kind::String; }
bool Value::IsBoolean() const { return _tree->At(_index).kind == Kind::Boolean; }
bool Value::Boolean() const { return _tree->At(_index).boolean; }
const std::string& Value::Text() const { return _tree->At(_index).text; }
std::size_t Value::Size() const { return _tree->At(_index).size; }

bool Value::GetInt(int& out) const {
    const auto& node = _tree->At(_index);
    if (node.kind == Kind::Unsigned) {
        if (node.unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(node.unsignedValue);
        return true;
    }
    if (node.kind == Kind::Integer) {
        if (node.integer < std::numeric_limits<int>::min() || node.integer > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(node.integer);
        return true;
    }
    return false;
}

std::optional<Value> Value::Find(std::string_view key) const {
    if (!IsObject()) return std::nullopt;
    std::optional<Value> found;
    for (auto child = _tree->At(_index).first; child != Tree::NONE; child = _tree->At(child).next)
        if (_tree->At(child).key == key) found = Value(_tree, child);
    return found;
}

Value::Iterator& Value::Iterator::operator++() {
    _index = _tree->At(_index).next;
    return *this;
}

Value::Iterator Value::begin() const { return Iterator(_tree, _tree->At(_index).first); }
Value::Iterator Value::end() const { return Iterator(_tree, Tree::NONE); }

nlohmann::json Value::ToDocument() const {
    const auto& node = _tree->At(_index);
    switch (node.kind) {
    case Kind::Null: return nullptr;
    case Kind::Boolean: return node.boolean;
    case Kind::Integer: return node.integer;
    case Kind::Unsigned: return node.unsignedValue;
    case Kind::Float: return node.real;
    case Kind::String: return node.text;
    case Kind::Array: {
        auto array = nlohmann::json::array();
        for (auto child : *this) array.push_back(child.ToDocument());
        return array;
    }
    case Kind::Object: {
        auto object = nlohmann::json::object();
        for (auto child : *this) object[_tree->At(child._index).key] = child.ToDocument();
        return object;
    }
    }
    return nullptr;
}

std::uint32_t Tree::Add(std::uint32_t parent, Kind kind, std::string key) {
    auto index = _count++;
    if (index == _nodes.size()) _nodes.emplace_back();
    auto& node = _nodes[index];
    node.kind = kind;
    node.key = std::move(key);
    node.text.clear();
    node.first = node.last = node.next = NONE;
    node.size = 0;
    if (parent != NONE) {
        auto& owner = _nodes[parent];
        if (owner.last == NONE)
            owner.first = index;
        else
            _nodes[owner.last].next = index;
        owner.last = index;
        ++owner.size;
    }
    return index;
}

void Tree::Assign(const nlohmann::json& document) {
    Clear();
    AddDocument(NONE, document, {});
}

void Tree::AddDocument(std::uint32_t parent, const nlohmann::json& value, std::string key) {
    Kind kind = Kind::Null;
    switch (value.type()) {
    case nlohmann::json::value_t::boolean: kind = Kind::Boolean; break;
    case nlohmann::json::value_t::number_integer: kind = Kind::Integer; break;
    case nlohmann::json::value_t::number_unsigned: kind = Kind::Unsigned; break;
    case nlohmann::json::value_t::number_float: kind = Kind::Float; break;
    case nlohmann::json::value_t::string: kind = Kind::String; break;
    case nlohmann::json::value_t::array: kind = Kind::Array; break;
    case nlohmann::json::value_t::object: kind = Kind::Object; break;
    default: break;
    }
    auto index = Add(parent, kind, std::move(key));
    switch (kind) {
    case Kind::Boolean: _nodes[index].boolean = value.get<bool>(); break;
    case Kind::Integer: _nodes[index].integer = value.get<std::int64_t>(); break;
    case Kind::Unsigned: _nodes[index].unsignedValue = value.get<std::uint64_t>(); break;
    case Kind::Float: _nodes[index].real = value.get<double>(); break;
    case Kind::String: _nodes[index].text = value.get<std::string>(); break;
    case Kind::Array:
        for (const auto& item : value) AddDocument(index, item, {});
        break;
    case Kind::Object:
        for (auto it = value.begin(); it != value.end(); ++it) AddDocument(index, it.value(), it.key());
        break;
    case Kind::Null: break;
    }
}

namespace {

// Receives the parser's events. Outside the "_levels" list it only keeps
// track of depth; inside, it builds one entry at a time into a reused tree.
class CatalogueSax {
public:
    using json = nlohmann::json;

    explicit CatalogueSax(const std::function<void(Value, std::size_t)>& onEntry) : _onEntry(onEntry) {}

    bool FoundLevels() const { return _foundLevels; }
    bool LevelsNotList() const { return _levelsNotList; }
    const std::string& Error() const { return _error; }

    bool null() { return Scalar(Kind::Null); }
    bool boolean(bool value) {
        if (!Scalar(Kind::Boolean)) return false;
        if (_building) _tree.At(_lastAdded).boolean = value;
        return Complete();
    }
    bool number_integer(json::number_integer_t value) {
        if (!Scalar(Kind::Integer)) return false;
        if (_building) _tree.At(_lastAdded).integer = value;
        return Complete();
    }
    bool number_unsigned(json::number_unsigned_t value) {
        if (!Scalar(Kind::Unsigned)) return false;
        if (_building) _tree.At(_lastAdded).unsignedValue = value;
        return Complete();
    }
    bool number_float(json::number_float_t value, const json::string_t&) {
        if (!Scalar(Kind::Float)) return false;
        if (_building) _tree.At(_lastAdded).real = value;
        return Complete();
    }
    bool string(json::string_t& value) {
        if (!Scalar(Kind::String)) return false;
        if (_building) _tree.At(_lastAdded).text = std::move(value);
        return Complete();
    }
    bool binary(json::binary_t&) { return Scalar(Kind::Null) && Complete(); }

    bool start_object(std::size_t) { return Open(Kind::Object); }
    bool start_array(std::size_t) { return Open(Kind::Array); }
    bool key(json::string_t& value) {
        if (_depth == 1) _topKey = value;
        _key = std::move(value);
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        _error = e.what();
        return false;
    }

private:
    // The catalogue's own list sits at depth 2: root object, then "_levels".
    bool AtLevelsList() const { return _inLevels && _depth == 2; }

    bool Scalar(Kind kind) {
        if (_depth == 0) return true;  // not an object: no "_levels"
        if (_depth == 1 && _topKey == "_levels" && !_foundLevels) {
            _foundLevels = true;  // present but not a list
            _levelsNotList = true;
        }
        if (AtLevelsList()) {
            _tree.Clear();
            _building = true;
            _entryDepth = _depth;
        }
        if (_building) _lastAdded = _tree.Add(_open.empty() ? Tree::NONE : _open.back(), kind, TakeKey());
        return true;
    }

    // After a scalar: an entry that was only this scalar is complete.
    bool Complete() {
        if (_building && _depth == _entryDepth && _open.empty()) Emit();
        return true;
    }

    bool Open(Kind kind) {
        if (_depth == 1 && _topKey == "_levels" && !_foundLevels) {
            _foundLevels = true;
            if (kind == Kind::Array) {
                _inLevels = true;
                ++_depth;
                return true;
            }
            _levelsNotList = true;
        }
        if (AtLevelsList() && !_building) {
            _tree.Clear();
            _building = true;
            _entryDepth = _depth;
        }
        if (_building)
            _open.push_back(_tree.Add(_open.empty() ? Tree::NONE : _open.back(), kind, TakeKey()));
        else
            _key.clear();
        ++_depth;
        return true;
    }

    bool Close() {
        --_depth;
        if (_building) {
            _open.pop_back();
            if (_open.empty()) Emit();
        } else if (_inLevels && _depth == 1) {
            _inLevels = false;
        }
        return true;
    }

    void Emit() {
        _building = false;
        _onEntry(_tree.Root(), _entryIndex++);
    }

    std::string TakeKey() {
        std::string key = std::move(_key);
        _key.clear();
        return key;
    }

    const std::function<void(Value, std::size_t)>& _onEntry;
    Tree _tree;
    std::vector<std::uint32_t> _open;
    std::uint32_t _lastAdded = Tree::NONE;
    std::string _key;
    std::string _topKey;
    std::string _error;
    int _depth = 0;
    int _entryDepth = 0;
    std::size_t _entryIndex = 0;
    bool _inLevels = false;
    bool _building = false;
    bool _foundLevels = false;
    bool _levelsNotList = false;
};

} // namespace

namespace {

// The text without white space outside strings. The parser reads character by
// character, and an indented catalogue is mostly indentation.
std::string Squeeze(std::string_view text) {
    std::string out;
    out.resize(text.size());
    char* write = out.data();
    const char* read = text.data();
    const char* end = read + text.size();
    while (read != end) {
        char c = *read++;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        *write++ = c;
        if (c != '"') continue;
        while (read != end) {
            c = *read++;
            *write++ = c;
            if (c == '\\' && read != end)
                *write++ = *read++;
            else if (c == '"')
                break;
        }
    }
    out.resize(static_cast<std::size_t>(write - out.data()));
    return out;
}

} // namespace

StreamResult StreamCatalogue(std::string_view text, const std::function<void(Value, std::size_t)>& onEntry,
                             std::string& error) {
    CatalogueSax sax(onEntry);
    auto squeezed = Squeeze(text);
    bool ok = nlohmann::json::sax_parse(squeezed.begin(), squeezed.end(), &sax);
    if (!ok) {
        // Read the text as written for an error message with its real position.
        std::function<void(Value, std::size_t)> ignore = [](Value, std::size_t) {};
        CatalogueSax again(ignore);
        nlohmann::json::sax_parse(text.begin(), text.end(), &again);
        error = !again.Error().empty() ? again.Error() : !sax.Error().empty() ? sax.Error() : "not valid JSON";
        return StreamResult::Malformed;
    }
    if (!sax.FoundLevels() || sax.LevelsNotList()) return StreamResult::NotACatalogue;
    return StreamResult::Read;
}

} // namespace Game::CatalogueJson
