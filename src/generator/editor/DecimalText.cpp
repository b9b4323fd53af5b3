/*
 * Narrows a pair of pointers past the outer spaces and tabs, then lets from_chars read what is
 * left.
 */
#include "generator/editor/DecimalText.h"

#include <charconv>

namespace Game::LevelEditor {

std::optional<int> ParseDecimal(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && (*begin == ' ' || *begin == '\t')) ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t')) --end;
    // from_chars takes no plus sign; a designer may well type one.
    if (end - begin > 1 && *begin == '+' && begin[1] >= '0' && begin[1] <= '9') ++begin;
    if (begin == end) return std::nullopt;
    int value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The ptr test refuses text that merely starts with a number: "12a" reads 12 but stops at the
    // a.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

} // namespace Game::LevelEditor
