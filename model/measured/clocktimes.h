// Times a logger or a spreadsheet writes in place of elapsed minutes: minutes and seconds
// ("2:30"), the time of day ("13:05:30", "1:05:30 PM") or a date with its time
// ("15.12.2022 13:38:19", "2022-12-15T13:38:19Z"). parseTimeStamp() reads one field into seconds;
// the reader turns a column of them into elapsed time from its first row.
//
// The rules, where a field could be read more than one way:
//   - Two numbers with a colon are minutes and seconds ("125:30" is 125 min 30 s), never hours and
//     minutes, unless "AM", "PM" or "Uhr" follows ("1:05 PM", "13:05 Uhr" are times of day).
//   - Hours of a time of day run from 0 to 23; "24:00" and "24:00:00" stand for the end of the
//     day (86,400 s; with a date, midnight of the next day), as a hand-written log may close a
//     day. With AM or PM the hours run from 1 to 12, "12:xx AM" being just after midnight.
//   - Minutes and seconds run from 0 to 59 (no leap second), except the leading minutes of m:ss.
//   - Seconds may have a fraction after '.' or ','; minutes of h:mm may not.
//   - A date is day, month and year (separated by '.', '-' or '/', the year with four digits or
//     two), or year, month and day (the year with four digits first, as in ISO 8601). Two-digit
//     years 69 to 99 are 1969 to 1999, 00 to 68 are 2000 to 2068, as POSIX reads them. Whether
//     the first of day and month is the day is told by a value above 12; where both are 12 or
//     less and differ, the caller's DateOrder decides and the stamp says it was ambiguous; where
//     a value tells, the stamp says which order it showed.
//   - A date without a time is midnight of that day.
//   - Dates are of the Gregorian calendar, also before 1582, and in no time zone: the seconds
//     count from 1970-01-01 00:00 of the stamp's own clock. An offset after the time ("Z", "UTC",
//     "+01:00", "-0500", "+01", "UTC+01:00") is subtracted, which gives the time in UTC, so that
//     stamps with different offsets compare right; stamps without one are taken as they are.
//     Daylight saving is not known: a column of local times across its change is off by an hour
//     there.
//   - Blanks (spaces, tabs, no-break spaces) around the field and between its parts are allowed.
// No locale is consulted and nothing is allocated.
#pragma once

#include <optional>
#include <string_view>

namespace model::measured {

/// What a stamp denotes.
enum class StampKind {
    MinutesSeconds, ///< an elapsed time, m:ss
    Clock,          ///< a time of day, h:mm:ss or h:mm with AM, PM or "Uhr"
    DateTime,       ///< a date, with or without a time of day
};

/// Which of day and month comes first in a date whose values do not tell.
enum class DateOrder { DayFirst, MonthFirst };

/// A time read from a field.
struct TimeStamp {
    StampKind kind;
    /// MinutesSeconds: the elapsed seconds; Clock: the seconds since midnight (0 to 86,400);
    /// DateTime: the seconds since 1970-01-01 00:00, less the offset if one was given.
    double seconds;
    /// A date whose day and month could be swapped (both 12 or less and different), read in the
    /// caller's DateOrder.
    bool dateOrderAmbiguous = false;
    /// The order of day and month that the values of a date tell (one of them above 12, as in
    /// "15.12.2022" or "12/15/2022"), whatever order the caller gave; nothing for other stamps.
    /// A column with such a date tells the order of its ambiguous ones.
    std::optional<DateOrder> dateOrderShown = std::nullopt;
};

/// The time stamp in field, or nothing where field is no time stamp (a plain number such as
/// "12.5", an invalid date or time, anything else). order decides day and month where their
/// values do not.
std::optional<TimeStamp> parseTimeStamp(std::string_view field,
                                        DateOrder order = DateOrder::DayFirst);

} // namespace model::measured
