#pragma once
// What we do not ship in a level, shared by the level maker (which draws
// again) and the strict checks (which report it): a quotient with a
// remainder, and equations that ask nothing of the player.
#include "puzzle/Operation.h"

namespace Game {

// A few words saying why a op b = … is one we do not make ("divides
// inexactly", "multiplies by 1", …); nullptr for a fair one.
const char* WeakEquationReason(int a, Operation::Op op, int b);

} // namespace Game
