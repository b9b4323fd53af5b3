#pragma once
// The animated way every number cell reaches a board holder or its pool slot.
// Board contents change only at the end of a flight: the transporter hands
// the cell to the board controller or to the pool once it has arrived. The
// caller takes the cell out of where it was before the flight starts.
#include "platform/Routine.h"
#include "platform/Types.h"

namespace Game {

class Cell;

class ICellTransporter {
public:
    struct AddConfig {
        // Whether the placement sound is played.
        bool sound = false;
    };

    virtual ~ICellTransporter() = default;
    // Flies the cell into the board holder at `to`; a routine that can be awaited.
    virtual platform::Routine AddTo(Cell* cell, platform::Vector2Int to, AddConfig config) = 0;
    // Flies the cell back to its pool slot.
    virtual platform::Routine Return(Cell* cell) = 0;
    // Whether a flight of this cell is under way (such a cell cannot be picked up).
    virtual bool IsMoving(const Cell* cell) const = 0;
};

} // namespace Game
