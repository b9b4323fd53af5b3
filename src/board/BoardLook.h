#pragma once
// Brings the live board in line with a change of the player's look: the
// cells keep cached colour handles and their sizes, so they are told.
namespace Game {

class BoardLook {
public:
    // Every board holder and number cell reads its look again, the cells
    // fit their labels to their side, and the pools lay out their slots.
    static void Refresh();
};

} // namespace Game
