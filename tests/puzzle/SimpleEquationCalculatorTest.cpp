/*
 * Checks the arithmetic on equations given as lists of text members such as 9, +, 8, =, 17.
 * Members splits a compact text into such a list, and most suites feed the result to one
 * calculator method inside KindOf, so that a value and an error kind can stand in the same table.
 * Evaluation is run by two paths, the direct Calculate and the tree built by ToNodesAndOperators
 * and Reduce, which must agree on fixed and on random expressions. The other suites cover number
 * parsing, whole equations, solving for a missing number, operator lookup and character classes.
 */
#include "puzzle/SimpleEquationCalculator.h"

#include <climits>
#include <random>

#include <gtest/gtest.h>

#include "ErrorKind.h"
#include "puzzle/CharExtensions.h"

namespace {

// "9,+,8,=,17" -> [9, +, 8, =, 17]; empty text between commas is an empty member.
std::vector<std::string> Members(const std::string& text) {
    std::vector<std::string> members;
    // Without this the loop would return one empty member for an empty text, and the cases for an
    // empty list would test a bad number instead.
    if (text.empty()) return members;
    std::size_t start = 0;
    while (true) {
        auto comma = text.find(',', start);
        // With no further comma the rest of the text is the last member; otherwise the length is
        // the distance to the comma.
        members.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        // After a trailing comma start equals the text length, which find and substr both accept.
        // One more empty member results, so "6,+,7,=," has five members and "3,+" has two.
        start = comma + 1;
    }
    return members;
}

// The evaluation the way the tree types spell it out.
int TreeCalculate(const std::vector<std::string>& members) {
    // The nodes are parsed from members while they are walked, so members has to stay alive until
    // Reduce is done, and a bad number may raise its error there and not here.
    auto [nodes, operators] = SimpleEquationCalculator::ToNodesAndOperators(members);
    return SimpleEquationCalculator::Reduce(nodes, operators)->Result();
}

// One expression with its expected outcome. The value is compared only when error is None; the
// failing rows carry 0 as a filler.
struct ValueCase {
    const char* members;
    int value;
    ErrorKind error;
};

// Lets the test framework print the members of a failing case in readable form.
std::ostream& operator<<(std::ostream& out, const ValueCase& c) { return out << "[" << c.members << "]"; }

class CalculateTest : public testing::TestWithParam<ValueCase> {};

TEST_P(CalculateTest, GivesValueOrErrorKindByBothPaths) {
    const auto& c = GetParam();
    auto members = Members(c.members);
    // Each path has its own result and its own KindOf, so a failure in one does not keep the other
    // from running.
    int fast = 0;
    int tree = 0;
    EXPECT_EQ(KindOf([&] { fast = SimpleEquationCalculator::Calculate(members); }), c.error);
    EXPECT_EQ(KindOf([&] { tree = TreeCalculate(members); }), c.error);
    if (c.error == ErrorKind::None) {
        EXPECT_EQ(fast, c.value);
        EXPECT_EQ(tree, c.value);
    }
}

constexpr ErrorKind OK = ErrorKind::None;

// Operators of equal rank run from left to right: 8 / 4 x 2 is 2 x 2 = 4, and 100 / 7 / 2 is 14 /
// 2 = 7. Division cuts towards zero, so -7 / 2 is -3. Results wrap at 32 bits: 65536 x 65536 is 2
// to the power 32, which leaves 0, and the smallest number divided by -1 is itself again. An
// equals sign is no operator here, so a whole equation is refused.
INSTANTIATE_TEST_SUITE_P(
    Expressions, CalculateTest,
    testing::Values(ValueCase{"5", 5, OK}, ValueCase{"2,+,3,x,4", 14, OK}, ValueCase{"8,/,4,x,2", 4, OK},
                    ValueCase{"9,-,3,-,2", 4, OK}, ValueCase{"2,x,3,+,4,/,2", 8, OK}, ValueCase{"1,-,2,-,3", -4, OK},
                    ValueCase{"10,-,2,x,3,+,1", 5, OK}, ValueCase{"3,*,4", 12, OK}, ValueCase{"7,/,2", 3, OK},
                    ValueCase{"-7,/,2", -3, OK}, ValueCase{"7,/,-2", -3, OK}, ValueCase{"2147483647,+,1", INT_MIN, OK},
                    ValueCase{"-2147483648,-,1", INT_MAX, OK}, ValueCase{"65536,x,65536", 0, OK},
                    ValueCase{"-2147483648,/,-1", INT_MIN, OK}, ValueCase{"100,/,7,/,2", 7, OK},
                    // Failures.
                    ValueCase{"", 0, ErrorKind::InvalidOperation}, ValueCase{"4,%,2", 0, ErrorKind::OutOfRange},
                    ValueCase{"4,+,2,=,6", 0, ErrorKind::OutOfRange}, ValueCase{"1,+", 0, ErrorKind::OutOfRange},
                    ValueCase{"1,+,2,-", 0, ErrorKind::OutOfRange}, ValueCase{"7,/,0", 0, ErrorKind::DivideByZero},
                    ValueCase{"1,+,7,/,0", 0, ErrorKind::DivideByZero}, ValueCase{"a,+,2", 0, ErrorKind::Format},
                    ValueCase{"2147483648,+,1", 0, ErrorKind::Overflow},
                    // An unknown operator is found before any division runs, a bad number before either.
                    ValueCase{"4,%,2,/,0", 0, ErrorKind::OutOfRange}, ValueCase{"4,%,b", 0, ErrorKind::Format}));

// Random well- and ill-formed expressions: the folding evaluator must agree with
// the tree in value, error kind and message.
TEST(CalculateAgreement, FastPathMatchesTreeOnRandomExpressions) {
    // A fixed seed with plain remainders gives the same expressions on every platform, since the
    // output of mt19937 is set by the standard while that of the library's distributions is not.
    std::mt19937 rng(1234);
    // The two limits of int make wrapping common, and the last two entries bring in a leading
    // space and a plus sign.
    const std::vector<std::string> operands = {"0", "1", "2", "7", "-3", "12", "2147483647", "-2147483648", " 5", "+9"};
    const std::vector<std::string> operators = {"+", "-", "x", "*", "/"};
    // Each of these is wrong in an operand place and in an operator place, so it can be put
    // anywhere.
    const std::vector<std::string> bad = {"%", "=", "q", "1.5", "99999999999", ""};
    for (int round = 0; round < 5000; ++round) {
        // Lengths run from 1 to 9. An even length ends on an operator, which covers the missing
        // last number without a special case.
        int length = 1 + static_cast<int>(rng() % 9);
        std::vector<std::string> members;
        for (int i = 0; i < length; ++i) {
            // About one member in 40 is spoiled, so a nine-member expression stays whole in
            // roughly four of five rounds and both outcomes get tested.
            bool spoil = rng() % 40 == 0;
            if (spoil)
                members.push_back(bad[rng() % bad.size()]);
            else if (i % 2 == 0)
                members.push_back(operands[rng() % operands.size()]);
            else
                members.push_back(operators[rng() % operators.size()]);
        }
        std::string fastMessage;
        std::string treeMessage;
        int fast = 0;
        int tree = 0;
        auto fastKind = KindOf([&] { fast = SimpleEquationCalculator::Calculate(members); }, &fastMessage);
        auto treeKind = KindOf([&] { tree = TreeCalculate(members); }, &treeMessage);
        // Brackets make empty members and leading spaces visible in the failure text.
        std::string shown;
        for (const auto& m : members) shown += "[" + m + "]";
        ASSERT_EQ(fastKind, treeKind) << shown;
        if (fastKind == ErrorKind::None) {
            // An assertion that fails ends the test, so the first expression that differs is the
            // one reported.
            ASSERT_EQ(fast, tree) << shown;
        } else if (fastKind == ErrorKind::DivideByZero) {
            // The message for a division by zero holds the computed operands, as in -12/0, so
            // comparing it also checks the values that reached the division. Texts for the other
            // kinds are compared in CalculateFailureTest.
            ASSERT_EQ(fastMessage, treeMessage) << shown;
        }
    }
}

// A failure says what is wrong with the members, in the game's words, the
// same by both paths.
struct FailureCase {
    // The text both paths must give, compared in full and not by a part of it.
    const char* members;
    ErrorKind error;
    const char* says;
};

std::ostream& operator<<(std::ostream& out, const FailureCase& c) { return out << "[" << c.members << "]"; }

class CalculateFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(CalculateFailureTest, NamesWhatIsWrong) {
    const auto& c = GetParam();
    auto members = Members(c.members);
    std::string fast, tree;
    EXPECT_EQ(KindOf([&] { SimpleEquationCalculator::Calculate(members); }, &fast), c.error);
    EXPECT_EQ(KindOf([&] { TreeCalculate(members); }, &tree), c.error);
    EXPECT_EQ(fast, c.says);
    EXPECT_EQ(tree, c.says);
}

// The bad text is quoted as it was given: the single space in the fifth row appears between the
// quotes untrimmed. A number that is too large gets its own kind and names the limits, apart from
// text that is no number.
INSTANTIATE_TEST_SUITE_P(
    Messages, CalculateFailureTest,
    testing::Values(FailureCase{"", ErrorKind::InvalidOperation, "An empty list of members has no value"},
                    FailureCase{"4,%,2", ErrorKind::OutOfRange, "'%' is not an operator (they are +, -, x or * and /)"},
                    FailureCase{"1,+", ErrorKind::OutOfRange, "The operator '+' has no number after it"},
                    FailureCase{"a,+,2", ErrorKind::Format, "'a' is not a whole number"},
                    FailureCase{"1,+, ", ErrorKind::Format, "' ' is not a whole number"},
                    FailureCase{"2147483648,+,1", ErrorKind::Overflow,
                                "'2147483648' is outside the 32-bit range of whole numbers, -2147483648 to 2147483647"}));

// Members are counted from 0 in the message. "3,+" fills places 0 and 1, so the first one lacking
// is 2, the place of b.
TEST(CalculateEmptyForNormalErrors, AShortListSaysWhichMemberIsMissing) {
    std::string message;
    EXPECT_EQ(KindOf([&] { SimpleEquationCalculator::CalculateEmptyForNormal(Members("3,+")); }, &message),
              ErrorKind::OutOfRange);
    EXPECT_EQ(message, "The equation [a, op, b, =, c] has no member 2: it has 2");
    EXPECT_EQ(KindOf([&] { SimpleEquationCalculator::ParseNumber(""); }, &message), ErrorKind::Format);
    EXPECT_EQ(message, "An empty text is not a whole number");
}

// Shared by the rounding and the exact suite. The flag right is compared only when error is OK.
struct RightCase {
    const char* members;
    bool right;
    ErrorKind error;
};

std::ostream& operator<<(std::ostream& out, const RightCase& c) { return out << "[" << c.members << "]"; }

class IsRightTest : public testing::TestWithParam<RightCase> {};

TEST_P(IsRightTest, JudgesWholeEquation) {
    const auto& c = GetParam();
    // The starting value alone could pass a row that expects false, which is why the error kind is
    // checked first.
    bool right = false;
    EXPECT_EQ(KindOf([&] { right = SimpleEquationCalculator::IsRight(Members(c.members)); }), c.error);
    if (c.error == OK) {
        EXPECT_EQ(right, c.right);
    }
}

// This judgement uses the cutting division, so 7 / 2 = 3 counts as right. The member before the
// last is not compared with an equals sign, as the row with a question mark shows. A division by
// zero or an unreadable number raises an error and is not reported as a wrong equation.
INSTANTIATE_TEST_SUITE_P(
    Equations, IsRightTest,
    testing::Values(RightCase{"9,+,8,=,17", true, OK}, RightCase{"9,+,8,=,18", false, OK},
                    RightCase{"7,/,2,=,3", true, OK}, RightCase{"2,x,3,+,4,=,10", true, OK},
                    RightCase{"9,+,8,?,17", true, OK}, RightCase{"9,+,8,=, 17 ", true, OK},
                    RightCase{"1,+,2", false, ErrorKind::Argument}, RightCase{"1,+,2,=,3,4", false, ErrorKind::Argument},
                    RightCase{"7,/,0,=,0", false, ErrorKind::DivideByZero},
                    RightCase{"9,+,8,=,abc", false, ErrorKind::Format}, RightCase{"9,+,,=,9", false, ErrorKind::Format}));

class IsRightExactlyTest : public testing::TestWithParam<RightCase> {};

// The board's judgement: a division must come out whole, wherever it stands.
TEST_P(IsRightExactlyTest, JudgesWholeEquationWithoutRounding) {
    const auto& c = GetParam();
    bool right = false;
    EXPECT_EQ(KindOf([&] { right = SimpleEquationCalculator::IsRightExactly(Members(c.members)); }), c.error);
    if (c.error == OK) {
        EXPECT_EQ(right, c.right);
    }
}

// A division that leaves a rest makes the equation wrong even where cutting would give the stated
// result: 7 / 2 x 2 would be 3 x 2 = 6, and 1 + 9 / 2 would be 1 + 4 = 5. What counts is the value
// at the moment of dividing, so 2 x 7 / 2 passes, being 14 / 2. The last row shows that the result
// is still parsed after an inexact division, since it gives a Format error and not false.
INSTANTIATE_TEST_SUITE_P(
    Equations, IsRightExactlyTest,
    testing::Values(RightCase{"18,/,6,=,3", true, OK}, RightCase{"18,/,5,=,3", false, OK},
                    RightCase{"7,/,2,=,3", false, OK}, RightCase{"-7,/,2,=,-3", false, OK},
                    RightCase{"-8,/,2,=,-4", true, OK}, RightCase{"0,/,5,=,0", true, OK},
                    RightCase{"9,+,8,=,17", true, OK}, RightCase{"9,+,8,=,18", false, OK},
                    RightCase{"2,x,7,/,2,=,7", true, OK}, RightCase{"7,/,2,x,2,=,6", false, OK},
                    RightCase{"1,+,9,/,2,=,5", false, OK}, RightCase{"100,/,5,/,4,=,5", true, OK},
                    RightCase{"1,+,2", false, ErrorKind::Argument}, RightCase{"7,/,0,=,0", false, ErrorKind::DivideByZero},
                    RightCase{"7,/,2,=,abc", false, ErrorKind::Format}));

// The message consists of the two operands as numbers, with the sign of the first one kept.
TEST(IsRightErrors, DivisionByZeroNamesTheDivision) {
    std::string message;
    EXPECT_EQ(KindOf([&] { SimpleEquationCalculator::IsRight(Members("7,/,0,=,0")); }, &message),
              ErrorKind::DivideByZero);
    EXPECT_EQ(message, "7/0");
    EXPECT_EQ(KindOf([&] { SimpleEquationCalculator::Calculate(Members("-12,/,0")); }, &message),
              ErrorKind::DivideByZero);
    EXPECT_EQ(message, "-12/0");
}

struct ParseCase {
    const char* text;
    int value;
    ErrorKind error;
};

std::ostream& operator<<(std::ostream& out, const ParseCase& c) { return out << "'" << c.text << "'"; }

class ParseNumberTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, AcceptsDecimal32BitIntegersOnly) {
    const auto& c = GetParam();
    int value = 0;
    EXPECT_EQ(KindOf([&] { value = SimpleEquationCalculator::ParseNumber(c.text); }), c.error);
    if (c.error == OK) {
        EXPECT_EQ(value, c.value);
    }
}

// Space, tab and line break around the number are allowed, but not inside it, and one sign may
// lead. Leading zeros do not switch to octal, so 007 is 7. Digits alone that do not fit give
// Overflow, however many there are; the last row would not fit into 64 bits either.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumberTest,
    testing::Values(ParseCase{"12", 12, OK}, ParseCase{" 12", 12, OK}, ParseCase{"+12", 12, OK},
                    ParseCase{"-12", -12, OK}, ParseCase{"\t12\n", 12, OK}, ParseCase{"007", 7, OK},
                    ParseCase{"2147483647", INT_MAX, OK}, ParseCase{"-2147483648", INT_MIN, OK},
                    ParseCase{"1.5", 0, ErrorKind::Format}, ParseCase{"12a", 0, ErrorKind::Format},
                    ParseCase{"", 0, ErrorKind::Format}, ParseCase{"  ", 0, ErrorKind::Format},
                    ParseCase{"+", 0, ErrorKind::Format}, ParseCase{"++1", 0, ErrorKind::Format},
                    ParseCase{"1 2", 0, ErrorKind::Format}, ParseCase{"0x10", 0, ErrorKind::Format},
                    ParseCase{"2147483648", 0, ErrorKind::Overflow}, ParseCase{"-2147483649", 0, ErrorKind::Overflow},
                    ParseCase{"99999999999999999999999", 0, ErrorKind::Overflow}));

// Reuses ValueCase; an empty member marks the number to solve for.
class CalculateEmptyForNormalTest : public testing::TestWithParam<ValueCase> {};

TEST_P(CalculateEmptyForNormalTest, SolvesForTheMissingNumber) {
    const auto& c = GetParam();
    int value = 0;
    EXPECT_EQ(KindOf([&] { value = SimpleEquationCalculator::CalculateEmptyForNormal(Members(c.members)); }), c.error);
    if (c.error == OK) {
        EXPECT_EQ(value, c.value);
    }
}

// A missing first number comes from the inverse operator: for ? x 4 = 12 it is 12 / 4 = 3. A
// missing second number after + or x does too, 10 - 3 = 7. After - or / it comes from the same
// operator, since 5 - ? = 2 gives 5 - 2 and 12 / ? = 4 gives 12 / 4. The division cuts, so 7 / ? =
// 2 yields 3. Solving ? x 0 = 12 divides by zero.
INSTANTIATE_TEST_SUITE_P(
    Equations, CalculateEmptyForNormalTest,
    testing::Values(ValueCase{",x,4,=,12", 3, OK}, ValueCase{"12,/,,=,4", 3, OK}, ValueCase{"5,-,,=,2", 3, OK},
                    ValueCase{"6,+,7,=,", 13, OK}, ValueCase{"7,/,,=,2", 3, OK}, ValueCase{",+,4,=,9", 5, OK},
                    ValueCase{",-,4,=,9", 13, OK}, ValueCase{",/,4,=,3", 12, OK}, ValueCase{"3,+,,=,10", 7, OK},
                    ValueCase{"3,x,,=,12", 4, OK}, ValueCase{"3,*,,=,12", 4, OK},
                    // With nothing missing the second operand is computed.
                    ValueCase{"5,+,3,=,9", 4, OK}, ValueCase{"3,%,,=,12", 0, ErrorKind::OutOfRange},
                    ValueCase{",%,4,=,12", 0, ErrorKind::OutOfRange}, ValueCase{",x,0,=,12", 0, ErrorKind::DivideByZero},
                    ValueCase{"3,+,", 3, OK}, ValueCase{"3,+", 0, ErrorKind::OutOfRange}));

// The action is stored as a function, so the error is raised inside the test body and not while
// the table is built.
struct NamedErrorCase {
    const char* what;
    std::function<void()> action;
    const char* paramName;
    const char* actualValue;
};

std::ostream& operator<<(std::ostream& out, const NamedErrorCase& c) { return out << c.what; }

class NamedOutOfRangeTest : public testing::TestWithParam<NamedErrorCase> {};

// The error is caught here and not through KindOf because its fields are compared. FAIL covers an
// action that returns normally, and an error of another type is left to the framework, which
// reports it as a failure.
TEST_P(NamedOutOfRangeTest, NamesTheArgument) {
    const auto& c = GetParam();
    try {
        c.action();
        FAIL() << "no error raised";
    } catch (const platform::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), c.paramName);
        EXPECT_EQ(e.ActualValue(), c.actualValue);
    }
}

// The two methods name their argument differently, mathOperator and op, and an empty operator is
// reported as an empty value.
INSTANTIATE_TEST_SUITE_P(
    Operators, NamedOutOfRangeTest,
    testing::Values(NamedErrorCase{"Calculate %", [] { EquationNode::Calculate(4, 2, "%"); }, "mathOperator", "%"},
                    NamedErrorCase{"Calculate =", [] { EquationNode::Calculate(4, 2, "="); }, "mathOperator", "="},
                    NamedErrorCase{"Inverse %", [] { SimpleEquationCalculator::GetInverseOperator("%"); }, "op", "%"},
                    NamedErrorCase{"Inverse empty", [] { SimpleEquationCalculator::GetInverseOperator(""); }, "op", ""}));

// Both "*" and "x" multiply. The last line doubles 2147483647 to 4294967294, which is -2 when kept
// in 32 bits.
TEST(EquationNodeCalculate, AppliesEachOperatorForm) {
    EXPECT_EQ(EquationNode::Calculate(7, 3, "+"), 10);
    EXPECT_EQ(EquationNode::Calculate(7, 3, "-"), 4);
    EXPECT_EQ(EquationNode::Calculate(7, 3, "*"), 21);
    EXPECT_EQ(EquationNode::Calculate(7, 3, "x"), 21);
    EXPECT_EQ(EquationNode::Calculate(-7, 2, "/"), -3);
    EXPECT_EQ(EquationNode::Calculate(INT_MAX, 2, "x"), -2);
}

// The inverse of "/" is "*", so inverting "x" twice gives the other sign for the product and not
// "x" again.
TEST(GetInverseOperator, InvertsEachOperator) {
    EXPECT_EQ(SimpleEquationCalculator::GetInverseOperator("+"), "-");
    EXPECT_EQ(SimpleEquationCalculator::GetInverseOperator("-"), "+");
    EXPECT_EQ(SimpleEquationCalculator::GetInverseOperator("*"), "/");
    EXPECT_EQ(SimpleEquationCalculator::GetInverseOperator("x"), "/");
    EXPECT_EQ(SimpleEquationCalculator::GetInverseOperator("/"), "*");
}

// The first product wins wherever it stands, then the first sum. Taking the leftmost of equal rank
// fits evaluation from left to right. Unknown operators are passed over, so "%", "=", "+" gives 2,
// and -1 means that no known operator was found.
TEST(GetHighestOperatorIndex, PrefersFirstProductThenFirstSum) {
    using C = SimpleEquationCalculator;
    EXPECT_EQ(C::GetHighestOperatorIndex({"+", "x", "-", "/"}), 1);
    EXPECT_EQ(C::GetHighestOperatorIndex({"+", "-", "/"}), 2);
    EXPECT_EQ(C::GetHighestOperatorIndex({"-", "+"}), 0);
    EXPECT_EQ(C::GetHighestOperatorIndex({"%", "=", "+"}), 2);
    EXPECT_EQ(C::GetHighestOperatorIndex({"%", "="}), -1);
    EXPECT_EQ(C::GetHighestOperatorIndex({}), -1);
}

TEST(ReduceTree, BindsProductsBeforeSums) {
    auto members = Members("2,+,3,x,4");
    auto [nodes, operators] = SimpleEquationCalculator::ToNodesAndOperators(members);
    // The cast gives null if the root is a plain number, and the assertion below stops the test
    // before it is used.
    auto root = std::dynamic_pointer_cast<EquationNode>(SimpleEquationCalculator::Reduce(nodes, operators));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Operator(), "+");
    auto left = std::dynamic_pointer_cast<ValueNode>(root->Left());
    auto right = std::dynamic_pointer_cast<EquationNode>(root->Right());
    // For 2 + 3 x 4 the product has to hang below the sum on the right; the other shape would give
    // 5 x 4 = 20.
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->Value(), 2);
    EXPECT_EQ(right->Operator(), "x");
    EXPECT_EQ(root->Result(), 14);
}

TEST(ToNodesAndOperators, ParsesOperandsOnlyWhenRead) {
    auto members = Members("a,+,2,-,3");
    auto [nodes, operators] = SimpleEquationCalculator::ToNodesAndOperators(members);
    // Walking the operators does not touch member 0, so the bad "a" goes unnoticed until the nodes
    // are walked.
    EXPECT_EQ(LinqExtensions::ToVector(operators), (std::vector<std::string>{"+", "-"}));
    EXPECT_EQ(KindOf([&] { LinqExtensions::ToVector(nodes); }), ErrorKind::Format);
    // The nodes view reads members afresh on each walk, so after this change the same view that
    // just failed gives 1, 2, 3.
    members[0] = "1";
    std::vector<int> values;
    for (const auto& node : nodes) values.push_back(node->Result());
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3}));
}

// The three answers are independent flags, and a character may have none of them.
struct CharCase {
    char16_t c;
    bool number;
    bool primaryOperator;
    bool bracket;
};
// Prints the code point in hex, because several of the characters have no visible form. The stream
// is set back to decimal for whatever is printed after it.
void PrintTo(const CharCase& c, std::ostream* out) {
    *out << "U+" << std::hex << static_cast<unsigned>(c.c) << std::dec;
}

class CharExtensionsTest : public testing::TestWithParam<CharCase> {};

TEST_P(CharExtensionsTest, ClassifiesCharacter) {
    const auto& c = GetParam();
    EXPECT_EQ(CharExtensions::IsNumber(c.c), c.number) << static_cast<int>(c.c);
    EXPECT_EQ(CharExtensions::IsPrimaryArithmeticOperator(c.c), c.primaryOperator) << static_cast<int>(c.c);
    EXPECT_EQ(CharExtensions::IsBrackets(c.c), c.bracket) << static_cast<int>(c.c);
}

// IsNumber goes by the Unicode number classes and not just by 0 to 9. As an operator only the
// small x counts, not X, and "*" is no primary operator although the calculator accepts it. The
// lone surrogate needs a cast because it cannot be written as an escape.
INSTANTIATE_TEST_SUITE_P(
    Characters, CharExtensionsTest,
    testing::Values(CharCase{u'0', true, false, false}, CharCase{u'9', true, false, false},
                    CharCase{u'\u00B2', true, false, false},  // superscript two
                    CharCase{u'\u0663', true, false, false},  // Arabic-Indic three
                    CharCase{u'\u216B', true, false, false},  // Roman numeral twelve
                    CharCase{u'\uFF19', true, false, false},  // full-width nine
                    CharCase{u'a', false, false, false}, CharCase{u'X', false, false, false},
                    CharCase{u'x', false, true, false}, CharCase{u'+', false, true, false},
                    CharCase{u'-', false, true, false}, CharCase{u'/', false, true, false},
                    CharCase{u'*', false, false, false}, CharCase{u'=', false, false, false},
                    CharCase{u'(', false, false, true}, CharCase{u')', false, false, true},
                    CharCase{static_cast<char16_t>(0xD800), false, false, false}, CharCase{u'\uFFFF', false, false, false}));

} // namespace
