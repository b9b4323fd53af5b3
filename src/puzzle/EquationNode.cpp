/*
 * Works out an expression tree from the leaves up, each node asking both children for their
 * results before combining them.
 */
#include "puzzle/EquationNode.h"

#include "platform/Errors.h"
#include "puzzle/Operation.h"

int EquationNode::Result() const {
    // A default-built node has no children, so this comes before either pointer is followed.
    if (!_left || !_right) throw platform::InvalidOperationError("EquationNode needs both a Left and a Right node");
    int first = _left->Result();
    int second = _right->Result();
    return Calculate(first, second, _operator);
}

int EquationNode::Calculate(int first, int second, const std::string& mathOperator) {
    auto op = Operation::FromText(mathOperator);
    if (!op) throw platform::ArgumentOutOfRangeError("mathOperator", mathOperator);
    int value = 0;
    if (!Operation::TryApply(first, *op, second, value))
        throw platform::DivideByZeroError(std::to_string(first) + mathOperator + std::to_string(second));
    return value;
}
