/*
 * Runs a table of integer operations through symbol lookup, application, exactness and
 * verification, then checks symbol parsing by itself. A case's character becomes an Op through
 * FromSymbol, and that Op feeds TryApply, IsExact and Holds, so the three must agree on the same
 * operands.
 */
#include <gtest/gtest.h>

#include <climits>

#include "puzzle/Operation.h"

namespace {

using Operation::Op;

struct OperationCase {
    int a;
    char op;
    int b;
    bool defined;
    int value;
    bool exact;
};
void PrintTo(const OperationCase& c, std::ostream* out) { *out << c.a << " " << c.op << " " << c.b; }

class OperationTest : public ::testing::TestWithParam<OperationCase> {};

TEST_P(OperationTest, AppliesWrapsTruncatesAndSaysWhetherExact) {
    const auto& c = GetParam();
    auto op = Operation::FromSymbol(c.op);
    ASSERT_TRUE(op);
    // A marker value shows that TryApply leaves its output alone when the operation is undefined.
    int value = 12345;
    EXPECT_EQ(Operation::TryApply(c.a, *op, c.b, value), c.defined);
    EXPECT_EQ(value, c.defined ? c.value : 12345);
    EXPECT_EQ(Operation::IsExact(c.a, *op, c.b), c.exact);
    // For 7 / 0 the table's value is 0, and Holds must still reject it, since no result is
    // correct.
    EXPECT_EQ(Operation::Holds(c.a, *op, c.b, c.value), c.defined);
}

// Overflow wraps to 32 bits and still counts as exact: 65536 * 65536 is 2^32, which becomes 0.
// Division truncates toward zero, so -7 / 2 gives -3 and is inexact because of the remainder.
INSTANTIATE_TEST_SUITE_P(Cases, OperationTest,
                         ::testing::Values(OperationCase{9, '+', 8, true, 17, true},
                                           OperationCase{INT_MAX, '+', 1, true, INT_MIN, true},
                                           OperationCase{INT_MIN, '-', 1, true, INT_MAX, true},
                                           OperationCase{65536, 'x', 65536, true, 0, true},
                                           OperationCase{3, '*', -4, true, -12, true},
                                           OperationCase{7, '/', 2, true, 3, false},
                                           OperationCase{-7, '/', 2, true, -3, false},
                                           OperationCase{14, '/', 8, true, 1, false},
                                           OperationCase{15, '/', 5, true, 3, true},
                                           OperationCase{INT_MIN, '/', -1, true, INT_MIN, true},
                                           OperationCase{7, '/', 0, false, 0, false}));

TEST(OperationTest, ReadsTheFiveSymbolsAndNothingElse) {
    EXPECT_EQ(Operation::FromText("x"), Op::Multiply);
    EXPECT_EQ(Operation::FromText("*"), Op::Multiply);
    EXPECT_EQ(Operation::FromText("/"), Op::Divide);
    for (const char* text : {"", "%", "++", "X", "="}) EXPECT_FALSE(Operation::FromText(text)) << text;
    // The round trip starts from Op because "x" and "*" both read as Multiply.
    for (Op op : {Op::Add, Op::Subtract, Op::Multiply, Op::Divide})
        EXPECT_EQ(Operation::FromSymbol(Operation::Symbol(op)), op);
}

} // namespace
