#include "puzzle/CatalogueJson.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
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

std::uint32_t Tree::Add(std::uint32_t parent, Kind kind, std::string_view key) {
    auto index = _count++;
    if (index == _nodes.size()) _nodes.emplace_back();
    auto& node = _nodes[index];
    node.kind = kind;
    node.key.assign(key.data(), key.size());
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

void Tree::AddDocument(std::uint32_t parent, const nlohmann::json& value, std::string_view key) {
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
    auto index = Add(parent, kind, key);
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
    bool Repeated() const { return _repeated; }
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
    bool string(json::string_t& value) { return String(value); }
    bool String(std::string_view value) {
        if (!Scalar(Kind::String)) return false;
        if (_building) _tree.At(_lastAdded).text.assign(value.data(), value.size());
        return Complete();
    }
    bool binary(json::binary_t&) { return Scalar(Kind::Null) && Complete(); }

    bool start_object(std::size_t) { return Open(Kind::Object); }
    bool start_array(std::size_t) { return Open(Kind::Array); }
    bool key(json::string_t& value) { return Key(value); }
    bool Key(std::string_view value) {
        if (_depth == 1) {
            _topKey.assign(value.data(), value.size());
            if (_topKey == "_levels" && _foundLevels) _repeated = true;
        }
        _key.assign(value.data(), value.size());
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
        if (_building) _lastAdded = _tree.Add(_open.empty() ? Tree::NONE : _open.back(), kind, _key);
        _key.clear();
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
            _open.push_back(_tree.Add(_open.empty() ? Tree::NONE : _open.back(), kind, _key));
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
    bool _repeated = false;
    bool _levelsNotList = false;
};

} // namespace

namespace {

// A strict JSON reader that hands the same events to the same receiver as the
// library's SAX parser, in the same order, for the same documents: it accepts
// exactly what that parser accepts (a UTF-8 byte order mark, no comments,
// UTF-8 checked, numbers kept as signed, unsigned or floating point the same
// way) and stops at the first fault. Only a fault's message is left to the
// library, which reads the text again for it. Going through the library for
// every character is most of the time a large catalogue takes.
// Bytes that end a plain run inside a string, and white space.
struct ByteClasses {
    bool special[256] = {};
    bool space[256] = {};
    constexpr ByteClasses() {
        for (int c = 0; c < 256; ++c) special[c] = c == '"' || c == '\\' || c < 0x20 || c >= 0x80;
        space[static_cast<unsigned char>(' ')] = space[static_cast<unsigned char>('\n')] = true;
        space[static_cast<unsigned char>('\r')] = space[static_cast<unsigned char>('\t')] = true;
    }
};
constexpr ByteClasses BYTES;

class Reader {
public:
    Reader(std::string_view text, CatalogueSax& sax) : _p(text.data()), _end(text.data() + text.size()), _sax(sax) {}

    bool Read() {
        if (_p != _end && static_cast<unsigned char>(*_p) == 0xEF) {
            if (_end - _p < 3 || static_cast<unsigned char>(_p[1]) != 0xBB || static_cast<unsigned char>(_p[2]) != 0xBF)
                return false;
            _p += 3;
        }
        std::vector<char> inObject;  // the open containers, innermost last: 1 an object
        for (;;) {
            // A value.
            SkipSpace();
            if (_p == _end) return false;
            switch (*_p) {
            case '{':
                ++_p;
                _sax.start_object(std::size_t(-1));
                SkipSpace();
                if (_p != _end && *_p == '}') {
                    ++_p;
                    _sax.end_object();
                    break;
                }
                if (!Key()) return false;
                if (!Nest(inObject, 1)) return false;
                continue;
            case '[':
                ++_p;
                _sax.start_array(std::size_t(-1));
                SkipSpace();
                if (_p != _end && *_p == ']') {
                    ++_p;
                    _sax.end_array();
                    break;
                }
                if (!Nest(inObject, 0)) return false;
                continue;
            case '"':
                ++_p;
                if (!String()) return false;
                _sax.String(_view);
                break;
            case 't':
                if (!Literal("true")) return false;
                _sax.boolean(true);
                break;
            case 'f':
                if (!Literal("false")) return false;
                _sax.boolean(false);
                break;
            case 'n':
                if (!Literal("null")) return false;
                _sax.null();
                break;
            default:
                if (!Number()) return false;
                break;
            }
            // After a value: close what it ends, then the next member or item.
            for (;;) {
                SkipSpace();
                if (inObject.empty()) return _p == _end;
                if (_p == _end) return false;
                char c = *_p++;
                if (c == ',') {
                    if (inObject.back()) {
                        SkipSpace();
                        if (!Key()) return false;
                    }
                    break;
                }
                if (c != (inObject.back() ? '}' : ']')) return false;
                inObject.back() ? _sax.end_object() : _sax.end_array();
                inObject.pop_back();
            }
        }
    }

private:
    void SkipSpace() {
        while (_p != _end && BYTES.space[static_cast<unsigned char>(*_p)]) {
            ++_p;
            // Indentation comes in runs of spaces: eight at a time.
            while (_end - _p >= 8) {
                std::uint64_t word;
                std::memcpy(&word, _p, 8);
                if (word != 0x2020202020202020ull) break;
                _p += 8;
            }
        }
    }

    // A member's name and its colon.
    bool Key() {
        if (_p == _end || *_p != '"') return false;
        ++_p;
        if (!String()) return false;
        _sax.Key(_view);
        SkipSpace();
        if (_p == _end || *_p != ':') return false;
        ++_p;
        return true;
    }

    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(_end - _p) < word.size() || std::string_view(_p, word.size()) != word) return false;
        _p += word.size();
        return true;
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool Hex4(unsigned& out) {
        if (_end - _p < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            int d = Hex(_p[i]);
            if (d < 0) return false;
            out = out << 4 | static_cast<unsigned>(d);
        }
        _p += 4;
        return true;
    }

    void Append(unsigned code) {
        if (code < 0x80) {
            _text += static_cast<char>(code);
        } else if (code < 0x800) {
            _text += static_cast<char>(0xC0 | code >> 6);
            _text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            _text += static_cast<char>(0xE0 | code >> 12);
            _text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            _text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            _text += static_cast<char>(0xF0 | code >> 18);
            _text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            _text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            _text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // The bytes of one well-formed UTF-8 sequence starting at _p (lead byte 0x80 or above).
    bool Utf8() {
        auto byte = [this](std::ptrdiff_t i) { return static_cast<unsigned char>(_p[i]); };
        unsigned char lead = byte(0);
        int more = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) more = 1;
        else if (lead == 0xE0) more = 2, lo = 0xA0;
        else if (lead >= 0xE1 && lead <= 0xEC) more = 2;
        else if (lead == 0xED) more = 2, hi = 0x9F;
        else if (lead >= 0xEE && lead <= 0xEF) more = 2;
        else if (lead == 0xF0) more = 3, lo = 0x90;
        else if (lead >= 0xF1 && lead <= 0xF3) more = 3;
        else if (lead == 0xF4) more = 3, hi = 0x8F;
        else return false;
        if (_end - _p <= more) return false;
        if (byte(1) < lo || byte(1) > hi) return false;
        for (int i = 2; i <= more; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
        _text.append(_p, static_cast<std::size_t>(more + 1));
        _p += more + 1;
        return true;
    }

    // The rest of a string after its opening quote, into _view: the text
    // itself when the string is plain, else _text.
    bool String() {
        const char* start = _p;
        while (_p != _end && !BYTES.special[static_cast<unsigned char>(*_p)]) ++_p;
        if (_p != _end && *_p == '"') {
            _view = std::string_view(start, static_cast<std::size_t>(_p - start));
            ++_p;
            return true;
        }
        _text.assign(start, static_cast<std::size_t>(_p - start));
        for (;;) {
            const char* run = _p;
            while (_p != _end && !BYTES.special[static_cast<unsigned char>(*_p)]) ++_p;
            _text.append(run, static_cast<std::size_t>(_p - run));
            if (_p == _end) return false;
            auto c = static_cast<unsigned char>(*_p);
            if (c == '"') {
                ++_p;
                _view = _text;
                return true;
            }
            if (c < 0x20) return false;
            if (c >= 0x80) {
                if (!Utf8()) return false;
                continue;
            }
            // An escape.
            if (++_p == _end) return false;
            switch (*_p++) {
            case '"': _text += '"'; break;
            case '\\': _text += '\\'; break;
            case '/': _text += '/'; break;
            case 'b': _text += '\b'; break;
            case 'f': _text += '\f'; break;
            case 'n': _text += '\n'; break;
            case 'r': _text += '\r'; break;
            case 't': _text += '\t'; break;
            case 'u': {
                unsigned code = 0;
                if (!Hex4(code)) return false;
                if (code >= 0xDC00 && code <= 0xDFFF) return false;
                if (code >= 0xD800 && code <= 0xDBFF) {
                    unsigned low = 0;
                    if (_end - _p < 2 || _p[0] != '\\' || _p[1] != 'u') return false;
                    _p += 2;
                    if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                Append(code);
                break;
            }
            default: return false;
            }
        }
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? : a whole number that fits
    // 64 bits is signed when negative and unsigned otherwise; anything else is
    // a double, refused when it is not finite.
    bool Number() {
        const char* start = _p;
        bool negative = *_p == '-';
        if (negative) ++_p;
        if (_p == _end || !Digit(*_p)) return false;
        std::uint64_t magnitude = 0;
        bool overflow = false;
        if (*_p == '0') {
            ++_p;
        } else {
            while (_p != _end && Digit(*_p)) {
                auto d = static_cast<std::uint64_t>(*_p++ - '0');
                if (magnitude > (std::numeric_limits<std::uint64_t>::max() - d) / 10) overflow = true;
                magnitude = magnitude * 10 + d;
            }
        }
        bool whole = true;
        if (_p != _end && *_p == '.') {
            ++_p;
            if (_p == _end || !Digit(*_p)) return false;
            while (_p != _end && Digit(*_p)) ++_p;
            whole = false;
        }
        if (_p != _end && (*_p == 'e' || *_p == 'E')) {
            ++_p;
            if (_p != _end && (*_p == '+' || *_p == '-')) ++_p;
            if (_p == _end || !Digit(*_p)) return false;
            while (_p != _end && Digit(*_p)) ++_p;
            whole = false;
        }
        if (whole && !overflow) {
            if (!negative) {
                _sax.number_unsigned(magnitude);
                return true;
            }
            if (magnitude <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1) {
                _sax.number_integer(magnitude == 0 ? 0 : -static_cast<std::int64_t>(magnitude - 1) - 1);
                return true;
            }
        }
        _number.assign(start, _p);
        double value = std::strtod(_number.c_str(), nullptr);
        if (!std::isfinite(value)) return false;
        _sax.number_float(value, _number);
        return true;
    }

    // The tree is walked recursively later on, so nesting far beyond any level's
    // few containers is refused here rather than left to overflow the stack.
    bool Nest(std::vector<char>& open, char isObject) {
        if (open.size() >= MAX_NESTING) {
            _tooDeep = true;
            return false;
        }
        open.push_back(isObject);
        return true;
    }

public:
    static constexpr std::size_t MAX_NESTING = 256;
    bool TooDeep() const { return _tooDeep; }

private:
    bool _tooDeep = false;
    const char* _p;
    const char* _end;
    CatalogueSax& _sax;
    std::string _text;
    std::string_view _view;
    std::string _number;
};

} // namespace

StreamResult StreamCatalogue(std::string_view text, const std::function<void(Value, std::size_t)>& onEntry,
                             std::string& error) {
    CatalogueSax sax(onEntry);
    Reader reader(text, sax);
    if (!reader.Read()) {
        // The library's message, with the fault's line and column.
        std::function<void(Value, std::size_t)> ignore = [](Value, std::size_t) {};
        CatalogueSax again(ignore);
        nlohmann::json::sax_parse(text.begin(), text.end(), &again);
        if (!again.Error().empty()) error = again.Error();
        else if (reader.TooDeep()) error = "containers nested more than " + std::to_string(Reader::MAX_NESTING) + " deep";
        else error = "not valid JSON";
        return StreamResult::Malformed;
    }
    if (sax.Repeated()) return StreamResult::RepeatedLevels;
    if (!sax.FoundLevels() || sax.LevelsNotList()) return StreamResult::NotACatalogue;
    return StreamResult::Read;
}

} // namespace Game::CatalogueJson
