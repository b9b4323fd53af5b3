#pragma once
// A node of the expression tree the equation evaluator builds: a number or an
// operation on two sub-trees.
#include <memory>

class Node {
public:
    virtual ~Node() = default;
    virtual int Result() const = 0;
};

using NodePtr = std::shared_ptr<Node>;
