// Reading the lines a measuring device prints, one reading per line, as the bytes arrive.
//
// A microcontroller with a thermometer prints a temperature alone ("21.50"), or a time and one or
// more temperatures ("1500;21,5;20,9"), separated by a comma, a semicolon, a tab or spaces, with a
// decimal point or a decimal comma, and may print a header line first ("time_ms,temp_C",
// "Zeit (s);Temperatur (°C)"). The parser takes the bytes in whatever pieces the port delivers
// them (a line split across two reads, CR LF, LF or a lone CR, NUL bytes and non-UTF-8 garbage
// from a device that is starting up) and yields one reading per good line.
//
// What a line means:
//   - a header line (text that the file reader takes for a header: model/measured/measurements.h)
//     before the first reading names the columns and gives their units; "time_ms" and "temp_F"
//     are read as "time (ms)" and "temp (F)". The last such line before the first reading counts,
//     if the first reading has as many fields; else it was a device's greeting and is reported as
//     unreadable then. The same header again later (a reset device prints it anew) is passed over;
//   - without a header, a line with one number is a temperature in °C, and a line with two or
//     more numbers is a time in seconds followed by temperatures in °C: a bare first number is a
//     time only because another number follows it, or because the header says so;
//   - a comma is a decimal comma when the line has another separator (tab, ';', spaces) or when
//     a line without a header holds a single comma and no point ("21,5"); else it separates;
//   - an empty field is a gap in that column only;
//   - any other line is garbage: counted and reported, never fatal. A temperature below absolute
//     zero, above 1000 °C or not finite ("nan", which a sensor library prints for a failed
//     reading) is left out with the reason; the other columns of the line stay.
#pragma once

#include "model/measured/measurements.h"
#include "model/measured/messagetext.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sources::live {

/// The translation context of the live measurement's messages.
inline constexpr char MessageContext[] = "sources::live::Messages";

/// Temperatures above this are no coffee's, °C.
inline constexpr double MaxCelsius = 1000.0;
/// Absolute zero, °C.
inline constexpr double AbsoluteZeroCelsius = -273.15;
/// Longest line kept; a longer one is garbage (a device printing without line ends).
inline constexpr std::size_t MaxLineBytes = 4096;

/// One reading: the device's own time, if it gave one, and the temperature of each column.
struct Reading {
    std::optional<double> deviceMinutes;        ///< the device's time, min
    std::vector<std::optional<double>> celsius; ///< per temperature column, °C; empty = a gap
    std::size_t line = 0;                       ///< 1-based line of the device's output, 0 if none
};

/// A line the parser could not take as it was, with the reason as a German message.
struct LineProblem {
    std::size_t line = 0;
    model::measured::Message message;
};

/// What one piece of input yielded.
struct ParseOutput {
    std::vector<Reading> readings;
    std::vector<LineProblem> problems;
    bool headerChanged = false; ///< a header set names and units
};

class LineParser {
public:
    /// Takes the next bytes; whole lines among them are read at once, the rest waits for its end.
    ParseOutput feed(std::string_view bytes);
    /// Reads what waits for its line end as a last line (the device went away).
    ParseOutput flush();
    /// Forgets what waits for its line end (the device went away in the middle of a line).
    void dropPartialLine() {
        pending_.clear();
        lastWasCr_ = false;
    }
    /// Forgets the header, the waiting bytes and the counts (a new device).
    void reset();

    /// The names of the temperature columns from the header, empty without one.
    const std::vector<std::string>& temperatureNames() const { return names_; }
    /// The header gave a time column.
    bool headerHasTime() const { return headerTime_.has_value(); }
    std::size_t linesRead() const { return line_; }
    std::size_t garbageLines() const { return garbage_; }
    std::size_t rejectedValues() const { return rejected_; }

private:
    void readLine(std::string_view line, ParseOutput& out);
    bool tryHeader(std::string_view line);
    void clearHeader();

    std::string pending_;
    bool lastWasCr_ = false;
    std::size_t line_ = 0;
    std::size_t garbage_ = 0;
    std::size_t rejected_ = 0;
    bool sawReading_ = false;

    // From the header: which field is the time, which are temperatures, and in what units.
    std::string header_;
    std::size_t headerLine_ = 0;
    std::size_t headerFields_ = 0;
    std::optional<char> headerSeparator_;
    std::optional<std::size_t> headerTime_;
    model::measured::TimeUnit timeUnit_ = model::measured::TimeUnit::Seconds;
    struct Column {
        std::size_t field;
        model::measured::TemperatureUnit unit;
    };
    std::vector<Column> columns_;
    std::vector<std::string> names_;
};

} // namespace sources::live
