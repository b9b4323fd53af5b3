#pragma once
// Character constants shared by the equation text helpers.

struct CharConstants {
    static constexpr char16_t LEFT_BRACKET = u'(';
    static constexpr char16_t RIGHT_BRACKET = u')';
};
