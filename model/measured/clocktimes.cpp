#include "model/measured/clocktimes.h"

#include <cstdint>

namespace model::measured {

namespace {

constexpr std::int64_t SecondsPerDay = 86'400;

/// Reads a field from left to right.
class Cursor {
public:
    explicit Cursor(std::string_view text)
        : text_(text) {}

    bool atEnd() const { return pos_ == text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    bool take(char c) {
        if (atEnd() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }
    /// Takes c in either case (c given in lower case).
    bool takeLetter(char c) {
        const char next = peek();
        if (next != c && next != c - 'a' + 'A')
            return false;
        ++pos_;
        return true;
    }

    /// The length of the blank at the cursor: space, tab, no-break space (U+00A0) or narrow
    /// no-break space (U+202F, which some systems put before "AM" and "PM"); 0 if none.
    std::size_t blankLength() const {
        const std::string_view rest = text_.substr(pos_);
        if (rest.starts_with(' ') || rest.starts_with('\t'))
            return 1;
        if (rest.starts_with("\xC2\xA0"))
            return 2;
        if (rest.starts_with("\xE2\x80\xAF"))
            return 3;
        return 0;
    }
    /// Skips blanks; true if there were any.
    bool skipBlanks() {
        const std::size_t start = pos_;
        while (const std::size_t length = blankLength())
            pos_ += length;
        return pos_ != start;
    }

    /// A run of decimal digits at the cursor, its value and its length. Digits beyond
    /// maxValueDigits are taken but do not count in the value.
    struct Digits {
        std::uint64_t value = 0;
        std::size_t count = 0;
    };
    Digits digits(std::size_t maxValueDigits = 18) {
        Digits run;
        while (!atEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            if (run.count < maxValueDigits)
                run.value = run.value * 10 + static_cast<unsigned>(text_[pos_] - '0');
            ++run.count;
            ++pos_;
        }
        return run;
    }
    /// The next count characters if they are digits, whatever follows them; or nothing.
    std::optional<unsigned> leadingDigits(std::size_t count) {
        if (text_.size() - pos_ < count)
            return std::nullopt;
        unsigned value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const char c = text_[pos_ + i];
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        pos_ += count;
        return value;
    }
    /// A run of exactly count digits, or nothing.
    std::optional<unsigned> fixedDigits(std::size_t count) {
        const std::size_t start = pos_;
        const Digits run = digits();
        if (run.count != count) {
            pos_ = start;
            return std::nullopt;
        }
        return static_cast<unsigned>(run.value);
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

std::string_view trimmed(std::string_view field) {
    const auto blankAtFront = [](std::string_view s) -> std::size_t {
        return Cursor(s).blankLength();
    };
    const auto blankAtBack = [](std::string_view s) -> std::size_t {
        if (s.ends_with(' ') || s.ends_with('\t'))
            return 1;
        if (s.ends_with("\xC2\xA0"))
            return 2;
        if (s.ends_with("\xE2\x80\xAF"))
            return 3;
        return 0;
    };
    while (const std::size_t length = blankAtFront(field))
        field.remove_prefix(length);
    while (const std::size_t length = blankAtBack(field))
        field.remove_suffix(length);
    return field;
}

bool isLeapYear(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned daysInMonth(std::int64_t year, unsigned month) {
    constexpr unsigned Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : Days[month - 1];
}

/// Days from 1970-01-01 to the given day of the Gregorian calendar, counted in eras of 400 years
/// (146,097 days each) that begin on 1 March, so that the leap day is the last of its year.
std::int64_t daysSinceEpoch(std::int64_t year, unsigned month, unsigned day) {
    const std::int64_t y = month <= 2 ? year - 1 : year;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468;
}

/// A time as written, before its numbers are judged: lead ':' mm [':' ss] [fraction], then
/// optionally a marker.
struct TimeFields {
    enum class Marker { None, Am, Pm, Uhr };
    std::uint64_t lead = 0;
    std::size_t leadDigits = 0;
    unsigned minutes = 0;
    bool hasSeconds = false;
    unsigned seconds = 0;
    bool hasFraction = false;
    double fraction = 0;
    Marker marker = Marker::None;
};

/// At most this many digits of the leading minutes of m:ss (more than 1900 years).
constexpr std::size_t MaxLeadDigits = 9;
/// Digits of a fraction beyond these add nothing a double holds.
constexpr std::size_t MaxFractionDigits = 15;

/// "a.m.", "AM", "pm", "Uhr" … at the cursor, taken if there.
TimeFields::Marker takeMarker(Cursor& in) {
    if (in.takeLetter('u')) {
        if (in.takeLetter('h') && in.takeLetter('r'))
            return TimeFields::Marker::Uhr;
        return TimeFields::Marker::None; // the caller sees the rest is no end
    }
    TimeFields::Marker marker = TimeFields::Marker::None;
    if (in.takeLetter('a'))
        marker = TimeFields::Marker::Am;
    else if (in.takeLetter('p'))
        marker = TimeFields::Marker::Pm;
    else
        return marker;
    const bool dotted = in.take('.');
    if (!in.takeLetter('m'))
        return TimeFields::Marker::None;
    if (dotted && !in.take('.'))
        return TimeFields::Marker::None;
    return marker;
}

/// The time at the cursor, up to and including a marker and the blanks before it; nothing if the
/// text there is no time.
std::optional<TimeFields> takeTime(Cursor& in) {
    TimeFields time;
    const Cursor::Digits lead = in.digits();
    if (lead.count == 0 || lead.count > MaxLeadDigits || !in.take(':'))
        return std::nullopt;
    time.lead = lead.value;
    time.leadDigits = lead.count;
    const auto minutes = in.fixedDigits(2);
    if (!minutes)
        return std::nullopt;
    time.minutes = *minutes;
    if (in.take(':')) {
        const auto seconds = in.fixedDigits(2);
        if (!seconds)
            return std::nullopt;
        time.hasSeconds = true;
        time.seconds = *seconds;
    }
    if (in.take('.') || in.take(',')) {
        const Cursor::Digits fraction = in.digits(MaxFractionDigits);
        if (fraction.count == 0)
            return std::nullopt;
        double scale = 1;
        for (std::size_t i = 0; i < fraction.count && i < MaxFractionDigits; ++i)
            scale *= 10;
        time.hasFraction = true;
        time.fraction = static_cast<double>(fraction.value) / scale;
    }
    Cursor afterBlanks = in;
    afterBlanks.skipBlanks();
    if (const TimeFields::Marker marker = takeMarker(afterBlanks);
        marker != TimeFields::Marker::None) {
        time.marker = marker;
        in = afterBlanks;
    }
    return time;
}

/// The seconds since midnight of a time of day, h:mm or h:mm:ss; nothing if out of range.
std::optional<double> secondsOfDay(const TimeFields& time) {
    if (time.leadDigits > 2 || time.minutes > 59 || time.seconds > 59)
        return std::nullopt;
    if (time.hasFraction && !time.hasSeconds)
        return std::nullopt;
    std::uint64_t hours = time.lead;
    if (time.marker == TimeFields::Marker::Am || time.marker == TimeFields::Marker::Pm) {
        if (hours < 1 || hours > 12)
            return std::nullopt;
        hours = hours % 12 + (time.marker == TimeFields::Marker::Pm ? 12 : 0);
    } else if (hours == 24) {
        if (time.minutes != 0 || time.seconds != 0 || time.fraction != 0)
            return std::nullopt;
    } else if (hours > 23) {
        return std::nullopt;
    }
    const std::uint64_t whole = hours * 3600 + time.minutes * 60 + time.seconds;
    return static_cast<double>(whole) + time.fraction;
}

/// A time without a date: m:ss, or a time of day.
std::optional<TimeStamp> parseTime(Cursor& in) {
    const auto time = takeTime(in);
    if (!time || !in.atEnd())
        return std::nullopt;
    if (!time->hasSeconds && time->marker == TimeFields::Marker::None) {
        if (time->minutes > 59)
            return std::nullopt;
        const std::uint64_t whole = time->lead * 60 + time->minutes;
        return TimeStamp{StampKind::MinutesSeconds, static_cast<double>(whole) + time->fraction};
    }
    const auto seconds = secondsOfDay(*time);
    if (!seconds)
        return std::nullopt;
    return TimeStamp{StampKind::Clock, *seconds};
}

/// "Z", "UTC", "+01:00", "+0100", "+01", "-05:00" … at the cursor: the offset from UTC in seconds,
/// 0 if there is none; nothing if it is malformed.
std::optional<std::int64_t> takeOffset(Cursor& in) {
    if (in.takeLetter('z'))
        return 0;
    // "UTC", also with an offset after it ("UTC+01:00").
    if (Cursor utc = in; utc.takeLetter('u') && utc.takeLetter('t') && utc.takeLetter('c'))
        in = utc;
    const bool east = in.take('+');
    if (!east && !in.take('-'))
        return 0;
    const auto hours = in.leadingDigits(2); // "+0100": the minutes follow at once
    if (!hours || *hours > 23)
        return std::nullopt;
    std::optional<unsigned> minutes = 0u;
    if (in.take(':'))
        minutes = in.fixedDigits(2);
    else if (in.peek() >= '0' && in.peek() <= '9')
        minutes = in.fixedDigits(2);
    if (!minutes || *minutes > 59)
        return std::nullopt;
    const std::int64_t offset = std::int64_t{*hours} * 3600 + std::int64_t{*minutes} * 60;
    return east ? offset : -offset;
}

/// A date, then optionally a time of day and an offset. first is the date's first number,
/// separator the character after it.
std::optional<TimeStamp> parseDateTime(Cursor& in, Cursor::Digits first, char separator,
                                       DateOrder order) {
    const Cursor::Digits second = in.digits();
    if (second.count == 0 || !in.take(separator))
        return std::nullopt;
    const Cursor::Digits third = in.digits();
    std::int64_t year = 0;
    std::uint64_t month = 0, day = 0;
    bool ambiguous = false;
    std::optional<DateOrder> shown;
    if (first.count == 4) {
        if (second.count > 2 || third.count == 0 || third.count > 2)
            return std::nullopt;
        year = static_cast<std::int64_t>(first.value);
        month = second.value;
        day = third.value;
    } else {
        if (first.count > 2 || second.count > 2 || (third.count != 2 && third.count != 4))
            return std::nullopt;
        year = static_cast<std::int64_t>(third.value);
        if (third.count == 2)
            year += year >= 69 ? 1900 : 2000;
        const std::uint64_t a = first.value, b = second.value;
        bool dayFirst = order == DateOrder::DayFirst;
        if (a > 12 && b > 12)
            return std::nullopt;
        if (a > 12 || b > 12) {
            dayFirst = a > 12;
            shown = dayFirst ? DateOrder::DayFirst : DateOrder::MonthFirst;
        } else {
            ambiguous = a != b;
        }
        day = dayFirst ? a : b;
        month = dayFirst ? b : a;
    }
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, static_cast<unsigned>(month)))
        return std::nullopt;
    std::int64_t seconds =
        daysSinceEpoch(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) *
        SecondsPerDay;

    const bool blankAfterDate = in.skipBlanks();
    if (in.atEnd())
        return TimeStamp{StampKind::DateTime, static_cast<double>(seconds), ambiguous, shown};
    if (!blankAfterDate && !in.takeLetter('t'))
        return std::nullopt;
    const auto time = takeTime(in);
    if (!time)
        return std::nullopt;
    const auto ofDay = secondsOfDay(*time);
    if (!ofDay)
        return std::nullopt;
    in.skipBlanks();
    const auto offset = takeOffset(in);
    if (!offset || !in.atEnd())
        return std::nullopt;
    seconds -= *offset;
    return TimeStamp{StampKind::DateTime, static_cast<double>(seconds) + *ofDay, ambiguous, shown};
}

} // namespace

std::optional<TimeStamp> parseTimeStamp(std::string_view field, DateOrder order) {
    Cursor in(trimmed(field));
    Cursor afterFirst = in;
    const Cursor::Digits first = afterFirst.digits();
    if (first.count == 0)
        return std::nullopt;
    const char separator = afterFirst.peek();
    if (separator == '.' || separator == '-' || separator == '/') {
        afterFirst.take(separator);
        return parseDateTime(afterFirst, first, separator, order);
    }
    return parseTime(in);
}

} // namespace model::measured
