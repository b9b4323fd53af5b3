#pragma once
// A leaf of the expression tree: one number.
#include "puzzle/Node.h"

class ValueNode : public Node {
public:
    ValueNode() = default;
    explicit ValueNode(int value) : _value(value) {}

    int Value() const { return _value; }
    void SetValue(int value) { _value = value; }
    int Result() const override { return _value; }

private:
    int _value = 0;
};
