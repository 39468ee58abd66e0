// The tables of a workbook as tab-separated text for the text reader, and the texts of cell values.
#pragma once

#include "model/measured/messagetext.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sources {

/// Rows a sheet may have: as many as a spreadsheet program allows.
inline constexpr std::size_t MaxSheetRows = 1'048'576;

/// One sheet of a workbook: its name and its table as text, or why there is none.
struct Sheet {
    QString name;
    std::string table; ///< tab-separated, one line per row from row 1, '\n' at each end
    model::measured::Message error;
};

/// A workbook's sheets in their order, or why it could not be read at all.
struct Workbook {
    std::vector<Sheet> sheets;
    model::measured::Message error;
};

/// Writes the cells of one sheet as tab-separated text, row by row and left to right. Empty
/// cells cost nothing until a non-empty cell follows them, so empty rows and columns repeated to
/// the end of the sheet add nothing. Columns from model::measured::MaxColumns on are left out.
class TableWriter {
public:
    /// Puts text into the cell of row and column (0-based). A cell above or left of the last one
    /// written goes right after it. false when the row lies beyond MaxSheetRows or the text would
    /// grow beyond model::measured::MaxInputBytes: the sheet is too large.
    bool put(std::size_t row, std::size_t column, std::string_view text);
    /// The text written, each line ended by '\n'.
    std::string finish();

private:
    std::string text_;
    std::size_t row_ = 0;    ///< the row of the line being written
    std::size_t fields_ = 0; ///< fields written in that line
};

/// The message that a sheet is too large for the text reader.
model::measured::Message sheetTooLarge();

/// A cell's text in one line: tabs, line ends and other control characters become spaces.
std::string cellText(QStringView text);
std::string cellText(std::string_view text);

/// A number in the C locale, the fewest digits that read back as the same double; empty for NaN
/// and infinities.
std::string numberText(double value);

/// A date and time "2022-12-15 13:38:19" (".250" added when there are milliseconds).
std::string dateTimeText(int year, int month, int day, std::int64_t millisecondsOfDay);
/// A time of day or a duration "13:38:19" (hours beyond 23 for a duration, ".250" added when
/// there are milliseconds); a negative duration gets a '-'.
std::string timeText(std::int64_t milliseconds);

/// A spreadsheet's date-time serial (days since 1899-12-30, or since 1904-01-01 in the 1904
/// system) as dateTimeText; nullopt when the serial is no date (NaN or beyond ±10 million days).
std::optional<std::string> serialDateTimeText(double serial, bool date1904);
/// A spreadsheet's time serial (fraction of a day, larger for a duration) as timeText.
std::optional<std::string> serialTimeText(double serial);

/// An ISO 8601 date "2022-12-15" or date-time "2022-12-15T13:38:19.25" as dateTimeText; nullopt if
/// it is none.
std::optional<std::string> isoDateTimeText(QStringView iso);
/// An ISO 8601 duration "PT13H38M19.25S" (also with days, "P1DT2H") as timeText; nullopt if it is
/// none.
std::optional<std::string> isoDurationText(QStringView iso);

} // namespace sources
