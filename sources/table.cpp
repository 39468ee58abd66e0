/*
 * Builds the tab-separated text of a sheet and turns cell values into the texts that go into it.
 * TableWriter only appends: put is called with rows and columns in ascending order, then finish
 * once, which hands over the text. Dates, whether serial numbers or ISO texts, are reduced to a
 * calendar day and the milliseconds within it, which dateTimeText formats with the help of
 * timeText. The conversions return nullopt for input they don't accept and leave the fallback to
 * the caller.
 */
#include "sources/table.h"

#include "model/measured/measurements.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace sources {

using model::measured::literal;
using model::measured::Message;
using model::measured::message;

// Returns false only when a size limit is reached. A cell beyond the last allowed column is
// dropped with true, so the rest of the sheet can still be written.
bool TableWriter::put(std::size_t row, std::size_t column, std::string_view text) {
    if (text.empty())
        return true;
    if (row >= MaxSheetRows)
        return false;
    if (column >= model::measured::MaxColumns)
        return true;
    if (row > row_) {
        // Skipped rows become empty lines, which keeps line n equal to row n: going from row 2 to
        // row 5 appends three line ends.
        const std::size_t lineEnds = row - row_;
        if (text_.size() + lineEnds > model::measured::MaxInputBytes)
            return false;
        text_.append(lineEnds, '\n');
        row_ = row;
        fields_ = 0;
    }
    // fields_ counts the fields already on this line, blank ones included. A column that is
    // already behind moves to the next free field, as written text can't be changed.
    if (column < fields_)
        column = fields_;
    // The first text on a line needs one tab per column before it, so column 3 takes 3. After
    // columns 0 and 1, fields_ is 2 and column 4 takes 4 - 2 + 1 = 3 tabs.
    const std::size_t tabs = fields_ == 0 ? column : column - fields_ + 1;
    if (text_.size() + tabs + text.size() > model::measured::MaxInputBytes)
        return false;
    text_.append(tabs, '\t');
    text_.append(text);
    fields_ = column + 1;
    return true;
}

std::string TableWriter::finish() {
    // Only a line with something on it is closed, so a writer without cells gives an empty text.
    if (fields_ > 0)
        text_.push_back('\n');
    fields_ = 0;
    ++row_;
    return std::move(text_);
}

Message sheetTooLarge() {
    // The shift by 20 turns bytes into MiB: 16777216 bytes would be shown as 16.
    return message(BRAUNTRUNK_TR_NOOP("model::measured::Messages",
                                      "Die Tabelle ist zu groß: mehr als %1 Zeilen oder mehr als "
                                      "%2 MiB Text."),
                   {literal(MaxSheetRows), literal(model::measured::MaxInputBytes >> 20)});
}

namespace {

std::string oneLine(std::string text) {
    for (char& c : text) {
        // Tabs and line ends would otherwise open new fields and rows. The cast matters for UTF-8:
        // where char is signed, the bytes of "ü" are negative and would be taken for control
        // characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    }
    return text;
}

/// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last. For 1970-01-01 this gives year 1969, era 4, day 306 of the year and day
    // 135080 of the era; 4 * 146097 + 135080 - 719468 is 0.
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

void civilFromDays(std::int64_t days, std::int64_t& year, unsigned& month, unsigned& day) {
    days += 719468;
    // The subtraction rounds the era down for negative days, so dayOfEra stays between 0 and
    // 146096.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Month 0 is March, so 10 and 11 are January and February, and the year goes up by one for
    // them. Day 60 after 1970-01-01 gives month 0 and day 2, the 2nd of March 1970.
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2);
}

constexpr std::int64_t MillisecondsPerDay = 86'400'000;

// Rounds down where plain division rounds towards zero: -1 ms belongs to day -1, which leaves a
// time of day of 86399999 ms instead of a negative one.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

/// Digits of text from position at; -1 if there are none or too many.
std::int64_t digits(QStringView text, qsizetype& at, int maxDigits = 12) {
    std::int64_t value = 0;
    int count = 0;
    // isDigit also accepts digits of other scripts, whose codes would give wrong values here, so
    // only ASCII passes.
    while (at < text.size() && text[at].isDigit() && text[at].unicode() < 0x80) {
        if (++count > maxDigits)
            return -1;
        value = value * 10 + (text[at].unicode() - u'0');
        ++at;
    }
    return count == 0 ? -1 : value;
}

/// A fraction ".25" from position at, as milliseconds; 0 if there is none.
std::int64_t fractionMilliseconds(QStringView text, qsizetype& at) {
    if (at >= text.size() || (text[at] != u'.' && text[at] != u','))
        return 0;
    ++at;
    std::int64_t value = 0;
    int count = 0;
    bool roundUp = false;
    while (at < text.size() && text[at].unicode() >= u'0' && text[at].unicode() <= u'9') {
        const int digit = text[at].unicode() - u'0';
        // Three digits count and the fourth rounds: ".2507" gives 251. ".9996" gives 1000, a full
        // second, which callers carry by adding the result to their total.
        if (count < 3)
            value = value * 10 + digit;
        else if (count == 3)
            roundUp = digit >= 5;
        ++count;
        ++at;
    }
    // Fills up short fractions: ".5" is 5 after the loop and 500 here.
    for (int i = count; i < 3; ++i)
        value *= 10;
    return value + (roundUp ? 1 : 0);
}

} // namespace

std::string cellText(QStringView text) {
    return oneLine(text.toString().toStdString());
}

std::string cellText(std::string_view text) {
    return oneLine(std::string(text));
}

std::string numberText(double value) {
    // Infinity and NaN give an empty text, which put treats as a blank cell.
    if (!std::isfinite(value))
        return {};
    char buffer[32];
    // Without a precision, to_chars writes the shortest digits that read back as the same double,
    // with a point in any locale.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc())
        return {};
    return std::string(buffer, end);
}

std::string dateTimeText(int year, int month, int day, std::int64_t millisecondsOfDay) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d ", year, month, day);
    return buffer + timeText(millisecondsOfDay);
}

// Hours aren't wrapped at 24, so durations stay whole: 90000000 ms gives "25:00:00". Milliseconds
// appear only when they aren't zero.
std::string timeText(std::int64_t milliseconds) {
    const bool negative = milliseconds < 0;
    // Negated as unsigned, because the smallest 64-bit value has no positive counterpart.
    const std::uint64_t total = negative ? 0 - static_cast<std::uint64_t>(milliseconds)
                                         : static_cast<std::uint64_t>(milliseconds);
    const std::uint64_t hours = total / 3'600'000;
    const auto minutes = static_cast<unsigned>(total / 60'000 % 60);
    const auto seconds = static_cast<unsigned>(total / 1000 % 60);
    const auto fraction = static_cast<unsigned>(total % 1000);
    char buffer[64];
    int length = std::snprintf(buffer, sizeof buffer, "%s%02llu:%02u:%02u", negative ? "-" : "",
                               static_cast<unsigned long long>(hours), minutes, seconds);
    if (fraction != 0)
        length += std::snprintf(buffer + length, sizeof buffer - static_cast<std::size_t>(length),
                                ".%03u", fraction);
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::optional<std::string> serialDateTimeText(double serial, bool date1904) {
    // Written as a negation so that NaN is refused too. The limit keeps the product with the
    // milliseconds of a day well within 64 bits.
    if (!(std::fabs(serial) <= 1e7))
        return std::nullopt;
    // Rounded to milliseconds before the day is split off, so a value just short of midnight moves
    // to the next day. Serial 1.5 in the 1900 system gives day 1 and 43200000 ms, which becomes
    // 1900-01-01 12:00:00.
    const auto milliseconds = static_cast<std::int64_t>(std::llround(serial * MillisecondsPerDay));
    std::int64_t days = floorDiv(milliseconds, MillisecondsPerDay);
    const std::int64_t ofDay = milliseconds - days * MillisecondsPerDay;
    // The 1900 system counts a 29 February 1900 that never was: before it, the days start a day
    // later than 1899-12-30.
    if (!date1904 && days < 60)
        days += 1;
    days += date1904 ? daysFromCivil(1904, 1, 1) : daysFromCivil(1899, 12, 30);
    std::int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
    civilFromDays(days, year, month, day);
    return dateTimeText(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
                        ofDay);
}

std::optional<std::string> serialTimeText(double serial) {
    if (!(std::fabs(serial) <= 1e7))
        return std::nullopt;
    // The days stay in the hours: serial 1.5 gives "36:00:00".
    return timeText(static_cast<std::int64_t>(std::llround(serial * MillisecondsPerDay)));
}

std::optional<std::string> isoDateTimeText(QStringView iso) {
    iso = iso.trimmed();
    qsizetype at = 0;
    bool negativeYear = false;
    if (at < iso.size() && iso[at] == u'-') {
        negativeYear = true;
        ++at;
    }
    const std::int64_t year = digits(iso, at, 6);
    if (year < 0 || at >= iso.size() || iso[at] != u'-')
        return std::nullopt;
    ++at;
    const std::int64_t month = digits(iso, at, 2);
    if (month < 1 || month > 12 || at >= iso.size() || iso[at] != u'-')
        return std::nullopt;
    ++at;
    const std::int64_t day = digits(iso, at, 2);
    if (day < 1 || day > 31)
        return std::nullopt;
    std::int64_t ofDay = 0;
    // A date alone is accepted as well and gets the time 00:00:00.
    if (at < iso.size() && (iso[at] == u'T' || iso[at] == u' ')) {
        ++at;
        const std::int64_t hour = digits(iso, at, 2);
        // Hour 24, and second 60 below, are let through; the carry further down turns them into a
        // proper time.
        if (hour < 0 || hour > 24 || at >= iso.size() || iso[at] != u':')
            return std::nullopt;
        ++at;
        const std::int64_t minute = digits(iso, at, 2);
        if (minute < 0 || minute > 59)
            return std::nullopt;
        std::int64_t second = 0;
        if (at < iso.size() && iso[at] == u':') {
            ++at;
            second = digits(iso, at, 2);
            if (second < 0 || second > 60)
                return std::nullopt;
        }
        ofDay = ((hour * 60 + minute) * 60 + second) * 1000 + fractionMilliseconds(iso, at);
    }
    // A time zone ("Z", "+01:00") may follow; the stamps of one sheet share it.
    const int signedYear = static_cast<int>(negativeYear ? -year : year);
    // Carries a full day into the date: "2022-12-31T24:00:00" becomes 2023-01-01 00:00:00. Going
    // through the day count takes care of the ends of months and years.
    if (ofDay >= MillisecondsPerDay) {
        std::int64_t y = 0;
        unsigned m = 0;
        unsigned d = 0;
        civilFromDays(
            daysFromCivil(signedYear, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                ofDay / MillisecondsPerDay,
            y, m, d);
        return dateTimeText(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d),
                            ofDay % MillisecondsPerDay);
    }
    return dateTimeText(signedYear, static_cast<int>(month), static_cast<int>(day), ofDay);
}

// Adds up the parts: "PT13H38M19S" is 49099000 ms and gives "13:38:19".
std::optional<std::string> isoDurationText(QStringView iso) {
    iso = iso.trimmed();
    qsizetype at = 0;
    bool negative = false;
    if (at < iso.size() && iso[at] == u'-') {
        negative = true;
        ++at;
    }
    if (at >= iso.size() || iso[at] != u'P')
        return std::nullopt;
    ++at;
    std::int64_t milliseconds = 0;
    bool inTime = false;
    bool any = false;
    while (at < iso.size()) {
        if (iso[at] == u'T') {
            // After T an M means minutes. Before it, only D is accepted, as months and years have
            // no fixed length.
            inTime = true;
            ++at;
            continue;
        }
        const std::int64_t value = digits(iso, at, 9);
        if (value < 0)
            return std::nullopt;
        const std::int64_t fraction = fractionMilliseconds(iso, at);
        if (at >= iso.size())
            return std::nullopt;
        const char16_t designator = iso[at].unicode();
        ++at;
        any = true;
        if (!inTime && designator == u'D')
            milliseconds += value * MillisecondsPerDay;
        else if (inTime && designator == u'H')
            milliseconds += value * 3'600'000;
        else if (inTime && designator == u'M')
            milliseconds += value * 60'000;
        else if (inTime && designator == u'S')
            milliseconds += value * 1000 + fraction;
        else
            return std::nullopt;
        // Checked after each part, so that a long chain of parts can't overflow the sum.
        if (milliseconds > MillisecondsPerDay * 1'000'000'000)
            return std::nullopt;
    }
    // "P" or "PT" without a number is not a duration.
    if (!any)
        return std::nullopt;
    return timeText(negative ? -milliseconds : milliseconds);
}

} // namespace sources
