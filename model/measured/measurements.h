// Reading measured cooling curves: a table of times and temperatures as a class writes it down,
// a data logger exports it, a spreadsheet saves it or the program itself saves its values.
//
// The reader takes the bytes of a CSV, TSV or plain text file (UTF-8, with or without a
// byte-order mark, the Windows code page 1252 in which spreadsheets save "CSV" in Western
// Europe, or UTF-16 as they save "Unicode Text"; CR LF, LF or lone CR line ends; NUL bytes a
// logger left are dropped) and finds out by itself:
//   - the character set: UTF-8, unless the header or the lines before it are no UTF-8 and there
//     is no byte-order mark; then the file is read as Windows-1252 ("Temp (°F)" with the
//     degree sign as the single byte B0) and a note says so;
//   - the field separator: tab, ';', ',' or runs of spaces and tabs;
//   - the decimal separator, field by field: a point, or a comma where the field separator is not
//     a comma (or the field is quoted, as in "36,35");
//   - the data: the first two rows in a row with two numbers (or time stamps) and as many
//     fields each, else the first row with two numbers; comment lines ('#', '//') and key=value
//     lines ("MIN=0", "DEC=3") are never data nor header, also between the data rows;
//   - the header row, if any: the last line of text before the data; a row of units under it
//     ("s", "°C") gives the columns' units, a row naming the runs above it ("Run #1","",
//     "Run #2") goes into the names. Rows before it (the parameter block of the program's older
//     CSV files, a logger's preamble) are skipped with a note;
//   - the time column: the first numeric column whose header names a time ("Zeit", "Time", "t")
//     or a time unit, else the first column of time stamps, else the first numeric column. Its
//     unit comes from the header ("Time (s)", "Zeit [min]", "t/min", "Sekunden", "Zeit in ms",
//     "Time (s) Run #1" …); without one the times are read as minutes and the result says that
//     the unit was assumed. Time stamps (dates with times, clock times, m:ss) become the time
//     since the first row's stamp. Further time columns ("Run 2: Time (s)") start further
//     runs: each temperature takes its times from the nearest time column to its left;
//   - the temperature columns: every further numeric column, in °C unless its header names
//     Kelvin ("K", "[K]", "(K)", "Kelvin") or Fahrenheit ("°F", "deg F", "Fahrenheit" …). Columns
//     without numbers, columns whose header names another unit ("%", "m/s", "V", …) and columns
//     that name a setting
//     of the program ("Raumtemperatur", "Milchanteil", …) are left out with a note. A header
//     that holds the program's three curve names ("Kaffee schwarz", "sofort gemischt",
//     "später gemischt", also with more after them) yields exactly those three curves, whatever
//     follows them; a header with only some of them keeps at most the columns up to the fourth.
//     A table without any temperature column is refused with the columns it has.
//
// Times must not go back from row to row: a row whose time is earlier than the one before is
// rejected with its line, since a table out of order is more likely a typing error than intent.
// A time repeated in the next row (a logger's burst) keeps both points, with a note. An empty
// temperature field is a gap in that curve only; so is a row of a longer run.
//
// Nothing is thrown: every problem is a German message in the result that names the line
// ("Zeile 4"), the column ("Spalte 2") and what was expected, given also as a template with its
// arguments (messagetext.h) for other languages; so are the notes.
#pragma once

#include "model/measured/clocktimes.h"
#include "model/measured/messagetext.h"
#include "model/measured/textencoding.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace model::measured {

/// Limits that keep every input harmless.
inline constexpr std::size_t MaxInputBytes = std::size_t{64} << 20; ///< 64 MiB
inline constexpr std::size_t MaxDataRows = 1'000'000;
inline constexpr std::size_t MaxColumns = 1000;

/// The unit of the time column in the file; the series always hold minutes.
enum class TimeUnit { Milliseconds, Seconds, Minutes, Hours };

/// The unit of a temperature column in the file; the series always hold °C.
enum class TemperatureUnit { Celsius, Kelvin, Fahrenheit };

/// How the fields of a row are separated.
enum class FieldSeparator { Tab, Semicolon, Comma, Spaces };

/// What a column of the file is read as.
enum class ColumnRole { Ignored, Time, Temperature };

/// The reading of one column: its role and, for its role, its unit.
struct ColumnChoice {
    ColumnRole role = ColumnRole::Ignored;
    TimeUnit timeUnit = TimeUnit::Minutes;                      ///< for a time column of numbers
    TemperatureUnit temperatureUnit = TemperatureUnit::Celsius; ///< for a temperature column
    /// For a time column: it holds time stamps (dates with times, clock times, m:ss), read as the
    /// time since the first row's stamp; timeUnit is then of no account. In options, false lets
    /// the first rows tell: a column of more stamps than numbers is read as stamps all the same.
    bool timeStamps = false;
    bool operator==(const ColumnChoice&) const = default;
};

/// Decisions that replace the reader's guesses (the import dialog's choices); what is not set is
/// guessed as without options.
struct ReadOptions {
    std::optional<FieldSeparator> fieldSeparator;
    /// true: a comma is the decimal mark (the field separator then is no comma); false: a point.
    std::optional<bool> decimalComma;
    /// 1-based line of the first data row. The header, if any, is the last non-blank line before
    /// it that is no comment; everything before the header is skipped.
    std::optional<std::size_t> firstDataLine;
    /// The reading of each column, index 0 for column 1; when not empty it replaces the guess
    /// entirely (columns beyond its end are ignored). Each temperature column takes its times
    /// from the nearest time column to its left, or the first time column if none is left of it.
    std::vector<ColumnChoice> columns;
    /// Day or month first in dates whose values do not tell ("03.04.2025").
    std::optional<DateOrder> dateOrder;
    bool operator==(const ReadOptions&) const = default;
};

/// One measured curve: its points in the order of the file, times never decreasing.
struct Series {
    std::string name; ///< the header without its unit, or "Reihe 1", "Reihe 2" …
    /// The name as a message (messagetext.h), german(label) == name: the header's text as a
    /// literal, or the template "Reihe %1" for other languages. Empty for a series made elsewhere.
    Message label;
    std::size_t column = 0;                          ///< 1-based column in the file
    TemperatureUnit unit = TemperatureUnit::Celsius; ///< as the file gave it
    std::vector<double> minutes;                     ///< time of each point, min
    std::vector<double> celsius;                     ///< temperature of each point, °C
};

/// What the reader found, or why it found nothing.
struct ReadResult {
    /// The curves, in the order of their columns; empty when error is set.
    std::vector<Series> series;

    /// A German sentence naming the line and column; empty on success.
    std::string error;
    /// The same as a template with its arguments: german(message) == error.
    Message message;
    std::size_t errorLine = 0;   ///< 1-based, 0 when the error concerns no single line
    std::size_t errorColumn = 0; ///< 1-based, 0 when the error concerns no single column

    FieldSeparator fieldSeparator = FieldSeparator::Comma;
    bool decimalComma = false;  ///< some number was written with a decimal comma
    std::size_t headerLine = 0; ///< 1-based line of the header row, 0 without one
    std::size_t timeColumn = 0; ///< 1-based
    TimeUnit timeUnit = TimeUnit::Minutes;
    bool timeUnitAssumed = false; ///< no unit in the header: the times were read as minutes
    bool programExport = false;   ///< the header holds the program's three curve names
    bool windows1252 = false;     ///< the file was no UTF-8 and was read as Windows-1252
    TextEncoding encoding = TextEncoding::Utf8; ///< UTF-16 was turned into UTF-8
    std::size_t nulBytesRemoved = 0;            ///< NUL bytes dropped before reading
    DateOrder dateOrder = DateOrder::DayFirst;  ///< how dates that do not tell were read
    std::size_t rows = 0;                       ///< data rows read
    std::size_t firstDataLine = 0; ///< 1-based line of the first data row, 0 if none was found
    /// The first and last line of what was skipped before the header (or the data, without a
    /// header): a logger's preamble, a parameter block; {0, 0} when nothing was.
    std::pair<std::size_t, std::size_t> skippedLines{0, 0};

    /// How every column was read (index 0 for column 1), guessed or as the options said: what the
    /// import dialog starts from. Filled also when error is set, as far as the reader got.
    std::vector<ColumnChoice> columns;
    /// The header text of each column (index 0 for column 1), empty without a header.
    std::vector<std::string> columnNames;
    /// The reader had to guess where a person might decide otherwise (no header, a time unit
    /// assumed, columns left out by their content, the decimal mark unclear …): the import dialog
    /// is offered. uncertainties says what was guessed, one German sentence each.
    bool uncertain = false;
    std::vector<Message> uncertainties;

    /// German notes on what was assumed or left out, one sentence each.
    std::vector<std::string> notes;
    /// The same as templates with their arguments: german(noteMessages[i]) == notes[i].
    std::vector<Message> noteMessages;

    bool ok() const { return error.empty(); }
};

/// Reads measured curves from the bytes of a text file.
ReadResult readMeasurements(std::string_view text);
/// The same with the given decisions in place of guesses.
ReadResult readMeasurements(std::string_view text, const ReadOptions& options);

/// The first rows of the file as the reader splits them, for a preview: at most maxLines lines
/// from the top (blank and skipped lines included, so that index i is line i + 1), each the
/// unquoted texts of its fields in UTF-8, split by the given separator or the guessed one.
std::vector<std::vector<std::string>> previewRows(std::string_view text, const ReadOptions& options,
                                                  std::size_t maxLines);

/// The German name of a time unit: "Minuten", "Sekunden" …, a text of MessageContext that the
/// ui layer translates as it does the templates.
std::string_view timeUnitName(TimeUnit unit);

} // namespace model::measured
