#pragma once
// The one place where `a op b` is worked out: the game's evaluator, the level
// maker's sketch and model, the solver and the level checks all come here, so
// the rules live once. Sums, differences and products wrap as 32-bit two's
// complement; division truncates toward zero, which the stored levels rely
// on, and IsExact says whether a quotient is one we would make.
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace Operation {

enum class Op : std::uint8_t { Add, Subtract, Multiply, Divide };

// '+', '-', 'x' or '*', '/'.
constexpr std::optional<Op> FromSymbol(char symbol) {
    switch (symbol) {
    case '+': return Op::Add;
    case '-': return Op::Subtract;
    case 'x':
    case '*': return Op::Multiply;
    case '/': return Op::Divide;
    default: return std::nullopt;
    }
}

constexpr std::optional<Op> FromText(std::string_view text) {
    return text.size() == 1 ? FromSymbol(text[0]) : std::nullopt;
}

// The symbol the board shows: '+', '-', 'x', '/'.
constexpr char Symbol(Op op) {
    constexpr char SYMBOLS[] = {'+', '-', 'x', '/'};
    return SYMBOLS[static_cast<int>(op)];
}

constexpr int Wrap(std::int64_t value) {
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// a op b into `out`; false only for a division by zero, leaving `out` alone.
constexpr bool TryApply(int a, Op op, int b, int& out) {
    switch (op) {
    case Op::Add: out = Wrap(std::int64_t{a} + b); return true;
    case Op::Subtract: out = Wrap(std::int64_t{a} - b); return true;
    case Op::Multiply: out = Wrap(std::int64_t{a} * b); return true;
    case Op::Divide:
        if (b == 0) return false;
        // The one quotient that does not fit wraps like the other operations.
        out = Wrap(std::int64_t{a} / b);
        return true;
    }
    return false;
}

// Whether a op b needs no rounding: every sum, difference and product, and a
// division by a non-zero number that leaves no remainder.
constexpr bool IsExact(int a, Op op, int b) {
    if (op != Op::Divide) return true;
    return b != 0 && std::int64_t{a} % b == 0;
}

// a op b = c holds under the game's (truncating) rule.
constexpr bool Holds(int a, Op op, int b, int c) {
    int value = 0;
    return TryApply(a, op, b, value) && value == c;
}

} // namespace Operation
