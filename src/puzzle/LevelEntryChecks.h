#pragma once
// The loader's rules for one catalogue entry: each problem that would break
// play is one line naming the field ("info.holders[3].value: ..."). An entry
// of any shape is read field by field through CatalogueJson::Value; a level
// the reader already took in the written form has its fields typed and meets
// the same rules in the same order, so both give the same lines.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "puzzle/CatalogueJson.h"
#include "puzzle/Level.h"

namespace Game {

// What a holder's text is: a number, an operator, "=", or none of them.
enum class HolderRole : std::uint8_t { None, Number, Operator, Equals };

// Holders by coordinate: where each sits in the level's holders and in the
// file's list (a holder that cannot be read is not kept, so the two differ),
// and what its text is. Cells on the board are a flat table reused from level
// to level; the few outside it (each already a problem) go to a map.
class CellIndex {
public:
    struct Entry {
        std::size_t position;
        std::size_t listed;
        HolderRole role;
    };

    // Empties the index for a board of `size`.
    void Reset(platform::Vector2Int size);
    // Null after adding `entry` at `at`, or the entry already there.
    const Entry* Add(platform::Vector2Int at, Entry entry);
    const Entry* Find(std::int64_t x, std::int64_t y) const;

private:
    static constexpr std::size_t NONE = std::numeric_limits<std::size_t>::max();

    bool Inside(std::int64_t x, std::int64_t y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
    std::size_t Offset(std::int64_t x, std::int64_t y) const { return static_cast<std::size_t>(y * _width + x); }

    int _width = 0;
    int _height = 0;
    std::vector<Entry> _cells;
    std::unordered_map<platform::Vector2Int, Entry> _outside;
};

// What checking needs besides the entry, kept from entry to entry.
struct CheckScratch {
    CellIndex cells;
    std::vector<std::string> members;
};

// What the checks found in one entry of the "_levels" list.
struct EntryCheck {
    // Its place in the list.
    std::size_t index = 0;
    // The level number, when one was read.
    std::optional<int> number;
    std::vector<std::string> problems;
    // What was read; a level to keep only when there is no problem.
    Level level;

    // "level N (_levels[i])", or "_levels[i]" when no number was read.
    std::string Name() const;
};

// An entry of any shape.
EntryCheck CheckEntry(CatalogueJson::Value entry, std::size_t index, CheckScratch& scratch);
// A level read in the written form.
EntryCheck CheckLevel(Level&& level, std::size_t index, CheckScratch& scratch);

} // namespace Game
