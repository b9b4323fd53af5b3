#pragma once
// Predicates on one UTF-16 character, for reading equation text.

struct CharExtensions {
    // Characters of the Unicode number categories: decimal digits, letter
    // numbers and other numbers (so '5', '²' and 'Ⅻ' are numbers).
    static bool IsNumber(char16_t c);
    // '+', '-', '/' and 'x' (the board's multiplication sign); not '*'.
    static bool IsPrimaryArithmeticOperator(char16_t c);
    // '(' and ')'.
    static bool IsBrackets(char16_t c);
};
