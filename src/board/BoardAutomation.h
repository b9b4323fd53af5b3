#pragma once
// Connects the board to the automation interface: the script targets
// "@holder(CX,CY)" and "@pool(I)" and the dump sections "holders" and "pool",
// all resolved against the Grid and CellPool present in the running scene.
// Registered once per process from the grid's and pool's creation.
namespace Game {

class BoardAutomation {
public:
    static void EnsureRegistered();
};

} // namespace Game
