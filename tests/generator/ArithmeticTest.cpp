// The generator's direct arithmetic must give the game evaluator's answers
// and raise its errors, or filled puzzles would disagree with the board.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "generator/Arithmetic.h"
#include "puzzle/SimpleEquationCalculator.h"

namespace {

using Game::Algorithm::Arithmetic::Calculate;
using Game::Algorithm::Arithmetic::CalculateEmptyForNormal;
using Members = std::vector<std::string>;

// Runs both and compares either the value or the kind of error.
template <typename A, typename B>
void ExpectSame(A ours, B theirs, const std::string& what) {
    // Both names stay empty when nothing is thrown, so comparing them also catches one side
    // throwing while the other returns.
    std::string ourError, theirError;
    int ourValue = 0, theirValue = 0;
    try {
        ourValue = ours();
    } catch (const std::exception& e) {
        // std::exception is polymorphic, so typeid through the reference names the type actually
        // thrown, and a format error differs from an overflow.
        ourError = typeid(e).name();
    }
    try {
        theirValue = theirs();
    } catch (const std::exception& e) {
        theirError = typeid(e).name();
    }
    EXPECT_EQ(ourError, theirError) << what;
    // After a throw the int still holds its initial 0, so values are compared only when both sides
    // returned.
    if (ourError.empty() && theirError.empty()) {
        EXPECT_EQ(ourValue, theirValue) << what;
    }
}

TEST(ArithmeticTest, SingleOperationsMatchTheEvaluator) {
    // The texts sit at the edges of number parsing: both int limits, one value beyond them, a
    // leading space or plus, a fraction, a trailing letter and nothing. With six operators that
    // makes 12 x 6 x 12 = 864 pairs of calls.
    const Members numbers{"7", "-7", "0", "2", " 12", "+12", "2147483647", "-2147483648", "1.5", "12a", "", "99999999999"};
    const Members operators{"+", "-", "x", "*", "/", "%"};
    for (const auto& a : numbers)
        for (const auto& op : operators)
            for (const auto& b : numbers)
                ExpectSame([&] { return Calculate(a, op, b); },
                           [&] { return SimpleEquationCalculator::Calculate({a, op, b}); }, a + op + b);
}

TEST(ArithmeticTest, MissingNumberMatchesTheEvaluator) {
    // Besides plain blanks there are cases without an exact answer, such as 7 / _ = 2, a zero
    // divisor, a letter as operand and, last, a row with no blank.
    const std::vector<Members> cases{{"", "x", "4", "=", "12"}, {"12", "/", "", "=", "4"}, {"5", "-", "", "=", "2"},
                                     {"6", "+", "7", "=", ""},  {"7", "/", "", "=", "2"},  {"", "-", "3", "=", "4"},
                                     {"", "/", "3", "=", "4"},  {"7", "+", "", "=", "9"},  {"7", "x", "", "=", "0"},
                                     {"", "/", "0", "=", "4"},  {"3", "%", "", "=", "4"},  {"", "+", "x", "=", "4"},
                                     {"1", "+", "2", "=", "3"}};
    for (const auto& m : cases) {
        std::string text;
        for (const auto& s : m) text += s.empty() ? "_" : s;
        // The direct version takes the texts one by one and is not given m[3], the equals sign;
        // the evaluator gets the whole row.
        ExpectSame([&] { return CalculateEmptyForNormal(m[0], m[1], m[2], m[4]); },
                   [&] { return SimpleEquationCalculator::CalculateEmptyForNormal(m); }, text);
    }
}

} // namespace
