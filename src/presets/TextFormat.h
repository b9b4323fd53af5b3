#pragma once
// Fills the numbered places of a preset format such as "{0}", "{0:F0}" or
// "Level {0}" with values. The game's browser build has no std::format, and
// the formats are authored data, so this is a small formatter of our own.
//
// A place is "{index}" or "{index:specifier}". Supported specifiers (letter in either case):
//   F or Fn  fixed point, n decimals (0-99, default 2), rounded half away from zero
//   N or Nn  the same with "," between groups of thousands ("1,234.50")
//   D or Dn  an integer, zero-padded to at least n digits; not for fractions
// A number without a specifier prints as an integer or in its shortest exact form
// ("2.6" for the float 2.6f; beyond 1e15 or below 1e-5 as "1E+20"). Texts
// ignore specifiers. "{{" and "}}" are literal braces. Authored formats must never
// break a label: a specifier that does not fit the value (D of a fraction, an
// unknown letter) gives the value's plain form, and a place with no such
// argument or a brace left open is written out as it stands.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Tovak::Presets {

class TextFormat {
public:
    class Arg {
    public:
        Arg(int value) : _value(static_cast<std::int64_t>(value)) {}
        Arg(long value) : _value(static_cast<std::int64_t>(value)) {}
        Arg(long long value) : _value(static_cast<std::int64_t>(value)) {}
        Arg(float value) : _value(value) {}
        Arg(double value) : _value(value) {}
        Arg(const char* value) : _value(std::string(value ? value : "")) {}
        Arg(std::string value) : _value(std::move(value)) {}

        // The value written with `specifier` (empty: none).
        std::string Write(const std::string& specifier) const;

    private:
        std::variant<std::int64_t, float, double, std::string> _value;
    };

    static std::string Format(const std::string& format, const std::vector<Arg>& args);
    static std::string Format(const std::string& format, const Arg& arg0) {
        return Format(format, std::vector<Arg>{arg0});
    }

    // `value` in fixed point with `decimals` decimals, rounded half away from
    // zero on its exact value; a result of zero has no minus sign.
    static std::string Fixed(double value, int decimals, bool groupThousands = false);
    // The shortest text that reads back as the same float ("2.6", "1e+20").
    static std::string Shortest(float value);
    static std::string Shortest(double value);
};

} // namespace Tovak::Presets
