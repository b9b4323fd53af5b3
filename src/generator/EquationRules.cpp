/*
 * Sorts out equations by operation and gives the first matching reason, or nullptr when none
 * applies.
 */
#include "generator/EquationRules.h"

namespace Game {

const char* WeakEquationReason(int a, Operation::Op op, int b) {
    using Operation::Op;
    switch (op) {
    case Op::Add:
        if (a == 0 || b == 0) return "adds 0";
        return nullptr;
    case Op::Subtract:
        // Tested before the zero case, so 0 - 0 is reported as a number minus itself.
        if (a == b) return "subtracts a number from itself";
        if (b == 0) return "subtracts 0";
        return nullptr;
    case Op::Multiply:
        if (a == 1 || b == 1) return "multiplies by 1";
        return nullptr;
    case Op::Divide:
        // Exactness comes first: 7 / 2 stops here, while 1 / 1 goes on to "by itself".
        if (!Operation::IsExact(a, op, b)) return "divides inexactly";
        if (a == b) return "divides a number by itself";
        if (b == 1) return "divides by 1";
        return nullptr;
    }
    return nullptr;
}

} // namespace Game
