// The generator evaluates single operations thousands of times for every
// puzzle it makes, so it does them directly on the cell texts instead of
// building the general evaluator's expression tree; the results and errors are
// the evaluator's, which the tests check case by case.
#include "generator/Arithmetic.h"

#include <cctype>
#include <cstdint>

#include "platform/Errors.h"
#include "puzzle/Operation.h"

namespace Game::Algorithm::Arithmetic {

namespace {

// An unknown operator raises before anything is computed, and a refusal by TryApply is reported as
// a division by zero.
int Apply(int first, const std::string& op, int second) {
    auto code = Operation::FromText(op);
    if (!code) throw platform::ArgumentOutOfRangeError("mathOperator", op);
    int value = 0;
    if (!Operation::TryApply(first, *code, second, value)) throw platform::DivideByZeroError(std::to_string(first) + "/0");
    return value;
}

const char* Inverse(const std::string& op) {
    if (op == "+") return "-";
    if (op == "-") return "+";
    if (op == "*" || op == "x") return "/";
    if (op == "/") return "*";
    throw platform::ArgumentOutOfRangeError("op", op);
}

enum class ParseOutcome { Ok, Format, Overflow };

ParseOutcome ParseInto(const std::string& text, int& out) {
    // The generator writes short plain decimals; read those at once.
    std::size_t n = text.size();
    // Nine characters make at most 999999999, which fits an int, so this loop needs no overflow
    // check. Longer text, spaces or a leading "+" go to the full parse below.
    if (n > 0 && n <= 9) {
        std::size_t k = text[0] == '-' ? 1 : 0;
        int value = 0;
        // A lone "-" has no digit after it, so it is not plain and ends as Format below.
        bool plain = k < n;
        for (std::size_t j = k; j < n && plain; ++j) {
            char ch = text[j];
            plain = ch >= '0' && ch <= '9';
            value = value * 10 + (ch - '0');
        }
        if (plain) {
            out = k ? -value : value;
            return ParseOutcome::Ok;
        }
    }
    std::size_t i = 0;
    while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::size_t digitsStart = i;
    std::int64_t value = 0;
    bool overflow = false;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        // Holding the value at 2147483648 keeps the 64-bit sum from overflowing however many
        // digits follow. That exact value is not flagged yet, because "-2147483648" is valid;
        // without the minus, the range check below turns it into Overflow.
        if (value > std::int64_t{INT32_MAX} + 1) overflow = true, value = std::int64_t{INT32_MAX} + 1;
        ++i;
    }
    if (i == digitsStart) return ParseOutcome::Format;
    while (i < n && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    // Checked before the range, so "99999999999x" is a Format error and not an Overflow.
    if (i != n) return ParseOutcome::Format;
    if (negative) value = -value;
    if (overflow || value > INT32_MAX || value < INT32_MIN) return ParseOutcome::Overflow;
    out = static_cast<int>(value);
    return ParseOutcome::Ok;
}

} // namespace

int Parse(const std::string& text) {
    int value = 0;
    switch (ParseInto(text, value)) {
    case ParseOutcome::Ok: return value;
    case ParseOutcome::Overflow: throw platform::OverflowError::BeyondInt32(text);
    case ParseOutcome::Format: break;
    }
    throw platform::FormatError::NotAWholeNumber(text);
}

std::optional<int> TryParse(const std::string& text) {
    int value = 0;
    if (ParseInto(text, value) != ParseOutcome::Ok) return std::nullopt;
    return value;
}

int Calculate(const std::string& a, const std::string& op, const std::string& b) {
    // Both numbers are parsed before the operator is looked at, so a bad number is reported ahead
    // of a bad operator.
    int first = Parse(a);
    int second = Parse(b);
    return Apply(first, op, second);
}

int CalculateEmptyForNormal(const std::string& a, const std::string& op, const std::string& b, const std::string& c) {
    // The first empty member wins; the codes are positions in [a, op, b, =, c], and -1 means none
    // is empty.
    int missing = a.empty() ? 0 : op.empty() ? 1 : b.empty() ? 2 : c.empty() ? 4 : -1;
    if (missing == 4) return Calculate(a, op, b);
    // Solves for b from a and c: 9 - ? = 4 gives 9 - 4 = 5, and 12 / ? = 3 gives 12 / 3 = 4. An
    // empty operator matches no case and raises.
    if (missing != 0) {
        if (op == "+") return Calculate(c, "-", a);
        if (op == "-") return Calculate(a, "-", c);
        if (op == "*" || op == "x") return Calculate(c, "/", a);
        if (op == "/") return Calculate(a, "/", c);
        throw platform::ArgumentOutOfRangeError("", op, "Unknown operator '" + op + "': the missing number cannot be worked out");
    }
    // Here a is missing, so the operation is undone from the result: ? - 3 = 4 gives 4 + 3 = 7.
    return Calculate(c, Inverse(op), b);
}

} // namespace Game::Algorithm::Arithmetic
