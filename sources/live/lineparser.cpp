/*
 * Turns the bytes a measuring device prints into readings and problems, line by line. feed() cuts
 * the stream into lines and hands each to readLine(), which splits it into numbers, tells time
 * from temperatures, converts the units and drops values out of range. A line of text before the
 * first reading goes to tryHeader(), which has the file reader judge it and keeps its separator,
 * columns and units for the lines that follow. That header is provisional until the first line of
 * numbers fits it. State carries over between calls, so a parser serves one device until reset().
 */
#include "sources/live/lineparser.h"

#include "model/numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace sources::live {

namespace {

using model::measured::decimal;
using model::measured::literal;
using model::measured::Message;
using model::measured::message;

// CR and LF are left out, since feed() takes them as line ends. The comparison works for any byte,
// while std::isspace must not be given a negative char.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// The result is a view into the caller's buffer. In feed() that is pending_, cleared right after
// readLine() returns, so whatever must outlast the line is copied into strings.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

/// The fields of a line split at sep; ' ' splits at runs of blanks.
std::vector<std::string_view> splitFields(std::string_view line, char sep) {
    std::vector<std::string_view> fields;
    // Runs of blanks never make an empty field, so a line separated by blanks cannot show a gap.
    // With the other separators "1500;;20,9" gives "1500", "" and "20,9", and the empty one
    // becomes a gap.
    if (sep == ' ') {
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && isBlank(line[i]))
                ++i;
            const std::size_t start = i;
            while (i < line.size() && !isBlank(line[i]))
                ++i;
            if (i > start)
                fields.push_back(line.substr(start, i - start));
        }
        return fields;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(sep, start);
        // Without a further separator the count is npos and substr takes the rest. A separator at
        // the end of the line adds one empty field, which counts when the fields are compared with
        // the header's.
        fields.push_back(
            trimmed(line.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

/// A number as a device prints it: an optional sign, digits with a decimal point (or a comma
/// where commaDecimal), an exponent; also "nan" and "inf", which come back not finite.
std::optional<double> parseNumber(std::string_view field, bool commaDecimal) {
    std::string text(field);
    // std::from_chars takes a minus sign but no plus sign.
    if (!text.empty() && text.front() == '+')
        text.erase(0, 1);
    if (text.empty() || text.size() > 64)
        return std::nullopt;
    if (commaDecimal)
        std::replace(text.begin(), text.end(), ',', '.');
    if (text.find_first_of("xXpP") != std::string::npos)
        return std::nullopt;
    double value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    // The whole field must be used up: "21.5C" stops at the C and is no number.
    if (end != last)
        return std::nullopt;
    // from_chars leaves value alone when the number does not fit a double, so the exponent
    // decides: "1e400" becomes infinity, which readLine() rejects as not finite, and "1e-400"
    // becomes 0. With at most 64 characters, digits without an exponent cannot leave the range.
    if (error == std::errc::result_out_of_range)
        return text.find_first_of("eE") != std::string::npos &&
                       text.find("e-") == std::string::npos && text.find("E-") == std::string::npos
                   ? std::optional<double>(HUGE_VAL)
                   : std::optional<double>(0.0);
    if (error != std::errc())
        return std::nullopt;
    return value;
}

/// The numbers of the fields split at sep, an empty field as a gap; nullopt when a field is no
/// number or there is no number at all.
std::optional<std::vector<std::optional<double>>> numbers(std::string_view line, char sep) {
    const bool commaDecimal = sep != ',';
    std::vector<std::optional<double>> values;
    bool any = false;
    for (const std::string_view field : splitFields(line, sep)) {
        if (field.empty()) {
            values.emplace_back();
            continue;
        }
        const auto value = parseNumber(field, commaDecimal);
        // One bad field fails the whole line, which tells readLine() to try another separator or a
        // header, or to report garbage.
        if (!value)
            return std::nullopt;
        values.push_back(value);
        any = true;
    }
    // A line of separators alone, such as ";;", holds nothing but gaps and is no reading.
    if (!any)
        return std::nullopt;
    return values;
}

// Serves header lines, where there are no numbers to test a separator by. The order matters: "Zeit
// (s);Temperatur (°C)" holds blanks too, so blanks separate only when there is no tab, semicolon
// or comma.
char guessSeparator(std::string_view line) {
    if (line.find('\t') != std::string_view::npos)
        return '\t';
    if (line.find(';') != std::string_view::npos)
        return ';';
    if (line.find(',') != std::string_view::npos)
        return ',';
    return ' ';
}

double toMinutes(double value, model::measured::TimeUnit unit) {
    switch (unit) {
    case model::measured::TimeUnit::Milliseconds:
        return value / 60000.0;
    case model::measured::TimeUnit::Seconds:
        return value / 60.0;
    case model::measured::TimeUnit::Minutes:
        return value;
    case model::measured::TimeUnit::Hours:
        return value * 60.0;
    }
    return value;
}

// 300 K gives 26.85 °C and 212 °F gives 100 °C. NaN and infinity stay not finite, so readLine()
// can test the result after the conversion.
double toCelsius(double value, model::measured::TemperatureUnit unit) {
    switch (unit) {
    case model::measured::TemperatureUnit::Celsius:
        return value;
    case model::measured::TemperatureUnit::Kelvin:
        return value - 273.15;
    case model::measured::TemperatureUnit::Fahrenheit:
        return (value - 32.0) * 5.0 / 9.0;
    }
    return value;
}

/// A header field "time_ms" or "temp_C" written as the reader knows units: "time (ms)".
std::string withUnitInBrackets(std::string_view field) {
    // The last underscore counts, so "room_temp_F" becomes "room_temp (F)". A tail with a digit,
    // as in "temp_1", or with more than 8 bytes is not taken for a unit, and the name stays as it
    // is.
    const std::size_t underscore = field.rfind('_');
    if (underscore == std::string_view::npos || underscore == 0 || underscore + 1 == field.size() ||
        field.find_first_of("([") != std::string_view::npos)
        return std::string(field);
    const std::string_view unit = field.substr(underscore + 1);
    if (unit.size() > 8 ||
        std::any_of(unit.begin(), unit.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::string(field);
    return std::string(field.substr(0, underscore)) + " (" + std::string(unit) + ")";
}

/// Shortens a line for a message.
std::string excerpt(std::string_view line) {
    constexpr std::size_t MaxShown = 40;
    if (line.size() <= MaxShown)
        return std::string(line);
    std::size_t cut = MaxShown;
    // Moves the cut back to the start of a UTF-8 character: if a "°" takes bytes 39 and 40, the
    // cut goes from 40 to 39 and the sign is left out whole.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(line.substr(0, cut)) + "…";
}

/// Bytes that are no UTF-8 shown as U+FFFD, so that a message stays valid text.
std::string validUtf8(std::string_view s) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t length = c < 0x80           ? 1
                             : (c >> 5) == 0x6  ? 2
                             : (c >> 4) == 0xE  ? 3
                             : (c >> 3) == 0x1E ? 4
                                                : 0;
        // Control characters other than the tab are replaced too. The length is checked before the
        // continuation bytes are read, so a sequence cut off at the end is not read past s.
        bool ok = length > 0 && i + length <= s.size() && !(length == 1 && c < 0x20 && c != '\t');
        for (std::size_t k = 1; ok && k < length; ++k)
            ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (ok) {
            out.append(s.substr(i, length));
            i += length;
        } else {
            out += "\xEF\xBF\xBD";
            // Going on by a single byte keeps the good text that follows: E2 82 and then "A" gives
            // two U+FFFD and the A.
            ++i;
        }
    }
    return out;
}

std::string number(double value) {
    return model::formatGeneral(static_cast<long double>(value), ",");
}

} // namespace

ParseOutput LineParser::feed(std::string_view bytes) {
    ParseOutput out;
    for (const char c : bytes) {
        // Skipped before lastWasCr_ is touched, so a NUL between CR and LF does not split the
        // pair.
        if (c == '\0')
            continue;
        // The CR has ended the line already; reading again at the LF would count an empty line and
        // shift the line numbers. As lastWasCr_ is a member, this also works when CR and LF arrive
        // in two calls.
        if (c == '\n' && lastWasCr_) {
            lastWasCr_ = false;
            continue;
        }
        lastWasCr_ = c == '\r';
        if (c == '\r' || c == '\n') {
            readLine(pending_, out);
            pending_.clear();
            continue;
        }
        // Keeps one byte more than MaxLineBytes, by which readLine() can tell that the line was
        // too long, while a device that sends no line ends cannot make pending_ grow without
        // bound.
        if (pending_.size() <= MaxLineBytes)
            pending_ += c;
    }
    return out;
}

ParseOutput LineParser::flush() {
    ParseOutput out;
    if (!pending_.empty())
        readLine(pending_, out);
    pending_.clear();
    lastWasCr_ = false;
    return out;
}

void LineParser::reset() {
    *this = LineParser();
}

// Leaves line_, the counts and sawReading_ alone, since readLine() calls it in the middle of a
// line.
void LineParser::clearHeader() {
    header_.clear();
    headerLine_ = 0;
    headerFields_ = 0;
    headerSeparator_.reset();
    headerTime_.reset();
    timeUnit_ = model::measured::TimeUnit::Seconds;
    columns_.clear();
    names_.clear();
}

void LineParser::readLine(std::string_view raw, ParseOutput& out) {
    // Blank lines count as well, so the number matches the device's output.
    ++line_;
    const std::string_view line = trimmed(raw);
    if (line.empty())
        return;
    const auto garbage = [&] {
        ++garbage_;
        out.problems.push_back(
            {line_,
             message(BRAUNTRUNK_TR_NOOP("sources::live::Messages", "Zeile %1 unlesbar: „%2“"),
                     {literal(line_), literal(validUtf8(excerpt(line)))})});
    };
    if (line.size() > MaxLineBytes) {
        garbage();
        return;
    }

    // The fields as numbers: with the header's separator, else the first separator that reads.
    const auto split = [&] {
        std::optional<std::vector<std::optional<double>>> values;
        if (headerSeparator_)
            return numbers(line, *headerSeparator_);
        // A single comma between digits, no point and no blank: "21,5" is one temperature.
        const bool oneComma = std::count(line.begin(), line.end(), ',') == 1 &&
                              line.find_first_of(". \t") == std::string_view::npos;
        if (line.find('\t') != std::string_view::npos)
            values = numbers(line, '\t');
        else if (line.find(';') != std::string_view::npos)
            values = numbers(line, ';');
        else if (line.find(',') != std::string_view::npos && !oneComma)
            values = numbers(line, ',');
        // Reads a lone number, and is the second try after a comma. "1500 21,5" fails at the
        // comma, as "1500 21" is no number, then splits at the blank into 1500 and 21.5. "21,5"
        // skips the comma split and gives one value here.
        if (!values && line.find_first_of("\t;") == std::string_view::npos)
            values = numbers(line, ' ');
        return values;
    };
    std::optional<std::vector<std::optional<double>>> values = split();
    // A second header line before the first reading holds no numbers either, so it drops the
    // earlier header here and is then offered to tryHeader() below.
    if (!sawReading_ && headerSeparator_ && (!values || values->size() != headerFields_)) {
        // The first reading does not fit the header: that line was no header but a device's
        // greeting. It is reported now, and the line is read without it.
        const std::size_t headerLine = headerLine_;
        const std::string headerText = header_;
        clearHeader();
        ++garbage_;
        out.headerChanged = true;
        out.problems.push_back(
            {headerLine,
             message(BRAUNTRUNK_TR_NOOP("sources::live::Messages", "Zeile %1 unlesbar: „%2“"),
                     {literal(headerLine), literal(validUtf8(excerpt(headerText)))})});
        // headerSeparator_ is empty now, so split() chooses a separator from the line itself.
        values = split();
    }
    if (!values) {
        // Takes effect after the first reading, since before it the header has been dropped above.
        // It stands ahead of garbage() so that a header printed anew is not counted.
        if (line == header_)
            return;
        // After a reading no new header is taken, so the meaning of the columns stays fixed; a
        // different line of text is garbage from then on.
        if (!sawReading_ && tryHeader(line)) {
            out.headerChanged = true;
            return;
        }
        garbage();
        return;
    }
    // Set as soon as the line splits into numbers, even if the checks below reject them all. From
    // here on the header stays, and later lines may have another number of fields.
    sawReading_ = true;

    Reading reading;
    reading.line = line_;
    std::vector<std::pair<std::size_t, model::measured::TemperatureUnit>> fields;
    if (!columns_.empty()) {
        if (headerTime_ && *headerTime_ < values->size() && (*values)[*headerTime_])
            reading.deviceMinutes = toMinutes(*(*values)[*headerTime_], timeUnit_);
        for (const Column& column : columns_)
            fields.emplace_back(column.field, column.unit);
    } else if (values->size() == 1) {
        fields.emplace_back(0, model::measured::TemperatureUnit::Celsius);
    } else {
        // Without a header "1500;21,5;20,9" gives 1500 s, which is 25 min, and temperatures from
        // fields 1 and 2. An empty first field leaves the reading without a time.
        if ((*values)[0])
            reading.deviceMinutes = toMinutes(*(*values)[0], model::measured::TimeUnit::Seconds);
        for (std::size_t i = 1; i < values->size(); ++i)
            fields.emplace_back(i, model::measured::TemperatureUnit::Celsius);
    }
    // Drops the whole line, unlike a bad temperature, which costs its own column only. It counts
    // as one rejected value, not as garbage.
    if (reading.deviceMinutes && !std::isfinite(*reading.deviceMinutes)) {
        ++rejected_;
        out.problems.push_back(
            {line_,
             message(BRAUNTRUNK_TR_NOOP("sources::live::Messages",
                                        "Zeile %1: Die Zeit ist keine Zahl; die Zeile bleibt weg."),
                     {literal(line_)})});
        return;
    }
    bool anyTemperature = false;
    for (const auto& [field, unit] : fields) {
        std::optional<double> celsius;
        if (field < values->size() && (*values)[field]) {
            // The limits are in °C, so the conversion comes first. 0 K becomes -273.15 and passes,
            // as the test is a strict less-than.
            const double value = toCelsius(*(*values)[field], unit);
            if (!std::isfinite(value)) {
                ++rejected_;
                out.problems.push_back(
                    {line_,
                     message(BRAUNTRUNK_TR_NOOP("sources::live::Messages",
                                                "Zeile %1: „%2“ ist kein Messwert; er bleibt weg."),
                             {literal(line_), literal(validUtf8(excerpt(line)))})});
            } else if (value < AbsoluteZeroCelsius) {
                ++rejected_;
                out.problems.push_back(
                    {line_, message(BRAUNTRUNK_TR_NOOP(
                                        "sources::live::Messages",
                                        "Zeile %1: %2 °C liegt unter dem absoluten Nullpunkt; "
                                        "der Wert bleibt weg."),
                                    {literal(line_), decimal(number(value))})});
            } else if (value > MaxCelsius) {
                ++rejected_;
                out.problems.push_back(
                    {line_, message(BRAUNTRUNK_TR_NOOP(
                                        "sources::live::Messages",
                                        "Zeile %1: %2 °C liegt über 1000 °C; der Wert bleibt weg."),
                                    {literal(line_), decimal(number(value))})});
            } else {
                celsius = value;
                anyTemperature = true;
            }
        }
        // Pushed for a gap or a rejected value as well, so that with a header position i here
        // belongs to names_[i].
        reading.celsius.push_back(celsius);
    }
    if (anyTemperature)
        out.readings.push_back(std::move(reading));
}

// Changes no member until all checks have passed, so a refused line leaves the parser as it was.
// line_ must already be this line's number, as it is stored with the header.
bool LineParser::tryHeader(std::string_view line) {
    if (std::none_of(line.begin(), line.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                   static_cast<unsigned char>(c) >= 0x80;
        }))
        return false;
    const char sep = guessSeparator(line);
    // The header's fields, a unit in brackets kept with its name when blanks separate.
    std::vector<std::string> fields;
    for (const std::string_view field : splitFields(line, sep)) {
        // "Zeit (s) Temperatur (°C)" splits into four pieces at the blanks but names two columns;
        // joining them keeps headerFields_ equal to the count of numbers in a row.
        if (sep == ' ' && !fields.empty() && (field.front() == '(' || field.front() == '['))
            fields.back().append(" ").append(field);
        else
            fields.push_back(withUnitInBrackets(field));
    }
    if (fields.empty() || fields.size() > model::measured::MaxColumns)
        return false;

    // The reader reads the header above two rows of numbers, with a time column of its own in
    // front: a column of the header is then a time only if its name says so.
    std::string text = "Zeit (s)";
    for (const std::string& field : fields)
        text += "\t" + field;
    for (const char* row : {"\n1", "\n2"}) {
        text += row;
        for (std::size_t i = 0; i < fields.size(); ++i)
            text += std::string("\t") + (row + 1);
    }
    text += "\n";
    model::measured::ReadOptions options;
    options.fieldSeparator = model::measured::FieldSeparator::Tab;
    const model::measured::ReadResult result = model::measured::readMeasurements(text, options);
    if (!result.ok() || result.headerLine != 1 || result.columns.size() < fields.size() + 1)
        return false;

    std::optional<std::size_t> time;
    model::measured::TimeUnit timeUnit = model::measured::TimeUnit::Seconds;
    std::vector<Column> columns;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Index 0 is the added time column, so field i is at i + 1.
        const model::measured::ColumnChoice& choice = result.columns[i + 1];
        // The first time column wins; a further one, or one with time stamps, is passed over. Its
        // unit comes from a second reading in which it is the sole time column, without the added
        // "Zeit (s)" in front.
        if (choice.role == model::measured::ColumnRole::Time && !time && !choice.timeStamps) {
            time = i;
            // A time column without a unit ("t", "Zeit") counts seconds, as a device does.
            const model::measured::ReadResult alone =
                model::measured::readMeasurements(fields[i] + "\tx (°C)\n1\t1\n2\t2\n", options);
            timeUnit = alone.ok() && !alone.timeUnitAssumed ? alone.timeUnit
                                                            : model::measured::TimeUnit::Seconds;
        } else if (choice.role == model::measured::ColumnRole::Temperature) {
            columns.push_back({i, choice.temperatureUnit});
            // Series::column counts from 1 and includes the added column, hence i + 2: field 1 is
            // column 3.
            const auto series =
                std::find_if(result.series.begin(), result.series.end(),
                             [&](const model::measured::Series& s) { return s.column == i + 2; });
            names.push_back(series != result.series.end() ? series->name : fields[i]);
        }
    }
    if (columns.empty())
        return false;
    header_ = std::string(line);
    headerLine_ = line_;
    headerFields_ = fields.size();
    headerSeparator_ = sep;
    headerTime_ = time;
    timeUnit_ = timeUnit;
    columns_ = std::move(columns);
    names_ = std::move(names);
    return true;
}

} // namespace sources::live
