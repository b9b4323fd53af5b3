/*
 * Records which pool cell sits at which board coordinate, and puts cells back from such a record.
 * Take reads the live pool into placements, which ToJson and FromJson carry to and from storage.
 * Before Restore moves anything, Fits or FittingPart should compare the placements with the
 * current grid and pool, because Restore itself checks far less. Fingerprint stands apart from the
 * placements: it condenses a puzzle's layout into a short text that can be compared.
 */
#include "progress/BoardSnapshot.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "board/Cell.h"
#include "board/CellHolder.h"
#include "board/CellPool.h"
#include "board/CellTransporter.h"
#include "board/CrossGridController.h"
#include "board/Grid.h"
#include "board/MemberCell.h"
#include "board/PoolCellHolder.h"
#include "platform/RectTransform.h"
#include "progress/StoredRecord.h"
#include "puzzle/PuzzleInfo.h"

namespace Game::Progress {

namespace {
// The empty text is static because the function returns a reference. A null cell, or one that is
// not a MemberCell, gives that empty text.
const std::string& ValueOf(const Cell* cell) {
    static const std::string none;
    auto* member = dynamic_cast<const MemberCell*>(cell);
    return member ? member->Value() : none;
}

std::string CoordinateText(platform::Vector2Int c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }
} // namespace

// Placements are kept in ascending slot order, whatever order they arrive in. Two entries for the
// same slot may end up either way round, as std::sort promises no order among equals.
BoardSnapshot::BoardSnapshot(std::vector<Placement> placements) : _placements(std::move(placements)) {
    std::sort(_placements.begin(), _placements.end(),
              [](const Placement& a, const Placement& b) { return a.slot < b.slot; });
}

// Gives no snapshot at all if even one cell is neither in flight, nor in a holder, nor resting in
// its own slot. Cells still in the pool are simply not listed, so an untouched board gives an
// empty snapshot, not nullopt.
std::optional<BoardSnapshot> BoardSnapshot::Take(const Grid& grid, const CellPool& pool,
                                                 const CellTransporter* transporter) {
    (void)grid;
    std::vector<Placement> placements;
    const auto& slots = pool.Holders();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const PoolCellHolder* slot = slots[i].Get();
        const Cell* cell = slot ? slot->TargetCell() : nullptr;
        if (!cell) continue;
        const int index = static_cast<int>(i);
        // Flight is tested before the holder, so a moving cell is recorded where it will land. A
        // flight without a board destination adds no placement.
        if (const auto* flight = transporter ? transporter->FlightOf(cell) : nullptr) {
            if (flight->to) placements.push_back({index, ValueOf(cell), *flight->to});
            continue;
        }
        if (const CellHolder* holder = cell->Holder()) {
            placements.push_back({index, ValueOf(cell), holder->Coordinate()});
            continue;
        }
        if (slot->GetCell() == cell) continue;
        return std::nullopt; // lifted by the finger
    }
    return BoardSnapshot(std::move(placements));
}

std::optional<platform::Vector2Int> BoardSnapshot::Where(int slot) const {
    for (const auto& p : _placements)
        if (p.slot == slot) return p.at;
    return std::nullopt;
}

namespace {
// Why `p` cannot join the placements already taken; empty when it can.
std::string Misfit(const BoardSnapshot::Placement& p, const Grid& grid, const CellPool& pool,
                   std::set<int>& slotsSeen, std::set<std::pair<int, int>>& holdersSeen) {
    // The checks run from cheap bounds to duplicates, and the later ones rely on the earlier: the
    // slot must exist and have a cell before its value is compared.
    const auto& slots = pool.Holders();
    if (p.slot < 0 || p.slot >= static_cast<int>(slots.size()) || !slots[p.slot] || !slots[p.slot]->TargetCell())
        return "the pool has no slot " + std::to_string(p.slot);
    if (ValueOf(slots[p.slot]->TargetCell()) != p.value)
        return "pool slot " + std::to_string(p.slot) + " holds \"" + ValueOf(slots[p.slot]->TargetCell()) +
               "\", not \"" + p.value + "\"";
    const CellHolder* holder = grid[p.at];
    if (!holder || !holder->Active() || holder->FixedItem()) return "there is no blank at " + CoordinateText(p.at);
    if (slotsSeen.count(p.slot)) return "pool slot " + std::to_string(p.slot) + " is placed twice";
    if (holdersSeen.count({p.at.x, p.at.y})) return "two cells are placed at " + CoordinateText(p.at);
    // Only an accepted placement claims its slot and coordinate, so a rejected one never blocks a
    // later entry.
    slotsSeen.insert(p.slot);
    holdersSeen.insert({p.at.x, p.at.y});
    return {};
}
} // namespace

bool BoardSnapshot::Fits(const Grid& grid, const CellPool& pool, std::string* why) const {
    std::set<int> slotsSeen;
    std::set<std::pair<int, int>> holdersSeen;
    for (const auto& p : _placements) {
        std::string misfit = Misfit(p, grid, pool, slotsSeen, holdersSeen);
        if (misfit.empty()) continue;
        if (why) *why = std::move(misfit);
        return false;
    }
    return true;
}

// Keeps every placement that fits alongside those kept before it; of two for one coordinate, the
// lower slot wins. `why` receives the first misfit only, and only if the string is empty on entry.
BoardSnapshot BoardSnapshot::FittingPart(const Grid& grid, const CellPool& pool, std::string* why) const {
    std::set<int> slotsSeen;
    std::set<std::pair<int, int>> holdersSeen;
    std::vector<Placement> kept;
    for (const auto& p : _placements) {
        std::string misfit = Misfit(p, grid, pool, slotsSeen, holdersSeen);
        if (misfit.empty()) kept.push_back(p);
        else if (why && why->empty()) *why = std::move(misfit);
    }
    return BoardSnapshot(std::move(kept));
}

// Skips entries without a slot, cell or holder, but does not compare values or notice fixed
// holders and duplicates.
void BoardSnapshot::Restore(const Grid& grid, CellPool& pool, CrossGridController& controller) const {
    const auto& slots = pool.Holders();
    for (const auto& p : _placements) {
        if (p.slot < 0 || p.slot >= static_cast<int>(slots.size()) || !slots[p.slot]) continue;
        Cell* cell = slots[p.slot]->TargetCell();
        CellHolder* holder = grid[p.at];
        if (!cell || !holder) continue;
        // The cell leaves the pool before the controller receives it, and takes the holder's width
        // and position in between.
        pool.Remove(cell);
        cell->SetSize(holder->Size().x);
        cell->Transform()->SetPosition(holder->Transform()->Position());
        controller.AddCell(cell, p.at);
    }
}

nlohmann::json BoardSnapshot::ToJson() const {
    nlohmann::json out = nlohmann::json::array();
    // Slot 3 with value "7" at column 0, row 2 becomes [3,"7",0,2]; FromJson reads the same order.
    for (const auto& p : _placements) out.push_back({p.slot, p.value, p.at.x, p.at.y});
    return out;
}

BoardSnapshot BoardSnapshot::FromJson(const nlohmann::json& json) {
    std::vector<Placement> placements;
    // get_ref throws if the document is not an array, so callers must expect exceptions for
    // malformed data, as for a wrong entry size below.
    for (const auto& entry : json.get_ref<const nlohmann::json::array_t&>()) {
        if (!entry.is_array() || entry.size() != 4) throw std::runtime_error("a placement is [slot, value, x, y]");
        placements.push_back({StoredInt(entry.at(0), "a slot"), entry.at(1).get<std::string>(),
                              {StoredInt(entry.at(2), "a column"), StoredInt(entry.at(3), "a row")}});
    }
    return BoardSnapshot(std::move(placements));
}

std::string BoardSnapshot::Fingerprint(const PuzzleInfo& info) {
    // FNV-1a over the board's shape and values.
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const std::string& text) {
        for (unsigned char c : text) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
        // Closes each text with an extra byte, so that "1" then "23" hashes differently from "12"
        // then "3".
        hash ^= 0xff;
        hash *= 1099511628211ull;
    };
    mix(std::to_string(info.gridSize.x) + "x" + std::to_string(info.gridSize.y));
    // Holder order counts. A fixed "5" at (2, 0) is mixed in as "2,0=5!", a blank one as "2,0=5?".
    for (const auto& holder : info.holders)
        mix(std::to_string(holder.coordinate.x) + "," + std::to_string(holder.coordinate.y) + "=" + holder.value +
            (holder.isFixed ? "!" : "?"));
    // Sixteen hex digits, padded with zeros, plus the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace Game::Progress
