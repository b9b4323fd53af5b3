#pragma once
// The level catalogue's own strict JSON reader. Entries in the shape the game
// writes are read straight from the text into levels; any other entry is read
// into a small reusable tree, through which the level checks also read an
// already parsed document. So a large catalogue loads without building (and
// freeing) a full document.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/Level.h"

namespace Game::CatalogueJson {

class Tree;

// A read-only handle on one node of a Tree.
class Value {
public:
    Value(const Tree* tree, std::uint32_t index) : _tree(tree), _index(index) {}

    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsBoolean() const;
    // A whole number that fits a 32-bit integer.
    bool GetInt(int& out) const;
    bool Boolean() const;
    const std::string& Text() const;

    // The member `key` of an object (the last one, as a parsed document keeps it).
    std::optional<Value> Find(std::string_view key) const;
    std::size_t Size() const;
    bool Empty() const { return Size() == 0; }

    // Children of an array or object, in document order.
    class Iterator {
    public:
        Iterator(const Tree* tree, std::uint32_t index) : _tree(tree), _index(index) {}
        Value operator*() const { return Value(_tree, _index); }
        Iterator& operator++();
        bool operator==(const Iterator& other) const { return _index == other._index; }
        bool operator!=(const Iterator& other) const { return _index != other._index; }

    private:
        const Tree* _tree;
        std::uint32_t _index;
    };
    Iterator begin() const;
    Iterator end() const;

    nlohmann::json ToDocument() const;

private:
    friend class Tree;
    const Tree* _tree;
    std::uint32_t _index;
};

class Tree {
public:
    static constexpr std::uint32_t NONE = 0xFFFFFFFFu;

    enum class Kind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

    struct Node {
        Kind kind = Kind::Null;
        bool boolean = false;
        std::int64_t integer = 0;
        std::uint64_t unsignedValue = 0;
        double real = 0;
        std::string text;
        std::string key;
        std::uint32_t first = NONE;
        std::uint32_t last = NONE;
        std::uint32_t next = NONE;
        std::uint32_t size = 0;
    };

    // Keeps the nodes' storage for the next entry.
    void Clear() { _count = 0; }
    bool HasRoot() const { return _count > 0; }
    Value Root() const { return Value(this, 0); }

    // Appends a node as the last child of `parent` (NONE for the root).
    std::uint32_t Add(std::uint32_t parent, Kind kind, std::string_view key = {});
    Node& At(std::uint32_t index) { return _nodes[index]; }
    const Node& At(std::uint32_t index) const { return _nodes[index]; }

    // Copies a parsed document into this tree.
    void Assign(const nlohmann::json& document);

private:
    void AddDocument(std::uint32_t parent, const nlohmann::json& value, std::string_view key);

    std::vector<Node> _nodes;
    std::uint32_t _count = 0;
};

// Containers the reader lets stand open at once (empty ones do not count): the
// entries are walked recursively later, and no level comes near it.
constexpr std::size_t MAX_NESTING = 256;
// Whether a parsed document nests deeper than the reader lets a text nest, and
// the reader's message for such a text.
bool NestedTooDeep(const nlohmann::json& document);
std::string TooDeepError();

enum class StreamResult { Read, NotACatalogue, Malformed, RepeatedLevels };

// Receives the elements of the "_levels" list, each as soon as it is read.
class EntrySink {
public:
    virtual ~EntrySink() = default;
    // An element in the catalogue's plain shape: an object of exactly "level"
    // and "info", each member once and of its own type, texts without escapes
    // or bytes outside ASCII. Returning false has it read again as a Value.
    virtual bool Plain(Level& level, std::size_t index) = 0;
    // Any other element, or a plain one the sink turned down.
    virtual void Entry(Value entry, std::size_t index) = 0;
};

// Parses catalogue text, handing each element of its "_levels" list to the
// sink as soon as the element is complete. NotACatalogue when the text is
// JSON without a "_levels" list; Malformed (with `error`) when it is not
// JSON, in which case entries before the fault may have been passed.
// RepeatedLevels when the text names "_levels" more than once: a parsed
// document keeps the last one, which a stream cannot know in time, so the
// caller reads such a text whole.
StreamResult StreamCatalogue(std::string_view text, EntrySink& sink, std::string& error);

} // namespace Game::CatalogueJson
