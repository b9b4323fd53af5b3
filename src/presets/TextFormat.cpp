/*
 * Turns numbers and texts into label text without std::format. Format walks the format string,
 * copies literal text and hands each valid place to Arg::Write, which picks a form by the stored
 * type and the specifier. Fixed-point forms go through Fixed, which rounds on decimal digits held
 * as text; plain fractions go through ShortestText, which tries growing precision until the value
 * reads back unchanged. The functions share no state, and malformed specifiers or places fall back
 * to plain output instead of raising an error.
 */
#include "presets/TextFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Tovak::Presets {

namespace {

std::string NonFinite(double value) {
    // NaN has to be tested first: it compares false with 0 and would come out as "Infinity" below.
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// Digits and decimal exponent of the shortest form with `maxDigits` at most
// that reads back as the same value.
template <typename Real>
std::string ShortestText(Real value, int maxDigits) {
    if (!std::isfinite(value)) return NonFinite(value);
    // Negative zero also equals 0, so it prints without a sign.
    if (value == 0) return "0";
    char buffer[64];
    // For 2.6f one digit gives "3e+00", which reads back as 3; two digits give "2.6e+00", which
    // reads back as the same float and ends the search. The text is parsed in the width of Real,
    // since a float needs fewer digits than the double it is widened to.
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
        Real back = sizeof(Real) == sizeof(float) ? static_cast<Real>(std::strtof(buffer, nullptr))
                                                  : static_cast<Real>(std::strtod(buffer, nullptr));
        if (back == value) break;
    }
    // buffer is "-d.ddde+XX"
    std::string text(buffer);
    bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    std::size_t e = text.find('e');
    int exponent = std::atoi(text.c_str() + e + 1);
    std::string mantissa;
    // Keeps the digits without the point, so "2.6e+00" becomes mantissa "26" with exponent 0, and
    // the point can be put back wherever the layout needs it.
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') mantissa += text[i];
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

    std::string out = negative ? "-" : "";
    // Exponents -5 to 14 are written out in full. Mantissa "5" with exponent -2 gives "0.05", "15"
    // with exponent 3 is padded to "1500", and "26" with exponent 0 is split into "2.6".
    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0) {
            out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
        } else if (static_cast<int>(mantissa.size()) <= exponent + 1) {
            out += mantissa + std::string(static_cast<std::size_t>(exponent + 1) - mantissa.size(), '0');
        } else {
            out += mantissa.substr(0, exponent + 1) + "." + mantissa.substr(exponent + 1);
        }
        return out;
    }
    out += mantissa.substr(0, 1);
    if (mantissa.size() > 1) out += "." + mantissa.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + exp;
}

// Expects bare digits, as a sign would be counted as one; Fixed adds the minus afterwards. A comma
// goes wherever a multiple of three digits remains: "1234567" gets one before the 2 and one before
// the 5.
std::string Grouped(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// "F", "F2", "n0" -> letter and count; count -1 when absent, false when malformed.
bool ParseSpecifier(const std::string& specifier, char& letter, int& count) {
    if (specifier.empty()) return false;
    letter = static_cast<char>(specifier[0] >= 'a' && specifier[0] <= 'z' ? specifier[0] - 'a' + 'A' : specifier[0]);
    count = -1;
    if (specifier.size() == 1) return true;
    // Two digits at most keep the count within 99; "F100" is malformed, and Write then uses the
    // plain form.
    if (specifier.size() > 3) return false;
    count = 0;
    for (std::size_t i = 1; i < specifier.size(); ++i) {
        if (specifier[i] < '0' || specifier[i] > '9') return false;
        count = count * 10 + (specifier[i] - '0');
    }
    return true;
}

} // namespace

std::string TextFormat::Fixed(double value, int decimals, bool groupThousands) {
    if (!std::isfinite(value)) return NonFinite(value);
    decimals = decimals < 0 ? 0 : (decimals > 99 ? 99 : decimals);
    // The exact decimal expansion of the double (glibc prints every digit), so
    // the rounding looks at the true next digit rather than at a rounded one.
    std::vector<char> buffer(1500);
    // The largest double has 309 integer digits, so with the point and 1100 decimals the text fits
    // the buffer. The sign is left off here and decided at the end.
    std::snprintf(buffer.data(), buffer.size(), "%.1100f", std::fabs(value));
    std::string exact(buffer.data());
    std::size_t point = exact.find('.');
    // The point is removed so that a rounding carry can run from the decimals into the integer
    // part.
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, static_cast<std::size_t>(decimals));
    const char next = exact[point + 1 + static_cast<std::size_t>(decimals)];
    // Only the magnitude is rounded, which makes halves go away from zero: 2.5 with no decimals
    // gives 3. With two decimals 2.675 gives 2.67, because the stored double lies just below the
    // half.
    if (next >= '5') {
        std::size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
                continue;
            }
            ++digits[i];
            break;
        }
        // The carry ran through every digit, as when 9.5 rounds with no decimals: "9" became "0"
        // and needs a leading 1 to read "10".
        if (i == 0 && digits[0] == '0') digits.insert(digits.begin(), '1');
    }
    const std::size_t intLength = digits.size() - static_cast<std::size_t>(decimals);
    std::string whole = digits.substr(0, intLength);
    std::string out = groupThousands ? Grouped(whole) : whole;
    if (decimals > 0) out += "." + digits.substr(intLength);
    // Judged on the rounded digits, so -0.4 with no decimals gives "0" and not "-0".
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    return value < 0 && !zero ? "-" + out : out;
}

// 9 significant digits are enough to bring back any float, and 17 any double, so the search
// succeeds by its last step.
std::string TextFormat::Shortest(float value) { return ShortestText(value, 9); }
std::string TextFormat::Shortest(double value) { return ShortestText(value, 17); }

std::string TextFormat::Arg::Write(const std::string& specifier) const {
    if (const auto* text = std::get_if<std::string>(&_value)) return *text;
    char letter = 0;
    int count = -1;
    const bool hasSpecifier = ParseSpecifier(specifier, letter, count);
    if (const auto* integer = std::get_if<std::int64_t>(&_value)) {
        if (hasSpecifier && letter == 'D') {
            // The lowest 64-bit integer has no positive counterpart, so one is added before
            // negating and again afterwards in unsigned arithmetic: -5 becomes 4, then 5.
            std::string digits = std::to_string(*integer < 0 ? -(*integer + 1) + 1ULL : static_cast<unsigned long long>(*integer));
            // The sign does not count towards the width: -5 with "D3" gives "-005".
            if (count > 0 && static_cast<int>(digits.size()) < count)
                digits.insert(0, static_cast<std::size_t>(count) - digits.size(), '0');
            return *integer < 0 ? "-" + digits : digits;
        }
        if (hasSpecifier && (letter == 'F' || letter == 'N'))
            return Fixed(static_cast<double>(*integer), count < 0 ? 2 : count, letter == 'N');
        return std::to_string(*integer);
    }
    const double number = std::holds_alternative<float>(_value) ? static_cast<double>(std::get<float>(_value))
                                                                : std::get<double>(_value);
    if (hasSpecifier && (letter == 'F' || letter == 'N')) return Fixed(number, count < 0 ? 2 : count, letter == 'N');
    // A float must stay a float here; widened to double, 2.6f would need many more digits to read
    // back exactly.
    return std::holds_alternative<float>(_value) ? Shortest(std::get<float>(_value)) : Shortest(number);
}

std::string TextFormat::Format(const std::string& format, const std::vector<Arg>& args) {
    std::string out;
    out.reserve(format.size() + 8);
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are taken before places, so "{{0}}" gives the text "{0}" and no argument
        // is looked up.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        const std::size_t close = format.find('}', i + 1);
        if (close == std::string::npos) {
            out.append(format, i, std::string::npos);
            break;
        }
        const std::string place = format.substr(i + 1, close - i - 1);
        const std::size_t colon = place.find(':');
        const std::string number = place.substr(0, colon);
        // Starts out as "no such argument" and changes only for one to four plain digits, so stoi
        // can neither throw nor overflow.
        std::size_t index = args.size();
        if (!number.empty() && number.size() <= 4 && number.find_first_not_of("0123456789") == std::string::npos)
            index = static_cast<std::size_t>(std::stoi(number));
        if (index < args.size())
            out += args[index].Write(colon == std::string::npos ? std::string() : place.substr(colon + 1));
        else
            out.append(format, i, close - i + 1);
        // Scanning goes on after the place in the format; the inserted value is not scanned, so
        // braces inside a text argument stay as they are.
        i = close;
    }
    return out;
}

} // namespace Tovak::Presets
