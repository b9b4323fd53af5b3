#pragma once
// The calendar day the game lives in: whole local days since 1970-01-01.
// Tests and scripts set it (`--date YYYY-MM-DD`, the script command `date`);
// otherwise it is the machine's local date, read on every call, so a day
// that changes while the game is open is seen by the next reader.
#include <optional>
#include <string>

namespace platform {

class Clock {
public:
    // The days a date can name: 0000-01-01 … 9999-12-31, what Parse reads and
    // Format writes. A machine clock outside them (a dead clock battery reads
    // as 1970 or before, which is a day like any other) is held to them.
    static constexpr int MIN_DAY = -719528;
    static constexpr int MAX_DAY = 2932896;
    static int Today();
    // Whole minutes from the local time now to the next midnight (1 to 1440).
    static int MinutesToTomorrow();
    // A set day holds until cleared with nullopt.
    static void SetToday(std::optional<int> day);

    // The day of a civil date (proleptic Gregorian), and back.
    static int DayOf(int year, int month, int day);
    struct Date {
        int year = 1970, month = 1, day = 1;
        bool operator==(const Date&) const = default;
    };
    static Date DateOf(int day);
    // 0 Monday … 6 Sunday.
    static int Weekday(int day);
    static int DaysInMonth(int year, int month);
    // "2027-03-01" and back; nullopt for anything else or a date that does not exist.
    static std::optional<int> Parse(const std::string& text);
    static std::string Format(int day);
};

} // namespace platform
