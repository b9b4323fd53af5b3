/*
 * Evaluates equations given as lists of text members, by two routes that must agree: Evaluate
 * folds the list straight into a number, while Reduce builds a tree from operands and operators
 * already separated. The public checks and Calculate go through Evaluate, which reads numbers with
 * ParseNumber and does each step in Apply, where a failure of the shared arithmetic becomes an
 * exception. CalculateEmptyForNormal rearranges the equation around its gap and evaluates the
 * result. Nothing is kept between calls.
 */
#include "puzzle/SimpleEquationCalculator.h"

#include <array>
#include <cstdint>
#include <limits>

#include "platform/Errors.h"
#include "puzzle/Operation.h"

namespace {

// The kernel's operators in its order, and one for text that is none.
enum class Op : std::uint8_t { Add, Subtract, Multiply, Divide, Unknown };
// Apply casts one enum to the other by number, so the first four enumerators must stay in step.
// Comparing the last one catches an operator added ahead of it on one side alone.
static_assert(static_cast<int>(Op::Divide) == static_cast<int>(Operation::Op::Divide));

// Empty text, longer text and "=" all come back as Unknown, so callers decide whether that is an
// error.
Op ToOp(const std::string& text) {
    if (text.size() != 1) return Op::Unknown;
    switch (text[0]) {
    case '+': return Op::Add;
    case '-': return Op::Subtract;
    case '*':
    case 'x': return Op::Multiply;
    case '/': return Op::Divide;
    default: return Op::Unknown;
    }
}

// The range from tab to carriage return also takes in line feed, vertical tab and form feed,
// whatever the locale.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The failures of a list that is no expression. They are out-of-range
// errors: the reduction runs out of operators it knows, or of operands.
[[noreturn]] void ThrowUnknownOperator(const std::string& text) {
    // The index reported is the -1 that GetHighestOperatorIndex returns when it finds nothing, so
    // both routes fail alike.
    throw platform::ArgumentOutOfRangeError("index", "-1",
                                            "'" + text + "' is not an operator (they are +, -, x or * and /)");
}

// The index counts operands, not members: for [9, +] it is 1, the place of the second number.
[[noreturn]] void ThrowNoOperandAfter(std::size_t operandIndex, const std::string& text) {
    throw platform::ArgumentOutOfRangeError("index", std::to_string(operandIndex),
                                            "The operator '" + text + "' has no number after it");
}

// Clears `exact` but never sets it, so one flag can gather the verdict over a whole equation. A
// zero divisor leaves the flag alone and ends in the exception below.
int Apply(int first, int second, Op op, bool* exact = nullptr) {
    // Unknown has no counterpart in Operation::Op, so it must not reach the cast below.
    if (op == Op::Unknown) ThrowUnknownOperator("?");
    if (exact && op == Op::Divide && second != 0 && !Operation::IsExact(first, Operation::Op::Divide, second))
        *exact = false;
    int value = 0;
    if (!Operation::TryApply(first, static_cast<Operation::Op>(op), second, value))
        throw platform::DivideByZeroError(std::to_string(first) + "/0");
    return value;
}

// Room for the members of any board equation without touching the heap.
constexpr std::size_t INLINE_OPERANDS = 16;

// The same value the expression tree of Reduce gives, with the same failures
// in the same order (every operand is parsed before any operator is looked
// at, and nothing is computed before the whole list proved well formed), but
// without building the tree: products and quotients are folded into the
// current term, sums and differences into the total. `exact`, when given, is
// cleared by a division that leaves a remainder.
int Evaluate(const std::string* members, std::size_t count, bool* exact = nullptr) {
    if (count == 0) throw platform::InvalidOperationError("An empty list of members has no value");
    // Five members give 3 operands and 2 operators. An even count gives as many operators as
    // operands, which is how a trailing operator is recognised further down.
    std::size_t operandCount = (count + 1) / 2;
    std::size_t operatorCount = count / 2;

    std::array<int, INLINE_OPERANDS> inlineValues;
    std::array<Op, INLINE_OPERANDS> inlineOps;
    std::vector<int> heapValues;
    std::vector<Op> heapOps;
    int* values = inlineValues.data();
    Op* ops = inlineOps.data();
    // There are never more operators than operands, so this one test covers both arrays.
    if (operandCount > INLINE_OPERANDS) {
        heapValues.resize(operandCount);
        heapOps.resize(operatorCount);
        values = heapValues.data();
        ops = heapOps.data();
    }

    for (std::size_t k = 0; k < operandCount; ++k) values[k] = SimpleEquationCalculator::ParseNumber(members[2 * k]);
    // Points at the leftmost unknown operator, the one the error names.
    const std::string* unknown = nullptr;
    for (std::size_t k = 0; k < operatorCount; ++k) {
        ops[k] = ToOp(members[2 * k + 1]);
        if (ops[k] == Op::Unknown && !unknown) unknown = &members[2 * k + 1];
    }
    // The tree is left without an operator to apply, or without a right operand.
    if (unknown) ThrowUnknownOperator(*unknown);
    if (operatorCount == operandCount) ThrowNoOperandAfter(operandCount, members[count - 1]);

    // Traced on 9 - 2 x 3 + 4: the term starts at 9; "-" moves it into the total and makes 2 the
    // term; "x" turns the term into 6; "+" gives total 9 - 6 = 3 and term 4; the return adds them
    // to 7.
    int total = 0;
    Op pending = Op::Add;
    int term = values[0];
    for (std::size_t k = 0; k < operatorCount; ++k) {
        Op op = ops[k];
        if (op == Op::Multiply || op == Op::Divide) {
            term = Apply(term, values[k + 1], op, exact);
        } else {
            // The operator applied is the one that stood before the finished term, not the one
            // just read. It is a sum or a difference, so `exact` has no part in it.
            total = Apply(total, term, pending);
            pending = op;
            term = values[k + 1];
        }
    }
    return Apply(total, term, pending);
}

const std::string& MemberAt(const std::vector<std::string>& members, std::size_t index) {
    if (index >= members.size())
        throw platform::ArgumentOutOfRangeError("index", std::to_string(index),
                                                "The equation [a, op, b, =, c] has no member " + std::to_string(index) +
                                                    ": it has " + std::to_string(members.size()));
    return members[index];
}

int Calculate3(const std::string& first, const char* op, const std::string& second) {
    std::string members[3] = {first, op, second};
    return Evaluate(members, 3);
}

} // namespace

// White space is accepted around the number but not between sign and digits: " -5 " is -5, "- 5"
// is a format error.
int SimpleEquationCalculator::ParseNumber(const std::string& text) {
    std::size_t i = 0;
    std::size_t n = text.size();
    while (i < n && IsWhite(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::size_t digitsStart = i;
    std::int64_t magnitude = 0;
    bool overflow = false;
    // One more than the largest int, the magnitude of the smallest one. "-2147483648" is therefore
    // accepted while "2147483648" overflows.
    constexpr std::int64_t LIMIT = static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Adding up stops once the limit is passed, so the 64-bit magnitude cannot overflow
        // itself. The digits are still scanned to the end, so a long number with a stray letter is
        // reported as malformed rather than too large.
        if (!overflow) {
            magnitude = magnitude * 10 + (text[i] - '0');
            overflow = magnitude > LIMIT;
        }
    }
    bool hasDigits = i > digitsStart;
    while (i < n && IsWhite(text[i])) ++i;
    if (!hasDigits || i != n) throw platform::FormatError::NotAWholeNumber(text);
    if (overflow || (!negative && magnitude == LIMIT)) throw platform::OverflowError::BeyondInt32(text);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

NodePtr SimpleEquationCalculator::ParseNode(const std::string& member) {
    return std::make_shared<ValueNode>(ParseNumber(member));
}

namespace {
// [number, operator, ..., =, result]: the left side's value equals the result.
bool Holds(const std::vector<std::string>& members, bool* exact) {
    if (members.size() < 5 || members.size() % 2 == 0)
        throw platform::ArgumentError("An equation needs an odd number of members, at least 5; got " +
                                          std::to_string(members.size()),
                                      "members");
    // Leaves out "=" and the result: of [9, +, 8, =, 17] the first 3 members are evaluated. The
    // result is parsed afterwards, so a failure on the left side is raised first.
    int computed = Evaluate(members.data(), members.size() - 2, exact);
    return SimpleEquationCalculator::ParseNumber(members.back()) == computed;
}
} // namespace

bool SimpleEquationCalculator::IsRight(const std::vector<std::string>& members) { return Holds(members, nullptr); }

bool SimpleEquationCalculator::IsRightExactly(const std::vector<std::string>& members) {
    bool exact = true;
    // The flag is final only after Holds has returned, so it must stay on the right of &&.
    return Holds(members, &exact) && exact;
}

int SimpleEquationCalculator::Calculate(const std::vector<std::string>& members) {
    return Evaluate(members.data(), members.size());
}

int SimpleEquationCalculator::CalculateEmptyForNormal(const std::vector<std::string>& members) {
    std::ptrdiff_t missing = -1;
    for (std::size_t k = 0; k < members.size(); ++k) {
        if (members[k].empty()) {
            missing = static_cast<std::ptrdiff_t>(k);
            break;
        }
    }
    // With the result missing the left side is simply evaluated, at whatever length. A single
    // empty member leaves a count of 0, which Evaluate refuses.
    if (!members.empty() && missing == static_cast<std::ptrdiff_t>(members.size()) - 1)
        return Evaluate(members.data(), members.size() >= 2 ? members.size() - 2 : 0);

    const std::string& a = MemberAt(members, 0);
    const std::string& op = MemberAt(members, 1);
    const std::string& b = MemberAt(members, 2);
    const std::string& c = MemberAt(members, 4);
    // The second number is wanted, and its inverse depends on the operator: 20 / ? = 5 is 20 / 5 =
    // 4, but 4 x ? = 20 is 20 / 4 = 5. An empty operator also arrives here and is raised as
    // unknown.
    if (missing != 0) {
        switch (ToOp(op)) {
        case Op::Add: return Calculate3(c, "-", a);
        case Op::Subtract: return Calculate3(a, "-", c);
        case Op::Multiply: return Calculate3(c, "/", a);
        case Op::Divide: return Calculate3(a, "/", c);
        case Op::Unknown: break;
        }
        throw platform::ArgumentOutOfRangeError("", op, "Unknown operator '" + op + "': the missing number cannot be worked out");
    }
    // The first number is c with the inverse operator applied to b: ? - 3 = 5 becomes 5 + 3 = 8.
    std::string members3[3] = {c, GetInverseOperator(op), b};
    return Evaluate(members3, 3);
}

// Each round replaces two nodes and one operator by one node at the same place, so a well-formed
// list keeps one node more than it has operators. For 9 + 2 x 3 the product is joined first,
// leaving [9, 2 x 3] and [+]. Both lists are taken by value, so the caller's stay whole.
NodePtr SimpleEquationCalculator::Reduce(std::vector<NodePtr> nodes, std::vector<std::string> operators) {
    while (!operators.empty()) {
        int i = GetHighestOperatorIndex(operators);
        if (i < 0) ThrowUnknownOperator(operators.front());
        auto index = static_cast<std::size_t>(i);
        if (index + 1 >= nodes.size()) ThrowNoOperandAfter(index + 1, operators[index]);
        // The joined node has to exist before the erase, which removes the two entries it is made
        // from.
        auto node = std::make_shared<EquationNode>(nodes[index], nodes[index + 1], operators[index]);
        nodes.erase(nodes.begin() + i, nodes.begin() + i + 2);
        operators.erase(operators.begin() + i);
        nodes.insert(nodes.begin() + i, std::move(node));
    }
    if (nodes.empty()) throw platform::InvalidOperationError("An empty list of members has no value");
    return nodes.front();
}

int SimpleEquationCalculator::GetHighestOperatorIndex(const std::vector<std::string>& operators) {
    // Two passes are needed: in 9 - 2 / 1 the answer is 1, although "-" comes first.
    for (std::size_t k = 0; k < operators.size(); ++k) {
        Op op = ToOp(operators[k]);
        if (op == Op::Multiply || op == Op::Divide) return static_cast<int>(k);
    }
    for (std::size_t k = 0; k < operators.size(); ++k) {
        Op op = ToOp(operators[k]);
        if (op == Op::Add || op == Op::Subtract) return static_cast<int>(k);
    }
    return -1;
}

// Fits solving for the first operand only. For the second one in a - b = c the answer is a - c,
// which CalculateEmptyForNormal handles by itself.
std::string SimpleEquationCalculator::GetInverseOperator(const std::string& op) {
    switch (ToOp(op)) {
    case Op::Add: return "-";
    case Op::Subtract: return "+";
    case Op::Multiply: return "/";
    case Op::Divide: return "*";
    case Op::Unknown: break;
    }
    throw platform::ArgumentOutOfRangeError("op", op);
}
