#pragma once
// Base of the transporters that live on the board as scene components; other
// parts keep a reference of this type. It keeps the set of cells in flight,
// so the pointer handlers leave a flying cell alone, and where each flight to
// the board is heading, so a hint does not fill a holder a cell is flying to.
#include <optional>
#include <vector>

#include "board/ICellTransporter.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace Game {

class CellTransporter : public platform::Component, public ICellTransporter {
public:
    platform::Routine AddTo(Cell* cell, platform::Vector2Int to, AddConfig config) override = 0;
    platform::Routine Return(Cell* cell) override = 0;
    bool IsMoving(const Cell* cell) const override;
    // Whether a flight to the board holder at `to` is under way.
    bool IsHeadingTo(platform::Vector2Int to) const;
    // Cells in flight now.
    std::size_t MovingCount() const;

    // A flight under way: to a board holder, or (no `to`) back to the cell's pool slot.
    struct Flight {
        const Cell* cell;
        std::optional<platform::Vector2Int> to;
    };
    // The cell's flight, or null when it is not flying. Undo and resume read
    // a moving cell as already where it is going.
    const Flight* FlightOf(const Cell* cell) const;

protected:
    // Marks a cell as flying for its lifetime (a local of the flight routine,
    // so a stopped flight clears its mark too).
    class FlightMark {
    public:
        // `to`: the board holder a flight to the board is heading to; none for a return.
        FlightMark(CellTransporter& owner, Cell* cell, std::optional<platform::Vector2Int> to = std::nullopt);
        ~FlightMark();
        FlightMark(const FlightMark&) = delete;
        FlightMark& operator=(const FlightMark&) = delete;

    private:
        platform::Ref<CellTransporter> _owner;
        const Cell* _cell;
    };

private:
    std::vector<Flight> _moving;
};

} // namespace Game
