/*
 * Runs TextFormat::Format over a table of format strings, arguments and expected texts, one test
 * per row. The rows cover rounding, grouping, padding, plain output and malformed places, which
 * come back as written instead of raising an error.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "presets/TextFormat.h"

namespace {

using Tovak::Presets::TextFormat;

struct FormatCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::string format;
    std::vector<TextFormat::Arg> args;
    std::string expected;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// instead of a dump of the struct.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

class TextFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TextFormatTest, Formats) {
    const auto& c = GetParam();
    // Compares texts, so NaN can be a case like the others even though it is not equal to itself.
    EXPECT_EQ(TextFormat::Format(c.format, c.args), c.expected);
}

const float NaN = std::numeric_limits<float>::quiet_NaN();

// Rounding can change the length of the number: 9.96 with F1 carries into "10.0", and -0.4 with F0
// becomes "0" without its minus sign. Padding counts digits and not the sign, so -5 with D2 is
// "-05". In "{{0}} {0}" the doubled braces turn into a literal "{0}", and the second place takes
// the argument, giving "{0} 1".
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFormatTest,
    ::testing::Values(
        // Fixed point rounds half away from zero on the exact value.
        FormatCase{"FixedRoundsUp", "{0:F0}", {2.6f}, "3"},
        FormatCase{"FixedHalfAwayFromZero", "{0:F0}", {2.5f}, "3"},
        FormatCase{"FixedNegativeHalf", "{0:F0}", {-2.5}, "-3"},
        FormatCase{"FixedBelowHalfExactly", "{0:F2}", {1.005}, "1.00"},  // 1.005 is stored as 1.00499...
        FormatCase{"FixedCarriesIntoNewDigit", "{0:F1}", {9.96}, "10.0"},
        FormatCase{"FixedRoundedToZeroHasNoSign", "{0:F0}", {-0.4f}, "0"},
        FormatCase{"FixedDefaultsToTwoDecimals", "{0:f}", {3}, "3.00"},
        FormatCase{"FixedOfAnInteger", "{0:F0}", {42}, "42"},
        FormatCase{"GroupedThousands", "{0:N0}", {1234567.0}, "1,234,567"},
        FormatCase{"GroupedNegativeWithDecimals", "{0:N2}", {-1234.5}, "-1,234.50"},
        FormatCase{"IntegerPadded", "{0:D3}", {7}, "007"},
        FormatCase{"NegativeIntegerPadded", "{0:D2}", {-5}, "-05"},
        // Without a specifier: integers as they are, floats in their shortest exact form.
        FormatCase{"FloatShortest", "{0}", {2.6f}, "2.6"},
        FormatCase{"WholeFloat", "{0}", {100.0f}, "100"},
        FormatCase{"SmallFloat", "{0}", {0.0001f}, "0.0001"},
        FormatCase{"HugeFloatInScientific", "{0}", {1e20f}, "1E+20"},
        FormatCase{"NotANumber", "{0:F0}", {NaN}, "NaN"},
        FormatCase{"Text", "Level {0}", {"7"}, "Level 7"},
        FormatCase{"TextIgnoresSpec", "{0:F0}", {"abc"}, "abc"},
        FormatCase{"SeveralPlaces", "{1}/{0} {1}", {1, 2}, "2/1 2"},
        FormatCase{"EscapedBraces", "{{0}} {0}", {1}, "{0} 1"},
        // Authored mistakes show instead of failing.
        FormatCase{"MissingArgumentLeftAsWritten", "Level {1}", {1}, "Level {1}"},
        FormatCase{"OpenBraceLeftAsWritten", "{0", {1}, "{0"},
        FormatCase{"NonNumericPlaceLeftAsWritten", "{x}", {1}, "{x}"},
        FormatCase{"UnknownSpecGivesPlainValue", "{0:X}", {5}, "5"},
        FormatCase{"IntegerSpecOfFractionGivesPlainValue", "{0:D2}", {2.5f}, "2.5"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

} // namespace
