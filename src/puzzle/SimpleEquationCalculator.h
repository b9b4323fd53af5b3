#pragma once
// Integer evaluation of equations written as board-order member lists: numbers
// at even positions, operators at odd ones, and for a whole equation "=" and
// the result at the end ([9, +, 8, =, 17]). Multiplication and division bind
// tighter than addition and subtraction; within a level the leftmost operator
// goes first. Arithmetic wraps at 32 bits and division truncates toward zero.
//
// Failures are raised to the caller, never logged: ArgumentError for a wrong
// member count in IsRight, FormatError/OverflowError for a number that does not
// parse, DivideByZeroError ("7/0"), ArgumentOutOfRangeError for an unknown
// operator or a list that ends in an operator, InvalidOperationError for an
// empty list.
#include <string>
#include <utility>
#include <vector>

#include "puzzle/EquationNode.h"
#include "puzzle/LinqExtensions.h"
#include "puzzle/Node.h"
#include "puzzle/ValueNode.h"

class SimpleEquationCalculator {
public:
    // Whether [number, operator, number, ..., =, result] holds. The member
    // before the result is not looked at. Fewer than 5 members or an even
    // number of them raise ArgumentError.
    static bool IsRight(const std::vector<std::string>& members);

    // Whether the equation holds as the board judges it: as IsRight, and
    // every division in it leaves no remainder, so [18, /, 5, =, 3] is wrong
    // here while IsRight, which stored catalogues were checked with, calls it
    // right. Fails as IsRight does.
    static bool IsRightExactly(const std::vector<std::string>& members);

    // The value of [number, operator, number, ...].
    static int Calculate(const std::vector<std::string>& members);

    // The missing number of [a, op, b, =, c] where one of a, b, c is empty.
    static int CalculateEmptyForNormal(const std::vector<std::string>& members);

    // The operands (even positions, parsed into ValueNodes as they are read)
    // and the operators (odd positions), both lazy views over `members`,
    // which must outlive them.
    static auto ToNodesAndOperators(const std::vector<std::string>& members) {
        auto nodes = LinqExtensions::Select(LinqExtensions::SkipAllWhile(members, &IsOddPosition), &ParseNode);
        auto operators = LinqExtensions::SkipAllWhile(members, &IsEvenPosition);
        return std::make_pair(std::move(nodes), std::move(operators));
    }

    // Builds the tree by repeatedly joining the two operands around the
    // operator GetHighestOperatorIndex picks.
    static NodePtr Reduce(std::vector<NodePtr> nodes, std::vector<std::string> operators);
    template <class Nodes, class Operators>
    static NodePtr Reduce(const Nodes& nodes, const Operators& operators) {
        return Reduce(LinqExtensions::ToVector(nodes), LinqExtensions::ToVector(operators));
    }

    // The first "/", "*" or "x" if any, else the first "+" or "-", else -1.
    static int GetHighestOperatorIndex(const std::vector<std::string>& operators);

    // "+" <-> "-", "*" and "x" -> "/", "/" -> "*"; anything else raises
    // ArgumentOutOfRangeError("op").
    static std::string GetInverseOperator(const std::string& op);

    // A decimal 32-bit integer with optional surrounding white space and sign.
    static int ParseNumber(const std::string& text);

private:
    static bool IsOddPosition(const std::string&, int position) { return position % 2 == 1; }
    static bool IsEvenPosition(const std::string&, int position) { return position % 2 == 0; }
    static NodePtr ParseNode(const std::string& member);
};
