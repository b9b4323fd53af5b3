#pragma once
// An operation of the expression tree: Left, then Right, combined by Operator
// with 32-bit wrapping arithmetic and truncating division.
#include <string>

#include "puzzle/Node.h"

class EquationNode : public Node {
public:
    EquationNode() = default;
    EquationNode(NodePtr left, NodePtr right, std::string mathOperator)
        : _left(std::move(left)), _right(std::move(right)), _operator(std::move(mathOperator)) {}

    const NodePtr& Left() const { return _left; }
    void SetLeft(NodePtr left) { _left = std::move(left); }
    const NodePtr& Right() const { return _right; }
    void SetRight(NodePtr right) { _right = std::move(right); }
    const std::string& Operator() const { return _operator; }
    void SetOperator(std::string mathOperator) { _operator = std::move(mathOperator); }

    int Result() const override;

    // "+", "-", "*" or "x", "/". Division by zero raises DivideByZeroError
    // reading first/0 (e.g. "7/0"); any other operator raises
    // ArgumentOutOfRangeError("mathOperator").
    static int Calculate(int first, int second, const std::string& mathOperator);

private:
    NodePtr _left;
    NodePtr _right;
    std::string _operator;
};
