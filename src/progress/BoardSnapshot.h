#pragma once
// Where the movable cells of a level are: for each pool slot whose cell sits
// on the board (or is flying there), the holder's coordinate. Cells are known
// by their pool slot, which a level rebuild gives the same cell again, so a
// snapshot taken in one run can be put back in another. A cell flying counts
// as already where it flies to; a cell under the finger makes the board
// unsettled and gives no snapshot.
//
// Undo keeps a list of these; resume stores one with the level's fingerprint;
// anything else that needs "the board as it was" (a daily puzzle) can too.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Types.h"

namespace Game {
class CellPool;
class CellTransporter;
class CrossGridController;
class Grid;
struct PuzzleInfo;
} // namespace Game

namespace Game::Progress {

class BoardSnapshot {
public:
    struct Placement {
        int slot = 0;
        std::string value;
        platform::Vector2Int at;
        bool operator==(const Placement& other) const {
            return slot == other.slot && value == other.value && at == other.at;
        }
    };

    BoardSnapshot() = default;
    explicit BoardSnapshot(std::vector<Placement> placements);

    // The board now, or nothing while a cell is carried. The transporter is
    // optional; without it a flying cell also reads as unsettled.
    static std::optional<BoardSnapshot> Take(const Grid& grid, const CellPool& pool,
                                             const CellTransporter* transporter);

    // Whether every placement names a slot of this pool holding that value and
    // a distinct active blank of this grid. `why` says what does not fit.
    bool Fits(const Grid& grid, const CellPool& pool, std::string* why = nullptr) const;
    // The placements that fit, in slot order (of two on one blank, or one slot
    // placed twice, the first stays); `why` says what the first left-out one lacked.
    BoardSnapshot FittingPart(const Grid& grid, const CellPool& pool, std::string* why = nullptr) const;
    // Puts the cells in place at once, without flights (a level just started:
    // every cell is in its pool slot). The board re-checks its equations as
    // each cell lands, so the cells take the looks they had.
    void Restore(const Grid& grid, CellPool& pool, CrossGridController& controller) const;

    // Sorted by slot.
    const std::vector<Placement>& Placements() const { return _placements; }
    // The coordinate of the slot's cell, or nothing when it is in the pool.
    std::optional<platform::Vector2Int> Where(int slot) const;
    bool Empty() const { return _placements.empty(); }
    bool operator==(const BoardSnapshot& other) const { return _placements == other._placements; }
    bool operator!=(const BoardSnapshot& other) const { return !(*this == other); }

    // [[slot, value, x, y], ...]; FromJson throws std::exception on other shapes.
    nlohmann::json ToJson() const;
    static BoardSnapshot FromJson(const nlohmann::json& json);

    // A short text that changes when the level's board changes (size, holders,
    // given values, blanks), so a stored board is not put onto another level.
    static std::string Fingerprint(const PuzzleInfo& info);

private:
    std::vector<Placement> _placements;
};

} // namespace Game::Progress
