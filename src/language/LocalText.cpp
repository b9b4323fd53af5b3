#include "language/LocalText.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"
#include "presets/PresetValue.h"
#include "presets/TextFormat.h"

namespace Game {

using Tovak::Presets::TextFormat;

namespace {
const std::vector<std::string> ENGLISH_MONTHS{"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
const std::vector<std::string> ENGLISH_MONTHS_SHORT{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::vector<std::string> ENGLISH_WEEKDAYS{"M", "T", "W", "T", "F", "S", "S"};

// Entry `index` of a list that should have `size` entries; an authored list
// that is too short shows the English one's entry rather than nothing.
std::string Nth(const std::vector<std::string>& list, const std::vector<std::string>& english, std::size_t index) {
    return index < list.size() && list.size() == english.size() ? list[index] : english[index];
}
} // namespace

int LocalText::PluralIndex(const std::string& rule, long n) {
    const long a = n < 0 ? -n : n;
    if (rule == "slavic") {
        if (a % 10 == 1 && a % 100 != 11) return 0;
        if (a % 10 >= 2 && a % 10 <= 4 && (a % 100 < 12 || a % 100 > 14)) return 1;
        return 2;
    }
    if (rule == "zero-one") return a <= 1 ? 0 : 1;
    return a == 1 ? 0 : 1;
}

std::string LocalText::Text(const std::string& key, const std::string& fallback) {
    return Tovak::Presets::PresetValue<std::string>(key, fallback).Value();
}

std::vector<std::string> LocalText::List(const std::string& key, const std::vector<std::string>& fallback) {
    return Tovak::Presets::PresetValue<std::vector<std::string>>(key, fallback).Value();
}

std::string LocalText::Count(const std::string& key, long n, const std::vector<std::string>& fallback) {
    std::vector<std::string> forms = List(key, fallback);
    if (forms.empty()) forms = fallback;
    if (forms.empty()) return std::to_string(n);
    const auto index = static_cast<std::size_t>(PluralIndex(Text(PLURAL_RULE, "one"), n));
    return TextFormat::Format(forms[index < forms.size() ? index : forms.size() - 1], TextFormat::Arg(n));
}

std::string LocalText::MonthYear(int day) {
    const platform::Clock::Date date = platform::Clock::DateOf(day);
    const std::string month = Nth(List(MONTHS, ENGLISH_MONTHS), ENGLISH_MONTHS, static_cast<std::size_t>(date.month - 1));
    return TextFormat::Format(Text(MONTH_YEAR_FORMAT, "{0} {1}"), {month, date.year});
}

std::string LocalText::ShortDate(int day) {
    const platform::Clock::Date date = platform::Clock::DateOf(day);
    const std::string month =
        Nth(List(MONTHS_SHORT, ENGLISH_MONTHS_SHORT), ENGLISH_MONTHS_SHORT, static_cast<std::size_t>(date.month - 1));
    return TextFormat::Format(Text(SHORT_DATE_FORMAT, "{0} {1}"), {month, date.day, date.month});
}

std::vector<std::string> LocalText::Weekdays() {
    const std::vector<std::string> days = List(WEEKDAYS_SHORT, ENGLISH_WEEKDAYS);
    return days.size() == ENGLISH_WEEKDAYS.size() ? days : ENGLISH_WEEKDAYS;
}

std::string LocalText::Decimal(double value, int decimals) {
    std::string text = TextFormat::Fixed(value, decimals);
    const std::string separator = Text(DECIMAL_SEPARATOR, ".");
    if (auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, separator);
    return text;
}

std::string LocalText::Duration(float seconds) {
    const long total = std::lround(std::max(0.0f, seconds));
    if (total >= 3600)
        return TextFormat::Format(Text(HOURS_FORMAT, "{0}:{1:D2}:{2:D2}"), {total / 3600, total / 60 % 60, total % 60});
    return TextFormat::Format(Text(MINUTES_FORMAT, "{0}:{1:D2}"), {total / 60, total % 60});
}

} // namespace Game
