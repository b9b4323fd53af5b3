#include "puzzle/EquationNode.h"

#include <cstdint>

#include "platform/Errors.h"

int EquationNode::Result() const {
    if (!_left || !_right) throw platform::InvalidOperationError("EquationNode needs both a Left and a Right node");
    int first = _left->Result();
    int second = _right->Result();
    return Calculate(first, second, _operator);
}

int EquationNode::Calculate(int first, int second, const std::string& mathOperator) {
    if (mathOperator == "/" && second == 0)
        throw platform::DivideByZeroError(std::to_string(first) + mathOperator + std::to_string(second));
    auto a = static_cast<std::uint32_t>(first);
    auto b = static_cast<std::uint32_t>(second);
    if (mathOperator == "+") return static_cast<int>(a + b);
    if (mathOperator == "-") return static_cast<int>(a - b);
    if (mathOperator == "*" || mathOperator == "x") return static_cast<int>(a * b);
    if (mathOperator == "/") {
        // The one quotient that does not fit wraps like the other operations.
        if (first == INT32_MIN && second == -1) return INT32_MIN;
        return first / second;
    }
    throw platform::ArgumentOutOfRangeError("mathOperator", mathOperator);
}
