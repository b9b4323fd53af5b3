/*
 * Converts between civil dates and day counts with integer arithmetic, and reads the machine's
 * local time for the current day. Parse and Format build on DayOf and DateOf, while a day stored
 * by SetToday takes precedence in Today.
 */
#include "platform/Clock.h"

#include <cstdio>
#include <ctime>

namespace platform {

namespace {
std::optional<int>& SetDay() {
    static std::optional<int> day;
    return day;
}
} // namespace

// Years are counted from March, which puts the leap day last. 1970-01-01 becomes y 1969, era 4,
// yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468 = 0.
int Clock::DayOf(int year, int month, int day) {
    // Days from the civil date, so time zones and summer time do not shift the count.
    const int y = year - (month <= 2 ? 1 : 0);
    // Rounds down for negative years: January of year 0 has y = -1, which gives era -1 and yoe
    // 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Clock::Date Clock::DateOf(int day) {
    const int z = day + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts from March as 0, so 10 and 11 are January and February, which belong to the next
    // civil year.
    const int m = mp < 10 ? mp + 3 : mp - 9;
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

int Clock::Weekday(int day) {
    // 1970-01-01 was a Thursday.
    return ((day % 7) + 7 + 3) % 7;
}

int Clock::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return days[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::optional<int> Clock::Parse(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Checking digits first keeps signs and spaces out and means stoi cannot throw.
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const int y = std::stoi(text.substr(0, 4)), m = std::stoi(text.substr(5, 2)), d = std::stoi(text.substr(8, 2));
    // The month is tested before DaysInMonth uses it. "2027-02-29" fails here, as that February
    // has 28 days.
    if (m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return std::nullopt;
    return DayOf(y, m, d);
}

std::string Clock::Format(int day) {
    const Date date = DateOf(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

int Clock::Today() {
    if (SetDay()) return *SetDay();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return 0;
    // In a wider type first: a year past what a date can name must not overflow the count.
    const long long year = static_cast<long long>(local.tm_year) + 1900;
    if (year < 0) return MIN_DAY;
    if (year > 9999) return MAX_DAY;
    return DayOf(static_cast<int>(year), local.tm_mon + 1, local.tm_mday);
}

// Follows the machine's clock even while a day is set. Seconds are dropped: 23:59:30 gives 1,
// 00:00 gives 1440.
int Clock::MinutesToTomorrow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return 24 * 60 - (local.tm_hour * 60 + local.tm_min);
}

void Clock::SetToday(std::optional<int> day) { SetDay() = day; }

} // namespace platform
