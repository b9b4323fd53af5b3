/*
 * Copies a format text to the output while replacing its numbered places. Format scans character
 * by character, splits each place into index and spec, and lets Formatted choose between the
 * argument's prepared text and a fixed-decimal rendering. The Arg constructors prepare that text
 * when the argument is made.
 */
#include "flow/CompositeFormat.h"

#include <cmath>
#include <cstdio>

namespace Game {

namespace {
std::string NumberText(double value) {
    // Whole values print without a decimal point, so 3.0 gives "3", while 2.5 goes on to "%g". The
    // 1e15 limit keeps the cast inside the range of long long.
    if (std::floor(value) == value && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

std::string Formatted(const CompositeFormat::Arg& arg, const std::string& spec) {
    if (!arg.isNumber || spec.size() < 1) return arg.text;
    const char kind = spec[0];
    if (kind != 'F' && kind != 'f' && kind != 'N' && kind != 'n') return arg.text;
    // "F" alone means two decimals, and "F0" turns 2.7 into "3". A count that cannot be read or
    // lies outside 0 to 15 falls back to the plain text.
    int decimals = 2;
    if (spec.size() > 1) {
        try {
            decimals = std::stoi(spec.substr(1));
        } catch (...) {
            return arg.text;
        }
    }
    if (decimals < 0 || decimals > 15) return arg.text;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, arg.number);
    return buffer;
}
} // namespace

CompositeFormat::Arg::Arg(int value) : text(std::to_string(value)), isNumber(true), number(value) {}
CompositeFormat::Arg::Arg(float value) : Arg(static_cast<double>(value)) {}
CompositeFormat::Arg::Arg(double value) : text(NumberText(value)), isNumber(true), number(value) {}
CompositeFormat::Arg::Arg(const char* value) : text(value ? value : "") {}
CompositeFormat::Arg::Arg(std::string value) : text(std::move(value)) {}

std::string CompositeFormat::Format(const std::string& format, const std::vector<Arg>& args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are tested first, so "{{0}}" comes out as "{0}" and is not filled.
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
        const std::string spec = colon == std::string::npos ? std::string() : place.substr(colon + 1);
        // At most five digits are accepted, so stoi cannot overflow. Otherwise args.size() stands
        // for "no such argument" and sends the place to the verbatim copy below.
        bool digits = !number.empty() && number.size() < 6;
        for (char d : number) digits = digits && d >= '0' && d <= '9';
        const std::size_t index = digits ? static_cast<std::size_t>(std::stoi(number)) : args.size();
        if (index < args.size()) out += Formatted(args[index], spec);
        else out.append(format, i, close - i + 1);
        i = close;
    }
    return out;
}

} // namespace Game
