#pragma once
// Texts that depend on the language beyond a translated string: plural forms,
// month and weekday names, dates, times and decimal numbers. What each
// language writes is data beside its texts (text presets, translated like any
// other): the plural rule's name and the forms of each counted text, the
// names and the formats. The code that shows a count or a date asks here.
#include <string>
#include <vector>

namespace Game {

class LocalText {
public:
    // Text preset keys of the language's ways.
    static constexpr const char* PLURAL_RULE = "LANGUAGE_PLURAL_RULE";
    static constexpr const char* DECIMAL_SEPARATOR = "NUMBER_DECIMAL_SEPARATOR";
    static constexpr const char* MONTH_YEAR_FORMAT = "DATE_MONTH_YEAR_FORMAT"; // {0} month name, {1} year
    // {0} short month name, {1} day, {2} month number ("{1}.{2}." writes "1.3.").
    static constexpr const char* SHORT_DATE_FORMAT = "DATE_SHORT_FORMAT";
    static constexpr const char* MINUTES_FORMAT = "TIME_MINUTES_FORMAT";       // {0} minutes, {1} seconds
    static constexpr const char* HOURS_FORMAT = "TIME_HOURS_FORMAT";           // {0} hours, {1} minutes, {2} seconds
    // Text list preset keys.
    static constexpr const char* MONTHS = "DATE_MONTHS";
    static constexpr const char* MONTHS_SHORT = "DATE_MONTHS_SHORT";
    static constexpr const char* WEEKDAYS_SHORT = "DATE_WEEKDAYS_SHORT"; // Monday first

    // Which form of a counted text `n` takes under the plural rule `rule`:
    //   "one"     (English, German, Spanish): 1 takes the first form, every other count the second;
    //   "zero-one" (French, Portuguese of Brazil): 0 and 1 the first, others the second;
    //   "slavic"  (Russian): 1, 21, 31... the first; 2-4, 22-24... the second; the rest the third.
    // An unknown rule reads as "one".
    static int PluralIndex(const std::string& rule, long n);

    // The text preset `key`, or `fallback` without one.
    static std::string Text(const std::string& key, const std::string& fallback);
    // The text list preset `key`, or `fallback` without one.
    static std::vector<std::string> List(const std::string& key, const std::vector<std::string>& fallback);
    // The counted text list `key` (one form per plural category of the
    // language) in the form `n` takes, with `n` in place of "{0}". A list
    // shorter than the rule needs gives its last form.
    static std::string Count(const std::string& key, long n, const std::vector<std::string>& fallback);

    // "March 2027", "März 2027", "Март 2027".
    static std::string MonthYear(int day);
    // "Mar 1", "1.3.", "01.03" (short: the daily puzzle's caption has little room).
    static std::string ShortDate(int day);
    // The seven weekday initials, Monday first.
    static std::vector<std::string> Weekdays();
    // A number with `decimals` decimals and the language's decimal sign ("4.5", "4,5").
    static std::string Decimal(double value, int decimals);
    // A solving time: "1:05", "1:02:03" in English.
    static std::string Duration(float seconds);
};

} // namespace Game
