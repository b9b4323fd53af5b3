#include "puzzle/CatalogueJson.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>

namespace Game::CatalogueJson {

using Kind = Tree::Kind;

bool Value::IsObject() const { return _tree->At(_index).kind == Kind::Object; }
bool Value::IsArray() const { return _tree->At(_index).kind == Kind::Array; }
bool Value::IsString() const { return _tree->At(_index).kind == Kind::String; }
bool Value::IsBoolean() const { return _tree->At(_index).kind == Kind::Boolean; }
bool Value::Boolean() const { return _tree->At(_index).boolean; }
const std::string& Value::Text() const { return _tree->At(_index).text; }
std::size_t Value::Size() const { return _tree->At(_index).size; }

// Leaves out untouched when it returns false. A number written with a fraction or exponent has
// kind Float, so 3.0 is refused although it is whole.
bool Value::GetInt(int& out) const {
    const auto& node = _tree->At(_index);
    if (node.kind == Kind::Unsigned) {
        // Compared at 64 bits before the cast: 2147483648 is refused here instead of wrapping to a
        // negative int.
        if (node.unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(node.unsignedValue);
        return true;
    }
    if (node.kind == Kind::Integer) {
        // The Reader makes this kind for negative numbers, but a tree filled from a document can
        // hold positive signed ones, so both ends are tested.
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

// The last child's next is NONE, which is what end() holds, so the walk stops there. A scalar or
// empty container has first set to NONE and gives an empty range.
Value::Iterator& Value::Iterator::operator++() {
    _index = _tree->At(_index).next;
    return *this;
}

Value::Iterator Value::begin() const { return Iterator(_tree, _tree->At(_index).first); }
Value::Iterator Value::end() const { return Iterator(_tree, Tree::NONE); }

// Copies the subtree by recursion, one call per nesting level, which is why the depth of a tree
// has to be bounded when it is filled.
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

// Takes the next slot, growing _nodes only when every slot is in use; with 10 nodes stored and
// _count at 3, slot 3 is overwritten and its strings keep their storage. The links, text and size
// must therefore be reset here. The boolean and number fields are not, so they mean something only
// under the kind that set them.
std::uint32_t Tree::Add(std::uint32_t parent, Kind kind, std::string_view key) {
    auto index = _count++;
    if (index == _nodes.size()) _nodes.emplace_back();
    auto& node = _nodes[index];
    node.kind = kind;
    node.key.assign(key.data(), key.size());
    node.text.clear();
    node.first = node.last = node.next = NONE;
    node.size = 0;
    // Appending through last avoids walking the siblings. After children a, b and c the parent has
    // first = a, last = c and size = 3, with a.next = b and b.next = c, so children keep the order
    // in which they were added.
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

// AddDocument recurses and has no depth limit of its own; NestedTooDeep can test a document of
// unknown depth beforehand.
void Tree::Assign(const nlohmann::json& document) {
    Clear();
    AddDocument(NONE, document, {});
}

void Tree::AddDocument(std::uint32_t parent, const nlohmann::json& value, std::string_view key) {
    // The library's binary and discarded values have no kind of their own here and stay Null.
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
    // The node is added before its children, which need its index as their parent. Later steps
    // look it up by index again, because adding children can grow _nodes.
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
        // The library's default object type sorts its keys, so these children come in key order,
        // not in the order of a text.
        for (auto it = value.begin(); it != value.end(); ++it) AddDocument(index, it.value(), it.key());
        break;
    case Kind::Null: break;
    }
}

namespace {

// Bytes that end a plain run inside a string, and white space.
struct ByteClasses {
    bool special[256] = {};
    bool space[256] = {};
    constexpr ByteClasses() {
        // A quote ends the string and a backslash starts an escape; control bytes below 0x20 are
        // refused, and bytes from 0x80 need the UTF-8 check. 0x7F stays plain, since JSON allows
        // it unescaped.
        for (int c = 0; c < 256; ++c) special[c] = c == '"' || c == '\\' || c < 0x20 || c >= 0x80;
        space[static_cast<unsigned char>(' ')] = space[static_cast<unsigned char>('\n')] = true;
        space[static_cast<unsigned char>('\r')] = space[static_cast<unsigned char>('\t')] = true;
    }
};
constexpr ByteClasses BYTES;

// Where char is signed, a byte such as 0xC3 is -61; the cast makes it 195, a valid index into the
// table.
bool Special(char c) { return BYTES.special[static_cast<unsigned char>(c)]; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

// Receives the library's parser's events only to keep a fault's message.
struct ErrorSax {
    using json = nlohmann::json;
    std::string error;

    // Returning true tells the parser to go on, so it runs until the first fault.
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(json::number_integer_t) { return true; }
    bool number_unsigned(json::number_unsigned_t) { return true; }
    bool number_float(json::number_float_t, const json::string_t&) { return true; }
    bool string(json::string_t&) { return true; }
    bool binary(json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool start_array(std::size_t) { return true; }
    bool key(json::string_t&) { return true; }
    bool end_object() { return true; }
    bool end_array() { return true; }
    // The message is copied because the exception belongs to the parser; false ends the parse.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = e.what();
        return false;
    }
};

// A strict JSON reader that accepts exactly what the library's parser
// accepts (a UTF-8 byte order mark, no comments, UTF-8 checked, numbers kept
// as signed, unsigned or floating point the same way) and stops at the first
// fault. Unlike the library it refuses a NUL byte, which the library takes for
// the end of the text, so "{...}\0junk" is not read as "{...}"; and it refuses
// nesting deeper than MAX_NESTING, since the tree is walked recursively later.
// Only a fault's message is left to the library, which reads the text again
// for it. Outside the "_levels" list values are only checked; each
// element of the list is read straight into a level when it has the plain
// shape the game writes, or else into the reused tree.
class Reader {
public:
    Reader(std::string_view text, EntrySink& sink) : _p(text.data()), _end(text.data() + text.size()), _sink(sink) {}

    // Whether the text is JSON; what it held is told by the flags below.
    bool Read() {
        // The mark is EF BB BF. A first byte of EF can begin nothing else in JSON, so an
        // incomplete mark is a fault.
        if (_p != _end && static_cast<unsigned char>(*_p) == 0xEF) {
            if (_end - _p < 3 || static_cast<unsigned char>(_p[1]) != 0xBB || static_cast<unsigned char>(_p[2]) != 0xBF)
                return false;
            _p += 3;
        }
        SkipSpace();
        if (_p == _end || *_p != '{') {
            // Not an object, so no "_levels": only checked.
            if (!ReadValue(nullptr, 0)) return false;
            SkipSpace();
            return _p == _end;
        }
        ++_p;
        SkipSpace();
        if (_p != _end && *_p == '}') {
            ++_p;
        } else {
            for (;;) {
                if (!Key()) return false;
                // Compared at once, because _view may point into _text, which the next string with
                // an escape overwrites. Escapes are already decoded, so a name written with them
                // still matches.
                bool levels = _view == "_levels";
                SkipSpace();
                // A second "_levels" sets the flag and then falls to the plain check below, so the
                // sink gets elements from the first list alone.
                if (levels && _foundLevels) _repeated = true;
                if (levels && !_foundLevels) {
                    _foundLevels = true;
                    if (_p != _end && *_p == '[') {
                        ++_p;
                        if (!ReadLevels()) return false;
                    } else {
                        _levelsNotList = true;
                        // Depth 1 stands for the root object, which is open but not on the _open
                        // stack.
                        if (!ReadValue(nullptr, 1)) return false;
                    }
                } else if (!ReadValue(nullptr, 1)) {
                    return false;
                }
                if (!NextMember('}')) return false;
                if (_closed) break;
            }
        }
        // Only white space may follow the root value; any other byte, a NUL included, makes the
        // text malformed.
        SkipSpace();
        return _p == _end;
    }

    // TooDeep explains a Read that returned false. The other flags describe the whole text only
    // once Read has returned true.
    bool TooDeep() const { return _tooDeep; }
    bool FoundLevels() const { return _foundLevels; }
    bool Repeated() const { return _repeated; }
    bool LevelsNotList() const { return _levelsNotList; }

private:
    // An open container: its tree node, or NONE when values are only checked, and whether '}' or
    // ']' must close it.
    struct Open {
        std::uint32_t node;
        bool object;
    };

    [[gnu::always_inline]] void SkipSpace() {
        if (_p != _end && BYTES.space[static_cast<unsigned char>(*_p)]) SkipSpaceRun();
    }

    // Most values follow their colon or comma directly; only runs of space come here.
    [[gnu::noinline]] void SkipSpaceRun() {
        while (_p != _end && BYTES.space[static_cast<unsigned char>(*_p)]) {
            ++_p;
            // Indentation comes in runs of spaces: eight at a time.
            while (_end - _p >= 8) {
                // Copied with memcpy because _p may not be aligned for a 64-bit read. The constant
                // is eight spaces and is the same in either byte order. After a newline and 20
                // spaces, two words take 16 and the outer loop takes the last 4 singly.
                std::uint64_t word;
                std::memcpy(&word, _p, 8);
                if (word != 0x2020202020202020ull) break;
                _p += 8;
            }
        }
    }

    // After a member or item: a comma (then space) or `close`, which sets _closed.
    bool NextMember(char close) {
        SkipSpace();
        if (_p == _end) return false;
        char c = *_p++;
        // Nested values set _closed as well, so callers must look at it right after this call. A
        // trailing comma is not caught here: in "[1,]" the caller next tries to read ']' as a
        // value, and in an object it misses the opening quote.
        _closed = c == close;
        if (_closed) return true;
        if (c != ',') return false;
        SkipSpace();
        return true;
    }

    // The elements of "_levels", after its opening bracket. The list is the
    // second container open, inside the root object.
    bool ReadLevels() {
        SkipSpace();
        if (_p != _end && *_p == ']') {
            ++_p;
            return true;
        }
        // The index counts elements as they stand in the list, kept or refused, so it matches the
        // position in the file.
        for (std::size_t index = 0;; ++index) {
            const char* start = _p;
            if (_p != _end && *_p == '{' && PlainEntry() && _sink.Plain(_level, index)) {
                // Read straight into a level.
            } else {
                // The plain attempt may have stopped anywhere, or the sink may have refused a
                // complete level, so reading restarts at the element's first byte.
                _p = start;
                if (!ReadValue(&_tree, 2)) return false;
                // The value views _tree, which the next element read this way overwrites; the sink
                // must copy what it wants to keep.
                _sink.Entry(_tree.Root(), index);
            }
            if (!NextMember(']')) return false;
            if (_closed) return true;
        }
    }

    // One value, into the tree as its root when one is given; `depth` is the
    // number of containers already open around it.
    bool ReadValue(Tree* tree, std::size_t depth) {
        // Works without recursion: _open holds the containers begun inside this value, and the
        // outer loop reads one value per turn. Returns true once the value is complete, with _p
        // just after it.
        if (tree) tree->Clear();
        _open.clear();
        _key.clear();
        for (;;) {
            SkipSpace();
            if (_p == _end) return false;
            std::uint32_t node = Tree::NONE;
            // Adds the value under the innermost open container and uses up the pending name, so
            // list items that follow get an empty one. Without a tree, node stays NONE.
            auto add = [&](Kind kind) {
                if (!tree) return;
                node = tree->Add(_open.empty() ? Tree::NONE : _open.back().node, kind, _key);
                _key.clear();
            };
            bool opened = false;
            switch (*_p) {
            case '{':
            case '[': {
                bool object = *_p == '{';
                ++_p;
                // Added before the test for an empty container, so {} and [] get nodes too.
                add(object ? Kind::Object : Kind::Array);
                SkipSpace();
                if (_p != _end && *_p == (object ? '}' : ']')) {
                    ++_p;
                    break;
                }
                // Empty containers have already left the switch and do not count, the same rule as
                // in NestedTooDeep. The containers around this value are in depth and those inside
                // it in _open; if together they already number MAX_NESTING, one more is refused.
                if (depth + _open.size() >= MAX_NESTING) {
                    _tooDeep = true;
                    return false;
                }
                _open.push_back({node, object});
                // An object's first name must be read here, since the next turn of the loop
                // expects to stand at a value.
                if (object && !Member(tree)) return false;
                opened = true;
                break;
            }
            case '"':
                ++_p;
                if (!String()) return false;
                // The name in _key and the string in _view are separate, so adding the node leaves
                // the text intact for the next line.
                add(Kind::String);
                if (tree) tree->At(node).text.assign(_view.data(), _view.size());
                break;
            case 't':
            case 'f': {
                bool value = *_p == 't';
                if (!Literal(value ? "true" : "false")) return false;
                add(Kind::Boolean);
                if (tree) tree->At(node).boolean = value;
                break;
            }
            case 'n':
                if (!Literal("null")) return false;
                add(Kind::Null);
                break;
            // Any other byte is tried as a number; Number refuses all but a minus sign or a digit.
            default: {
                Kind kind = Kind::Null;
                if (!Number(kind)) return false;
                add(kind);
                if (tree) {
                    auto& n = tree->At(node);
                    // All three are copied, but only the one matching the kind belongs to this
                    // number; the others are left from earlier numbers.
                    n.unsignedValue = _unsigned;
                    n.integer = _integer;
                    n.real = _real;
                }
                break;
            }
            }
            // A container that was just opened has its first child next, so the closing steps are
            // skipped.
            if (opened) continue;
            // After a value: close what it ends, then the next member or item.
            for (;;) {
                // One value can end several containers. In [[1]] the first turn after 1 closes the
                // inner list, the second closes the outer, and the third finds _open empty and
                // returns.
                if (_open.empty()) return true;
                bool object = _open.back().object;
                if (!NextMember(object ? '}' : ']')) return false;
                if (!_closed) {
                    if (object && !Member(tree)) return false;
                    break;
                }
                _open.pop_back();
            }
        }
    }

    // A member's name and its colon; the name is kept for the tree's next node.
    bool Member(Tree* tree) {
        SkipSpace();
        if (!Key()) return false;
        // Copied out of _view, because a string value after the colon replaces _view and perhaps
        // _text before the node is added.
        if (tree) _key.assign(_view.data(), _view.size());
        return true;
    }

    // A member's name (into _view) and its colon.
    bool Key() {
        if (_p == _end || *_p != '"') return false;
        ++_p;
        if (!String()) return false;
        SkipSpace();
        if (_p == _end || *_p != ':') return false;
        ++_p;
        return true;
    }

    // Matches the word's bytes and does not look past them: in "truex" it takes "true", and the
    // leftover x then fails as a separator.
    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(_end - _p) < word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (_p[i] != word[i]) return false;
        _p += word.size();
        return true;
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Four hex digits, most significant first: "00e9" gives 0xE9. _p moves only when all four are
    // valid.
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

    // Encodes a code point as one to four UTF-8 bytes, six bits in each byte after the lead.
    // 0x20AC takes the third branch: 0x2 goes in the lead byte, then 0x02 and 0x2C, giving E2 82
    // AC.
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
        // The range of the second byte, narrowed after some leads: E0 and F0 raise the low end to
        // refuse overlong forms, ED lowers the high end to refuse surrogates, and F4 lowers it to
        // stop at 0x10FFFF. C0, C1 and F5 upwards match no branch.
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
        // The sequence takes more + 1 bytes, so a text that ends inside it is refused before the
        // later bytes are read.
        if (_end - _p <= more) return false;
        if (byte(1) < lo || byte(1) > hi) return false;
        for (int i = 2; i <= more; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
        // Appends to _text, so this is called only from the slow part of String, where _text holds
        // the string so far.
        _text.append(_p, static_cast<std::size_t>(more + 1));
        _p += more + 1;
        return true;
    }

    // The rest of a string after its opening quote, into _view: the text
    // itself when the string is plain, else _text.
    bool String() {
        const char* start = _p;
        while (_p != _end && !Special(*_p)) ++_p;
        if (_p != _end && *_p == '"') {
            // Points into the source text without copying, which covers strings free of escapes
            // and non-ASCII bytes.
            _view = std::string_view(start, static_cast<std::size_t>(_p - start));
            ++_p;
            return true;
        }
        // A special byte was met: the part already scanned moves to _text, and the loop adds plain
        // runs, checked UTF-8 and decoded escapes to it. Here _view ends up pointing at _text and
        // lasts until a later string reuses it.
        _text.assign(start, static_cast<std::size_t>(_p - start));
        for (;;) {
            const char* run = _p;
            while (_p != _end && !Special(*_p)) ++_p;
            _text.append(run, static_cast<std::size_t>(_p - run));
            if (_p == _end) return false;
            auto c = static_cast<unsigned char>(*_p);
            if (c == '"') {
                ++_p;
                _view = _text;
                return true;
            }
            // A raw control byte, such as a newline, must be written as an escape inside a string.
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
                // The second half of a surrogate pair cannot stand alone or come first.
                if (code >= 0xDC00 && code <= 0xDFFF) return false;
                if (code >= 0xD800 && code <= 0xDBFF) {
                    unsigned low = 0;
                    if (_end - _p < 2 || _p[0] != '\\' || _p[1] != 'u') return false;
                    _p += 2;
                    if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                    // Each half carries ten bits above 0x10000. For D83D and DE00 this is 0x10000
                    // + (0x3D << 10) + 0x200 = 0x1F600.
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                Append(code);
                break;
            }
            default: return false;
            }
        }
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? : a whole number that fits
    // 64 bits is signed when negative and unsigned otherwise; anything else is
    // a double, refused when it is not finite.
    bool Number(Kind& kind) {
        const char* start = _p;
        bool negative = *_p == '-';
        if (negative) ++_p;
        if (_p == _end || !Digit(*_p)) return false;
        std::uint64_t magnitude = 0;
        bool overflow = false;
        // Nothing but a fraction or exponent may follow a leading zero. In "01" the number ends
        // after the 0, and the 1 is refused as a separator.
        if (*_p == '0') {
            ++_p;
        } else {
            while (_p != _end && Digit(*_p)) {
                auto d = static_cast<std::uint64_t>(*_p++ - '0');
                // Tested before multiplying, as the product would wrap. At 1844674407370955161 a
                // further 5 gives exactly the 64-bit maximum and passes, while a further 6 sets
                // overflow. The loop still runs on to take the remaining digits.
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
                kind = Kind::Unsigned;
                _unsigned = magnitude;
                return true;
            }
            // The negative range reaches one further than the positive, so -9223372036854775808
            // stays an integer and anything below it becomes a double.
            if (magnitude <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1) {
                kind = Kind::Integer;
                // Negating magnitude - 1 and then subtracting 1 keeps 2^63 from being cast to a
                // signed type that cannot hold it; 5 becomes -4 - 1 = -5. Zero is handled apart,
                // because magnitude - 1 would wrap for "-0".
                _integer = magnitude == 0 ? 0 : -static_cast<std::int64_t>(magnitude - 1) - 1;
                return true;
            }
        }
        // strtod needs a terminated string, which the view does not promise, so the digits are
        // copied into a reused buffer.
        _number.assign(start, _p);
        _real = std::strtod(_number.c_str(), nullptr);
        // A number too large for a double, such as 1e999, comes back as infinity.
        if (!std::isfinite(_real)) return false;
        kind = Kind::Float;
        return true;
    }

    // The plain shape, read straight into _level. False as soon as anything
    // differs from it (the caller then reads the element again from its start),
    // so nothing here judges what is wrong: that is left to the tree reading.

    // The members of an object: `member()` is called after each name's
    // opening quote, takes the name it knows, and reads the colon and value.
    template <class OnMember>
    bool PlainObject(OnMember&& member) {
        // An empty object succeeds here; callers that need members find out from their own record
        // of those seen. The callback must leave _p just after the value it read.
        if (_p == _end || *_p != '{') return false;
        ++_p;
        SkipSpace();
        if (_p != _end && *_p == '}') {
            ++_p;
            return true;
        }
        for (;;) {
            if (_p == _end || *_p != '"') return false;
            ++_p;
            if (!member()) return false;
            if (!NextMember('}')) return false;
            if (_closed) return true;
        }
    }

    template <class OnItem>
    bool PlainArray(OnItem&& item) {
        // The callback reads one item from its first byte and must leave _p just after it. An
        // empty list succeeds without calling it.
        if (_p == _end || *_p != '[') return false;
        ++_p;
        SkipSpace();
        if (_p != _end && *_p == ']') {
            ++_p;
            return true;
        }
        for (;;) {
            if (!item()) return false;
            if (!NextMember(']')) return false;
            if (_closed) return true;
        }
    }

    // After a member's opening quote: `name`, its closing quote and the
    // colon, matched byte by byte in place of a lookup; nothing is taken
    // when the member has another name.
    template <std::size_t N>
    bool Name(const char (&name)[N]) {
        // Works on a copy of _p, so after a mismatch the caller can try another name at the same
        // place. N counts the literal's ending NUL, whose place the closing quote takes: for "x",
        // N is 2, one letter and one quote. Testing that quote keeps "level" from matching the
        // start of "levels".
        const char* p = _p;
        if (static_cast<std::size_t>(_end - p) < N) return false;
        for (std::size_t i = 0; i + 1 < N; ++i)
            if (p[i] != name[i]) return false;
        if (p[N - 1] != '"') return false;
        p += N;
        while (p != _end && BYTES.space[static_cast<unsigned char>(*p)]) ++p;
        if (p == _end || *p != ':') return false;
        _p = p + 1;
        SkipSpace();
        return true;
    }

    // Marks `bit` in `seen`; false when a member comes twice.
    static bool Once(unsigned& seen, unsigned bit) {
        // Each caller gives its members the bits 1, 2 and 4, so a sum such as 7 tells that all
        // three came, in whatever order.
        if (seen & bit) return false;
        seen |= bit;
        return true;
    }

    // A whole number within 32 bits, written as the library reads one.
    bool PlainInt(int& out) {
        const char* p = _p;
        bool negative = p != _end && *p == '-';
        if (negative) ++p;
        const char* digits = p;
        std::uint64_t magnitude = 0;
        while (p != _end && Digit(*p) && p - digits < 11) magnitude = magnitude * 10 + static_cast<unsigned>(*p++ - '0');
        auto length = p - digits;
        // Refuses a missing number, more than ten digits and leading zeros; a single 0 passes.
        if (length == 0 || length > 10 || (*digits == '0' && length > 1)) return false;
        // 5.0 and 5e0 are not ints, so the element goes to the tree reading.
        if (p != _end && (*p == '.' || *p == 'e' || *p == 'E')) return false;
        // Negative numbers may reach one further, so -2147483648 passes and 2147483648 does not.
        if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) + (negative ? 1 : 0)) return false;
        out = negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude)) : static_cast<int>(magnitude);
        _p = p;
        return true;
    }

    bool PlainBool(bool& out) {
        // The first letter picks the word and Literal then checks it in full.
        if (_p == _end || (*_p != 't' && *_p != 'f')) return false;
        out = *_p == 't';
        return Literal(out ? "true" : "false");
    }

    // Takes strings without escapes or non-ASCII bytes. Any other string, even a valid one, sends
    // the whole element to the tree reading, which decodes it.
    bool PlainText(std::string& out) {
        const char* p = _p;
        if (p == _end || *p != '"') return false;
        const char* start = ++p;
        while (p != _end && !Special(*p)) ++p;
        if (p == _end || *p != '"') return false;
        out.assign(start, static_cast<std::size_t>(p - start));
        _p = p + 1;
        return true;
    }

    // Both members are required, in either order; a repeated or unknown one ends the plain
    // reading.
    bool PlainCoordinate(platform::Vector2Int& out) {
        unsigned seen = 0;
        return PlainObject([&] {
                   if (Name("x")) return Once(seen, 1) && PlainInt(out.x);
                   if (Name("y")) return Once(seen, 2) && PlainInt(out.y);
                   return false;
               }) &&
               seen == 3;
    }

    bool PlainHolder(HolderInfo& holder) {
        unsigned seen = 0;
        return PlainObject([&] {
                   if (Name("coordinate")) return Once(seen, 1) && PlainCoordinate(holder.coordinate);
                   if (Name("isFixed")) return Once(seen, 2) && PlainBool(holder.isFixed);
                   if (Name("value")) return Once(seen, 4) && PlainText(holder.value);
                   return false;
               }) &&
               seen == 7;
    }

    bool PlainEquation(Equation& equation) {
        unsigned seen = 0;
        // Read as an int first, because PlainInt fills an int and not the enum.
        int direction = 0;
        bool read = PlainObject([&] {
            if (Name("coordinate")) return Once(seen, 1) && PlainCoordinate(equation.coordinate);
            if (Name("direction")) return Once(seen, 2) && PlainInt(direction);
            if (Name("count")) return Once(seen, 4) && PlainInt(equation.count);
            return false;
        });
        equation.direction = static_cast<Direction>(direction);
        // Only coordinate and direction are required. Without "count" the equation keeps the count
        // it was created with.
        return read && (seen & 3) == 3;
    }

    bool PlainInfo(PuzzleInfo& info) {
        unsigned seen = 0;
        // How many entries of _holders this level has filled. The list does not shrink, so after a
        // level with 12 holders one with 8 leaves 4 old entries at the end, and the copy below
        // must stop at this count.
        std::size_t holders = 0;
        bool read = PlainObject([&] {
            if (Name("gridSize")) return Once(seen, 1) && PlainCoordinate(info.gridSize);
            if (Name("holders"))
                return Once(seen, 2) && PlainArray([&] {
                           // The reused list keeps its texts' storage from level to level.
                           if (holders == _holders.size()) _holders.emplace_back();
                           auto& holder = _holders[holders++];
                           holder.isFixed = false;
                           return PlainHolder(holder);
                       });
            if (Name("equations"))
                return Once(seen, 4) && PlainArray([&] {
                           // A new object per equation, since the level keeps the shared pointer;
                           // reusing one would change levels already handed over.
                           _equations.push_back(std::make_shared<Equation>());
                           return PlainEquation(*_equations.back());
                       });
            return false;
        });
        // All three members must have come, though either list may be empty.
        if (!read || seen != 7) return false;
        // Sized once: the lists are read into reused ones first.
        info.holders.assign(_holders.begin(), _holders.begin() + static_cast<std::ptrdiff_t>(holders));
        info.equations.assign(std::make_move_iterator(_equations.begin()), std::make_move_iterator(_equations.end()));
        return true;
    }

    bool PlainEntry() {
        // The sink may have moved the last level out, or a failed attempt may have left it half
        // filled, so each attempt starts from a fresh one.
        _level = Level{};
        // Drops pointers left from the previous element, whether moved from or read before a
        // failure; otherwise they would join this level's equations.
        _equations.clear();
        unsigned seen = 0;
        return PlainObject([&] {
                   if (Name("level")) return Once(seen, 1) && PlainInt(_level.level);
                   if (Name("info")) return Once(seen, 2) && PlainInfo(_level.info);
                   return false;
               }) &&
               seen == 3;
    }

    const char* _p;
    const char* _end;
    EntrySink& _sink;
    // Shared by the elements that need the tree reading, so its nodes are reused from one to the
    // next.
    Tree _tree;
    std::vector<Open> _open;
    // The name waiting for the next node; empty for list items and for the root.
    std::string _key;
    std::string _text;
    // The last string read, pointing into either the source text or _text.
    std::string_view _view;
    std::string _number;
    std::uint64_t _unsigned = 0;
    std::int64_t _integer = 0;
    double _real = 0;
    Level _level;
    // Reused buffer that only grows; PlainInfo counts how many entries are current.
    std::vector<HolderInfo> _holders;
    std::vector<EquationPtr> _equations;
    // Whether the last NextMember met the closing bracket rather than a comma.
    bool _closed = false;
    bool _tooDeep = false;
    bool _foundLevels = false;
    bool _repeated = false;
    bool _levelsNotList = false;
};

} // namespace

bool NestedTooDeep(const nlohmann::json& document) {
    // Without recursion: the document may be far deeper than the stack allows.
    std::vector<std::pair<const nlohmann::json*, std::size_t>> pending{{&document, 0}};
    while (!pending.empty()) {
        // The pair is copied out, so it outlives pop_back and the count can be raised without
        // touching other entries. It holds the number of non-empty containers around the value.
        auto [value, open] = pending.back();
        pending.pop_back();
        // Scalars and empty containers add no depth, in step with the limit in ReadValue.
        if (!value->is_structured() || value->empty()) continue;
        if (++open > MAX_NESTING) return true;
        for (const auto& child : *value) pending.emplace_back(&child, open);
    }
    return false;
}

std::string TooDeepError() { return "containers nested more than " + std::to_string(MAX_NESTING) + " deep"; }

// Sets error only for Malformed. Whatever the result, the sink may already hold elements, so the
// caller must look at the result before using them.
StreamResult StreamCatalogue(std::string_view text, EntrySink& sink, std::string& error) {
    Reader reader(text, sink);
    if (!reader.Read()) {
        // The library's message, with the fault's line and column.
        ErrorSax again;
        // The return value is not needed: a fault leaves its message in again.error. That stays
        // empty when the library accepts what the Reader refused, as with nesting that is too
        // deep, and the branches below then supply a message.
        nlohmann::json::sax_parse(text.begin(), text.end(), &again);
        if (!again.error.empty()) error = again.error;
        else if (reader.TooDeep()) error = TooDeepError();
        else if (auto nul = text.find('\0'); nul != std::string_view::npos)
            error = "a NUL byte at offset " + std::to_string(nul) + ", which JSON does not allow";
        else error = "not valid JSON";
        return StreamResult::Malformed;
    }
    // Tested first, so a text whose first "_levels" is not a list but which has a second one is
    // reported as repeated.
    if (reader.Repeated()) return StreamResult::RepeatedLevels;
    if (!reader.FoundLevels() || reader.LevelsNotList()) return StreamResult::NotACatalogue;
    return StreamResult::Read;
}

} // namespace Game::CatalogueJson
